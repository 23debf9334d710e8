/*
 * Plays one level per call in a fresh headless Application, stepping it frame by frame until the
 * game's flags show an outcome or the time limit passes, and returns the result as a BotRun.
 * driveLevel does the playing; the public functions choose the bot's pace before it, and playLevel
 * repeats player-pace runs until one wins. The bot's switches and the game's flags are static,
 * shared by the whole process, so runs must follow one another and never overlap.
 */
#include "BotRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/Application.h"
#include "game/CarCollision.h"
#include "game/LevelBot.h"
#include "gamestate/GameFlags.h"
#include "platform/core/Engine.h"
#include "platform/physicsscene/VehicleController.h"
#include "scenes/SceneCatalog.h"
#include "support/TempDir.h"

namespace parkade::testing {

namespace {

// Sits on the selected car and keeps the first thing it touched that is not free to touch.
class FirstHit : public Behaviour {
public:
    const char* className() const override { return "FirstHit"; }
    std::string what;
    void onContactBegin(const Contact& c) override {
        // A filled `what` means a touch is already held, so later contacts cannot replace it.
        if (!what.empty() || c.otherTag == "Environment" || c.otherTag == "WinCollider") return;
        what = c.other->name() + " (tag \"" + c.otherTag + "\")";
    }
};

std::string pose(const SceneObject& car) {
    std::ostringstream s;
    s.precision(2);
    const Vec3 p = car.position();
    s << std::fixed << "car at (" << p.x << ", " << p.z << ") yaw " << car.eulerAngles().yaw;
    return s.str();
}

constexpr float kNearTarget = 8.0f;  // m: where the bot slows for the bay anyway

}  // namespace

std::string BotRun::describe() const {
    // Indexed by the enum's value, so the order must match Outcome: LoseZone is 2, the third text.
    const char* names[] = {"won", "hit", "entered a lose zone", "ran out of time"};
    std::ostringstream s;
    s << names[static_cast<int>(outcome)] << " after " << seconds << " s";
    if (!hit.empty()) s << ": " << hit;
    s << "; " << where;
    return s.str();
}

namespace {

BotRun driveLevel(int level, int car, double limitSeconds, int restartMark) {
    // A directory of its own: the level tests run in parallel processes.
    const test::TempDir dir("parkade-bot-" + std::to_string(level));
    const std::filesystem::path& data = dir.path();
    CommandLine options;
    options.headless = true;
    options.level = level;
    options.car = car;
    options.dataDir = data.string();
    BotRun run;
    {
        Application app(options);
        Engine& e = app.engine();
        app.start();
        e.registry().resetFlags();
        // 0 clears all three for a plain start; 2 sets IsChanceGiven and Ispoint2trger. They must
        // be set before the frame that brings in the level scene.
        CarPositionFlags::IsChanceGiven = restartMark != 0;
        CarPositionFlags::Ispoint1trger = restartMark == 1;
        CarPositionFlags::Ispoint2trger = restartMark == 2;
        app.runFrame(1.0f / 60.0f);  // the level scene replaces the start-up scene
        LevelBot::drive = true;
        SceneObject* selected = e.findObject("Car" + std::to_string(car));
        auto& recorder = selected->add<FirstHit>();
        // Without a bot or its levels the target stays this far off, so no frame counts as near
        // it, and parTime stays 0.
        Vec3 target(1e9f);
        if (const auto bots = e.findAllByClass<LevelBot>(); !bots.empty() && bots[0]->levels) {
            const LevelDef& def = (*bots[0]->levels)[static_cast<std::size_t>(level - 1)];
            run.parTime = def.parTime;
            target = def.target.centre;
        }
        // Taken after the scene change, so that frame is not part of the run's time.
        const double start = e.time().gameTime;
        const auto* controller = selected->get<VehicleController>();
        bool moving = false;
        float slowest = 1e9f;
        using G = GameControllerFlags;
        while (true) {
            app.runFrame(1.0f / 60.0f);
            run.seconds = e.time().gameTime - start;
            const Vec3 at = selected->position();
            run.trace.push_back({at.x, at.z, selected->eulerAngles().yaw});
            const float speed = std::fabs(controller->speedKmh()) / 3.6f;
            // Latches above 1.5 m/s (5.4 km/h), which keeps the standing start out of `slowest`.
            moving = moving || speed > 1.5f;
            const Vec3 d = selected->position() - target;
            if (moving && std::hypot(d.x, d.z) > kNearTarget) slowest = std::min(slowest, speed);
            // Checked first: a frame that both wins and collides counts as won.
            if (G::IsWin) {
                run.outcome = BotRun::Outcome::Won;
                break;
            }
            if (selected->get<CarCollision>()->IsCollisionOccure) {
                run.outcome = BotRun::Outcome::Hit;
                run.hit = recorder.what;
                break;
            }
            if (G::GiveChance || G::IsLose) {
                run.outcome = BotRun::Outcome::LoseZone;
                break;
            }
            // Leaves the outcome at its default, OutOfTime.
            if (run.seconds > limitSeconds) break;
        }
        // Must be read while the application still lives, as the car belongs to its scene.
        run.where = pose(*selected);
        run.slowest = moving ? slowest : 0.0f;
        LevelBot::drive = false;
    }
    return run;
}

}  // namespace

BotRun runLevelWithBot(int level, int car, double limitSeconds, int restartMark) {
    LevelBot::playerPace = false;
    return driveLevel(level, car, limitSeconds, restartMark);
}

BotRun runLevelAsPlayer(int level, int car, double limitSeconds, int attempt) {
    LevelBot::playerPace = true;
    LevelBot::playerTry = attempt;
    BotRun out = driveLevel(level, car, limitSeconds, 0);
    LevelBot::playerPace = false;
    return out;
}

// With three tries and a win on the second, `used` is 2. With `tries` at 0 nothing runs: the
// result is a default BotRun and `used` is left untouched.
BotRun playLevel(int level, int car, double limitSeconds, int tries, int* used) {
    BotRun last;
    for (int attempt = 0; attempt < tries; ++attempt) {
        last = runLevelAsPlayer(level, car, limitSeconds, attempt);
        if (used) *used = attempt + 1;
        if (last.outcome == BotRun::Outcome::Won) break;
    }
    return last;
}

}  // namespace parkade::testing
