#pragma once
#include "platform/core/Behaviour.h"

namespace parkade {

class Registry;

// Zoom from an on-screen slider: the camera on this object takes the slider's value as its
// field of view every frame. While the slider is used, and for 1.5 s of game time after it is
// let go, the camera gate is told the screen is held.
class CameraZoom : public Behaviour {
public:
    const char* className() const override { return "CameraZoom"; }

    SceneObject* ZoomSlider = nullptr;  // carries the ui::Slider
    float maxOut = 50;                  // widest field of view, degrees
    float maxIn = 35;                   // narrowest field of view, degrees

    void onStart() override;
    void onFrame() override;

    void ValueChangeCheck();
    void pointerIsUp();
    void ok();
    void chaneBoolwithdelay();

    static constexpr float kReleaseDelay = 1.5f;  // seconds of game time
    static void describe(Registry& registry);
};

}  // namespace parkade
