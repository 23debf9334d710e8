#pragma once
#include <memory>
#include <vector>

#include "support/TempDir.h"

namespace parkade {
class Application;
class CarCollision;
class Engine;
}  // namespace parkade

namespace parkade::test {

// The whole game headless, with the app's real wiring, in a fresh data directory, already in the
// level scene of `level` (from 1) with `car`. With `bot` the level bot drives every attempt.
class HeadlessLevel {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit HeadlessLevel(int level, int car = 0, bool bot = false);
    ~HeadlessLevel();
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    Application& app() { return *app_; }
    Engine& engine();
    void frame();
    // Back to the start of the level: flags cleared, the scene loaded again, the bot driving again
    // if it drove.
    void restart();
    // The attempt is over (parked, hit something, or the level moved on).
    bool over() const;

private:
    TempDir dir_;
    bool bot_;
    std::unique_ptr<Application> app_;
    std::vector<CarCollision*> collisions_;
};

}  // namespace parkade::test
