/*
 * Each frame, the driven car's front and rear clearances become a beep count, a continuous-tone
 * state and lit HUD bars. onFrame stores both readings, and the nearer one sets the beep rate
 * while each end lights its own bars. With the sensors off or no car being driven, both readings
 * are empty, which silences the beeps and darkens the bars through the same path.
 */
#include "platform/physicsscene/ParkingSensors.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameTime.h"
#include "platform/physicsscene/VehicleController.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {

constexpr float kAmberMetres = 1.2f;
constexpr float kRedMetres = 0.5f;

// Empty only when both ends are, so one clear bumper does not hide a reading at the other.
std::optional<float> nearer(std::optional<float> a, std::optional<float> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

}  // namespace

float ParkingSensors::intervalFor(float metres, float range) {
    if (metres < kContinuousMetres || metres > range) return 0.f;
    // With a range of 2.5, a gap of 1.4 m gives 1.1 / 2.2 = 0.5 and so 0.46 s between beeps. The
    // floor avoids dividing by zero when the range equals kContinuousMetres.
    const float share = (metres - kContinuousMetres) / std::max(range - kContinuousMetres, 1e-3f);
    return kFastestBeep + (kSlowestBeep - kFastestBeep) * share;
}

int ParkingSensors::barsFor(std::optional<float> metres, float range) {
    if (!metres || *metres > range) return 0;
    return *metres <= kRedMetres ? 3 : *metres <= kAmberMetres ? 2 : 1;
}

bool ParkingSensors::on() const {
    return settingKey.empty() || !store().hasKey(settingKey) || store().getInt(settingKey) != 0;
}

const VehicleController* ParkingSensors::driven() const {
    for (const SceneObject* car : cars)
        if (car && car->activeInHierarchy() && !car->destroyed())
            if (const auto* v = car->get<VehicleController>()) return v;
    return nullptr;
}

void ParkingSensors::onStart() {
    showToggle();
}

void ParkingSensors::onFrame() {
    const VehicleController* car = on() ? driven() : nullptr;
    // A car held by the game (paused, after a hit, the win) is not being parked.
    const bool driving = car && car->driverControl() && time().timeScale > kFrozenScale;
    front_ = driving ? car->clearance(true, range, ignoreTags) : std::nullopt;
    rear_ = driving ? car->clearance(false, range, ignoreTags) : std::nullopt;
    const std::optional<float> near = nearer(front_, rear_);
    // Under kContinuousMetres intervalFor gives 0 as well, so this flag is what tells the steady
    // tone from silence. That also resets sinceBeep_ below, so backing out of the tone beeps at
    // once.
    continuous_ = near && *near < kContinuousMetres;
    interval_ = near ? intervalFor(*near, range) : 0.f;
    if (interval_ > 0) {
        // The first beep sounds as soon as something comes in range, then one per interval,
        // which shortens as the gap does.
        if (sinceBeep_ < 0 || sinceBeep_ >= interval_) {
            ++beeps_;
            // Restarts from 0 without carrying the overshoot, so a long frame adds one beep at
            // most.
            sinceBeep_ = 0;
        }
        sinceBeep_ += time().scaledDelta();
    } else {
        sinceBeep_ = -1;  // the next beep comes at once when something comes back in range
    }
    showBars(frontBars, front_);
    showBars(rearBars, rear_);
}

void ParkingSensors::showBars(const std::vector<SceneObject*>& bars, std::optional<float> metres) {
    const int lit = barsFor(metres, range);
    // Bars light from index 0 up: a gap of 1 m lights the first two.
    for (std::size_t i = 0; i < bars.size(); ++i) setShown(bars[i], static_cast<int>(i) < lit);
}

void ParkingSensors::Toggle() {
    if (settingKey.empty()) return;
    // A missing key reads as on, so the first press stores 0. The label is refreshed after the
    // write because it reads the setting back through on().
    store().setInt(settingKey, on() ? 0 : 1);
    showToggle();
}

void ParkingSensors::showToggle() {
    if (!toggle) return;
    if (auto* b = toggle->get<ui::Button>()) b->text = on() ? "SENSORS: ON" : "SENSORS: OFF";
}

void ParkingSensors::describe(Registry& r) {
    r.operation("ParkingSensors", "Toggle", &ParkingSensors::Toggle);
    r.field("ParkingSensors", "toggle", &ParkingSensors::toggle);
    r.field("ParkingSensors", "frontBars", &ParkingSensors::frontBars);
    r.field("ParkingSensors", "rearBars", &ParkingSensors::rearBars);
}

}  // namespace parkade
