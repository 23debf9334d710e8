#pragma once
#include <vector>

#include "support/HeadlessGame.h"

namespace parkade {
class Application;
class CarCollision;
}  // namespace parkade

namespace parkade::test {

// The whole game headless, with the app's real wiring, in a fresh data directory, already in the
// level scene of `level` (from 1) with `car`. With `bot` the level bot drives every attempt.
class HeadlessLevel {
public:
    static constexpr float kFrame = HeadlessGame::kFrame;

    explicit HeadlessLevel(int level, int car = 0, bool bot = false);
    ~HeadlessLevel();
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    Application& app() { return game_.app(); }
    Engine& engine() { return game_.engine(); }
    void frame();
    // Back to the start of the level: flags cleared, the scene loaded again, the bot driving again
    // if it drove.
    void restart();
    // The attempt is over (parked, hit something, or the level moved on).
    bool over() const;

private:
    bool bot_;
    HeadlessGame game_;
    std::vector<CarCollision*> collisions_;
};

}  // namespace parkade::test
