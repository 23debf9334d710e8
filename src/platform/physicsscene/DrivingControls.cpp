/*
 * Each frame, held pedals, steering keys and the on-screen wheel become the throttle and steer of
 * the input's onScreen controls. onFrame reads the pedals first and writes the pressing flag on
 * their edges, then ramps the keys against the active car's speed, and lets the wheel and keys
 * compete for the steering. The wheel's drawn angle is set last, from the car when there is one.
 */
#include "platform/physicsscene/DrivingControls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physicsscene/VehicleController.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {

// An unset, hidden or button-less pedal counts as released, so hiding one mid-press gives onFrame
// a release edge that clears the pressing flag.
bool held(SceneObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    auto* button = o->get<ui::Button>();
    return button && button->held();
}

// List order decides when several cars are active; null entries and cars without a controller are
// passed over.
const VehicleController* activeCar(const std::vector<SceneObject*>& cars) {
    for (const SceneObject* car : cars)
        if (car && car->activeInHierarchy() && !car->destroyed())
            if (const auto* v = car->get<VehicleController>()) return v;
    return nullptr;
}

// Left and right held together cancel to 0, which lets the steering ramp back to centre.
int steeringKeys(const Input& in, const DrivingKeys& keys) {
    auto any = [&](const std::vector<std::string>& names) {
        for (const std::string& n : names)
            if (in.key(n)) return true;
        return false;
    };
    return (any(keys.right) ? 1 : 0) - (any(keys.left) ? 1 : 0);
}

}  // namespace

void DrivingControls::onFrame() {
    Engine& e = engine();
    const bool accel = held(accelerator), back = held(reverse);
    // Edges only: something else (the zoom slider) may clear the flag while a pedal is held.
    auto edge = [&](bool now, bool& was) {
        if (now != was) e.registry().writeFlag(pressingFlag, now);
        was = now;
    };
    edge(accel, acceleratorWasHeld_);
    edge(back, reverseWasHeld_);

    VehicleControls& c = e.input().onScreen;
    c.throttle = (accel ? 1.f : 0.f) - (back ? 1.f : 0.f);
    const VehicleController* car = activeCar(cars);
    // Unscaled, like the wheel's spring: the keys ramp at the player's pace.
    const float keySteer = keys_.update(steeringKeys(e.input(), e.platform().drivingKeys),
                                        e.time().frameDuration, car ? car->speedKmh() : 0.f);
    // Cleared first so that last frame's steering does not linger when steering by wheel is off.
    c.steer = 0.f;
    ui::SteeringWheel* shownWheel = nullptr;
    if (steerByWheel && wheel) {
        if (auto* w = wheel->get<ui::SteeringWheel>()) {
            const bool touched = w->held() && wheel->activeInHierarchy();
            if (!touched) {
                // A released wheel springs back to centre.
                const float back = w->returnRate * e.time().frameDuration;
                // The clamp at 0 stops the spring overshooting: 0.05 with a step of 0.08 ends at
                // 0, not -0.03.
                w->steer =
                    w->steer > 0 ? std::max(0.f, w->steer - back) : std::min(0.f, w->steer + back);
            }
            c.steer = w->steer;
            e.registry().writeFlag(steeringFlag, touched);
            shownWheel = w;
        }
    }
    // Whichever turns harder, as the vehicle picks between the pad and the screen.
    if (std::abs(keySteer) > std::abs(c.steer)) c.steer = keySteer;
    // With steering by wheel off, the wheel still has to be found here so it can be drawn turning.
    if (!shownWheel && wheel) shownWheel = wheel->get<ui::SteeringWheel>();
    if (shownWheel) shownWheel->shown = car ? car->controls().steer : c.steer;
}

void DrivingControls::describe(Registry& r) {
    r.field("DrivingControls", "accelerator", &DrivingControls::accelerator);
    r.field("DrivingControls", "reverse", &DrivingControls::reverse);
    r.field("DrivingControls", "wheel", &DrivingControls::wheel);
    r.field("DrivingControls", "cars", &DrivingControls::cars);
}

}  // namespace parkade
