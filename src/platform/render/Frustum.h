#pragma once
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Math.h"

namespace parkade::render {

// The six planes of a view-projection's clip volume, for culling bounding spheres.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProj);
    // False only when the sphere lies wholly outside one plane.
    bool mayContain(const Vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace parkade::render
