#include "platform/render/ShadowView.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace parkade::render {

glm::mat4 shadowViewProj(const Vec3& focus, const Vec3& lightDir, float reach, float step) {
    // The sun's axes, fixed by its direction alone; the focus rounded in them.
    const glm::mat4 axes = glm::lookAt(Vec3(0), lightDir, Vec3(0, 0, 1));
    Vec3 at = Vec3(axes * glm::vec4(focus, 1.f));
    at = glm::floor(at / step + 0.5f) * step;
    // Looking down -z from 110 m up the light's ray through the rounded focus.
    constexpr float kBack = 110.f, kNear = 1.f, kFar = 220.f;
    return glm::ortho(at.x - reach, at.x + reach, at.y - reach, at.y + reach, kNear - kBack - at.z,
                      kFar - kBack - at.z) *
           axes;
}

}  // namespace parkade::render
