#pragma once
// A level-like scene built in code: panels, four cars with bodies and collision rules, 151
// layouts with their marks, checkpoints and drums, the placement, brake pedal, follow camera and
// camera gate. Frames run at a fixed 1/60 s; the saved state lives in memory.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "game/BoxTriger.h"
#include "game/CameraHandler.h"
#include "game/CarBreakHandler.h"
#include "game/CarCollision.h"
#include "game/CarPosition.h"
#include "game/GameController.h"
#include "game/SmoothFollow.h"
#include "game/drumok.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/physicsscene/RigidBody.h"
#include "platform/physicsscene/VehicleController.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/SavedState.h"
#include "support/TempDir.h"

namespace parkade::testing {

class CountingDevice : public Device {
public:
    int vibrations = 0;
    void vibrate() override { ++vibrations; }
    bool openLink(const std::string&) override { return false; }
};

inline constexpr float kDt = 1.0f / 60.0f;
inline const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.f};

class LevelFixture : public ::testing::Test {
protected:
    LevelFixture();
    ~LevelFixture() override;

    // Loads the level scene with these saved values; its start steps run in the first frame.
    void load(int level = 0, int car = 0);
    void frames(int count);
    // Unscaled seconds, as whole frames: frozen time still moves the frame count on.
    void seconds(double s);

    GameController& controller() const;
    CarPosition& placement() const;
    CarBreakHandler& pedal() const;
    SmoothFollow& follow() const;
    SceneObject& object(const std::string& name) const;
    bool shown(const std::string& name) const { return object(name).activeSelf(); }
    SceneObject& car(int i) const { return object("Car" + std::to_string(i)); }
    RigidBody& body(int i) const { return *car(i).get<RigidBody>(); }
    CarCollision& collision(int i) const { return *car(i).get<CarCollision>(); }
    glm::vec4 bodyColour(int i) const;
    // Something the car can run into, with a renderer unless told otherwise.
    SceneObject& obstacle(const std::string& name, const std::string& tag, bool renderer = true);

    // Lines equal to `line` since the last load().
    int logCount(const std::string& line);
    // From the next load on, the level holds a reporter and its events are kept.
    void withAnalytics();
    std::vector<std::string> events() const;
    double gameTime() { return engine.time().gameTime; }
    Registry& registry() { return engine.registry(); }

    // How the builder leaves the four cars; the follow camera decides at creation.
    std::array<bool, 4> carsActiveAtBuild{true, true, true, true};
    bool withPlacement = true;  // false: a level scene without CarPosition

    // Declared before the engine: the engine's objects use them until it is gone.
    SavedState store;
    CountingDevice device;
    std::optional<test::TempDir> analyticsDir;
    std::filesystem::path analyticsFile;
    std::unique_ptr<services::AnalyticsService> analytics;
    Engine engine;

private:
    void buildLevel(Engine& e);
};

}  // namespace parkade::testing
