/*
 * Compares the finger spacing before and after this frame's movement and adds the scaled
 * difference to the camera's zoom value.
 */
#include "camera/ZoomCam.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"

namespace parkade {

void ZoomCam::onFrame() {
    const auto& touches = engine().input().touches;
    if (touches.size() != 2 || !camera) return;
    Camera* cam = camera->get<Camera>();
    if (!cam) return;
    const glm::vec2 before0 = touches[0].position - touches[0].deltaPosition;
    const glm::vec2 before1 = touches[1].position - touches[1].deltaPosition;
    // Positive when the fingers close: from 100 to 80 pixels apart gives 20, which at 0.5 widens
    // the view by 10 degrees.
    const float change =
        glm::length(before0 - before1) - glm::length(touches[0].position - touches[1].position);
    if (cam->orthographic) {
        cam->orthographicSize = std::max(cam->orthographicSize + change * orthoZoomSpeed, 0.1f);
    } else {
        cam->fieldOfView =
            std::clamp(cam->fieldOfView + change * perspectiveZoomSpeed, 0.1f, 179.9f);
    }
}

void ZoomCam::describe(Registry& r) {
    r.field("ZoomCam", "camera", &ZoomCam::camera);
}

}  // namespace parkade
