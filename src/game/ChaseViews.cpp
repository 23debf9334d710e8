#include "game/ChaseViews.h"

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/physicsscene/VehicleController.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {

// Backing up faster than this brings the automatic reversing view on; it goes once the car
// rolls forwards or stops, so it does not flicker at a standstill.
constexpr float kReversingKmh = -2.f;

void setText(SceneObject* object, const std::string& text) {
    if (object)
        if (auto* b = object->get<ui::Button>()) b->text = text;
}

}  // namespace

const char* ChaseViews::name(View view) {
    switch (view) {
        case View::TopDown:
            return "top";
        case View::Reversing:
            return "reverse";
        case View::Follow:
            break;
    }
    return "follow";
}

bool ChaseViews::autoOn() const {
    return !settingKey.empty() && store().getInt(settingKey) == 1;
}

void ChaseViews::onStart() {
    showLabels();
}

void ChaseViews::Next() {
    picked_ = static_cast<View>((static_cast<int>(picked_) + 1) % 3);
    showLabels();
}

void ChaseViews::ToggleAuto() {
    if (settingKey.empty()) return;
    store().setInt(settingKey, autoOn() ? 0 : 1);
    showLabels();
}

void ChaseViews::showLabels() {
    const char* names[] = {"VIEW: FOLLOW", "VIEW: TOP", "VIEW: REVERSE"};
    setText(viewButton, names[static_cast<int>(picked_)]);
    setText(autoToggle, autoOn() ? "REAR VIEW: AUTO" : "REAR VIEW: OFF");
}

void ChaseViews::onLateFrame() {
    const Input& in = engine().input();
    if (in.keyPressed("v") || in.keyPressed("pad y")) Next();
    const SceneObject* car = selectedCar(Car, store(), log(), carNote_);
    if (!car || car->destroyed()) return;
    const auto* vehicle = car->get<VehicleController>();
    const float kmh = vehicle ? vehicle->speedKmh() : 0.f;
    if (kmh < kReversingKmh) backingUp_ = true;
    if (kmh >= 0.f) backingUp_ = false;
    shown_ = picked_ == View::Follow && backingUp_ && autoOn() ? View::Reversing : picked_;
    if (shown_ == View::Follow) return;  // the follow camera has drawn itself

    // Around where the car is drawn, so the view moves on every frame as the car does.
    const Vec3 at = car->drawnPosition();
    const Vec3 ahead = forwardOf(car->drawnRotation());
    const Vec3 flat = glm::length(Vec3(ahead.x, 0, ahead.z)) > 1e-3f
                          ? glm::normalize(Vec3(ahead.x, 0, ahead.z))
                          : Vec3(0, 0, 1);
    SceneObject& camera = object();
    if (shown_ == View::TopDown) {
        // Straight down, the car's nose at the top of the picture.
        camera.setDrawnPose(at + Vec3(0, topHeight, 0), lookRotation(Vec3(0, -1, 0), flat));
    } else {
        // Over the roof, looking back past the tail at the ground behind it.
        const Vec3 eye = at + flat * 0.6f + Vec3(0, reverseHeight, 0);
        const Vec3 target = at - flat * 7.f;
        camera.setDrawnPose(eye, lookRotation(target - eye, Vec3(0, 1, 0)));
    }
}

void ChaseViews::describe(Registry& r) {
    r.operation("ChaseViews", "Next", &ChaseViews::Next);
    r.operation("ChaseViews", "ToggleAuto", &ChaseViews::ToggleAuto);
    r.field("ChaseViews", "viewButton", &ChaseViews::viewButton);
    r.field("ChaseViews", "autoToggle", &ChaseViews::autoToggle);
}

}  // namespace parkade
