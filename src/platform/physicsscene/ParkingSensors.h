#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace parkade {

class Registry;
class VehicleController;

// The driven car's parking sensors, front and rear: how far each bumper is from the nearest
// solid, the beeps that tell it (faster as it falls, one continuous tone under
// kContinuousMetres) and the HUD bars that show it. The sound itself is the window's; it reads
// beeps() and continuous() from here, so a scenario reads the same figures a player hears.
class ParkingSensors : public Behaviour {
public:
    const char* className() const override { return "ParkingSensors"; }

    static constexpr float kContinuousMetres = 0.3f;
    static constexpr float kFastestBeep = 0.12f;  // seconds between beeps just above that
    static constexpr float kSlowestBeep = 0.8f;   // at the edge of the range

    std::vector<SceneObject*> cars;       // each with a VehicleController; the active one is read
    float range = 2.5f;                   // metres a sensor sees
    std::vector<std::string> ignoreTags;  // solids that must not beep (the parking target)
    // A saved integer: 0 turns the sensors off, anything else or absent leaves them on.
    std::string settingKey;
    SceneObject* toggle = nullptr;  // ui::Button that reads "SENSORS: ON" or "SENSORS: OFF"
    // The HUD bars of each end, nearest-distance last: lit from `range` (green), 1.2 m (amber)
    // and 0.5 m (red) in, all dark while nothing is near or the sensors are off.
    std::vector<SceneObject*> frontBars;
    std::vector<SceneObject*> rearBars;

    void onStart() override;
    void onFrame() override;
    // The settings button.
    void Toggle();

    bool on() const;
    std::optional<float> front() const { return front_; }
    std::optional<float> rear() const { return rear_; }
    // Seconds between beeps for the nearer end now: 0 when silent or continuous.
    float beepInterval() const { return interval_; }
    bool continuous() const { return continuous_; }
    std::uint64_t beeps() const { return beeps_; }  // beeps started so far

    // The beep interval for a distance: 0 beyond `range` and under kContinuousMetres.
    static float intervalFor(float metres, float range);
    // How many of three bars a distance lights.
    static int barsFor(std::optional<float> metres, float range);

    static void describe(Registry& registry);

private:
    const VehicleController* driven() const;
    void showBars(const std::vector<SceneObject*>& bars, std::optional<float> metres);
    void showToggle();

    std::optional<float> front_, rear_;
    float interval_ = 0.f;
    bool continuous_ = false;
    float sinceBeep_ = -1.f;  // below 0: silent until now
    std::uint64_t beeps_ = 0;
};

}  // namespace parkade
