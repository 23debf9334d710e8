/*
 * Turns the held state of two buttons and a steering wheel into the throttle and steer values of
 * the engine's on-screen input, once per frame. Pedal flags are written only on a change, against
 * the state remembered from the frame before, while the steering flag is rewritten every frame
 * that wheel steering runs.
 */
#include "platform/physicsscene/DrivingControls.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {

bool held(SceneObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    auto* button = o->get<ui::Button>();
    return button && button->held();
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
    // Both pedals held cancel out: 1 - 1 = 0.
    c.throttle = (accel ? 1.f : 0.f) - (back ? 1.f : 0.f);
    c.steer = 0.f;
    if (steerByWheel && wheel) {
        if (auto* w = wheel->get<ui::SteeringWheel>()) {
            const bool touched = w->held() && wheel->activeInHierarchy();
            if (!touched) {
                // A released wheel springs back to centre.
                const float back = w->returnRate * e.time().frameDuration;
                // The clamp at zero stops an overshoot: a steer of 0.1 with a return of 0.15 lands
                // on 0, not -0.05.
                w->steer =
                    w->steer > 0 ? std::max(0.f, w->steer - back) : std::min(0.f, w->steer + back);
            }
            c.steer = w->steer;
            e.registry().writeFlag(steeringFlag, touched);
        }
    }
}

void DrivingControls::describe(Registry& r) {
    r.field("DrivingControls", "accelerator", &DrivingControls::accelerator);
    r.field("DrivingControls", "reverse", &DrivingControls::reverse);
    r.field("DrivingControls", "wheel", &DrivingControls::wheel);
}

}  // namespace parkade
