#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physicsscene/KeySteering.h"

namespace parkade {

class Registry;

// The on-screen driving controls of a level: accelerator and reverse pedals (buttons held down)
// and the steering wheel. They fill the frame's on-screen controls, and tell the camera gate that
// a finger is busy: a pedal raises the gate's pressing flag when pressed and clears it when
// released; the wheel copies whether it is held into the steering flag on every frame while
// steering by wheel is on. The gate is reached by flag name, so this package knows no game class.
// The steering keys (arrows, A and D) are ramped here like a wheel turned by hand, and the
// wheel is drawn at the steering the car applies, whoever steers it (keys, pad, wheel, bot).
class DrivingControls : public Behaviour {
public:
    const char* className() const override { return "DrivingControls"; }

    SceneObject* accelerator = nullptr;  // ui::Button
    SceneObject* reverse = nullptr;      // ui::Button
    SceneObject* wheel = nullptr;        // ui::SteeringWheel
    std::vector<SceneObject*> cars;      // each with a VehicleController; the active one drives
    bool steerByWheel = true;
    std::string pressingFlag = "CameraHandler.IsPressing";
    std::string steeringFlag = "CameraHandler.IsStreeing";

    void onFrame() override;

    static void describe(Registry& registry);

private:
    bool acceleratorWasHeld_ = false;
    bool reverseWasHeld_ = false;
    KeySteering keys_;
};

}  // namespace parkade
