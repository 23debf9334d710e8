#pragma once
#include <glm/mat4x4.hpp>

#include "platform/core/Math.h"

namespace parkade::render {

// The sun's view-projection for a shadow map `2 * reach` wide around `focus`, its centre moved
// only in whole steps of `step` metres across the light and along it. Between steps the matrix
// stays the same, so a map of what never moves can be kept, and shadow edges do not crawl as
// the camera glides.
glm::mat4 shadowViewProj(const Vec3& focus, const Vec3& lightDir, float reach, float step);

}  // namespace parkade::render
