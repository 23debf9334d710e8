#pragma once
#include "platform/core/Behaviour.h"

namespace parkade {

class Registry;

// Two-finger pinch zoom: by field of view for a perspective camera, by view size for an
// orthographic one. Fingers moving together widen the view.
class ZoomCam : public Behaviour {
public:
    const char* className() const override { return "ZoomCam"; }

    float perspectiveZoomSpeed = 0.5f;  // degrees of field of view per pixel of pinch
    float orthoZoomSpeed = 0.5f;        // units of view size per pixel of pinch
    SceneObject* camera = nullptr;      // carries the Camera

    void onFrame() override;

    static void describe(Registry& registry);
};

}  // namespace parkade
