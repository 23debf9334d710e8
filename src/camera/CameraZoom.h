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
    // Degrees of field of view per unit of "Mouse ScrollWheel" (one wheel notch is 0.1); the
    // wheel moves the slider, so both zoom the same way. 0 leaves the wheel alone.
    float wheelStep = 0;
    // Take a zoom made by someone else on the camera (a pinch) into the slider instead of
    // overwriting it.
    bool adoptOtherZoom = false;

    void onStart() override;
    void onFrame() override;

    void ValueChangeCheck();
    void pointerIsUp();
    void ok();
    void chaneBoolwithdelay();

    static constexpr float kReleaseDelay = 1.5f;  // seconds of game time
    static void describe(Registry& registry);

private:
    float written_ = -1;  // the field of view this behaviour wrote last
};

}  // namespace parkade
