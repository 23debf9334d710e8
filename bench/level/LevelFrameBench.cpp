// The level scene, headless: parsing the level file, building the scene (151 layouts, cars,
// controls, panels), the frame in which a level loads (from the menu, or in place of itself), a
// frame that switches one object on or off, and a steady frame with every behaviour and the
// physics running, the car left standing, standing in a heap of bodies, or driven by the level
// bot. Frame figures come with their share of the 16.7 ms a 60 Hz frame may take, in percent;
// compare them with the standing frame of the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/Application.h"
#include "game/LevelData.h"
#include "gamestate/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/StateHash.h"
#include "platform/physics/World.h"
#include "platform/physicsscene/PhysicsHash.h"
#include "support/HeadlessLevel.h"
#include "support/TempDir.h"

namespace parkade {
namespace {

using test::HeadlessLevel;
using Clock = std::chrono::steady_clock;

// Percent of the 60 Hz budget that the timed frames took on average.
void budgetPercent(benchmark::State& state, Clock::duration timed, long frames) {
    const double seconds = std::chrono::duration<double>(timed).count();
    state.counters["budget_percent"] =
        frames > 0 ? 100.0 * seconds / static_cast<double>(frames) / HeadlessLevel::kFrame : 0.0;
}

template <class Body>
void timedFrames(benchmark::State& state, Body body) {
    Clock::duration timed{};
    long frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        body();
        timed += Clock::now() - start;
        ++frames;
    }
    budgetPercent(state, timed, frames);
}

void BM_LevelFileParse(benchmark::State& state) {
    const auto file = Application::gameDataDir() / "levels" / "levels.json";
    for (auto _ : state) benchmark::DoNotOptimize(loadLevels(file));
}
BENCHMARK(BM_LevelFileParse)->Unit(benchmark::kMillisecond);

void BM_LevelSceneBuild(benchmark::State& state) {
    HeadlessLevel game(static_cast<int>(state.range(0)));
    Engine& e = game.engine();
    for (auto _ : state) {
        state.PauseTiming();
        e.loadScene(kMenuScene);  // unloading the level is not part of building it
        e.applyPendingLoad();
        state.ResumeTiming();
        e.loadScene(kLevelScene);
        e.applyPendingLoad();  // builder, physics bodies, creation steps
    }
    state.counters["objects"] = static_cast<double>(e.objects().size());
}
BENCHMARK(BM_LevelSceneBuild)->Arg(1)->Arg(146)->Unit(benchmark::kMillisecond);

// The whole frame in which the level scene replaces the menu: unload, build, bodies, creation and
// start steps, the first physics step.
void BM_LevelLoadFrame(benchmark::State& state) {
    HeadlessLevel game(static_cast<int>(state.range(0)));
    Engine& e = game.engine();
    Clock::duration timed{};
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.loadScene(kMenuScene);
        game.frame();
        e.loadScene(kLevelScene);
        state.ResumeTiming();
        const auto start = Clock::now();
        game.frame();
        timed += Clock::now() - start;
        ++frames;
    }
    budgetPercent(state, timed, frames);
}
BENCHMARK(BM_LevelLoadFrame)->Arg(2)->Arg(146)->Unit(benchmark::kMillisecond);

// The frame in which the level scene replaces itself, as a retry or the next level does: the old
// level unloaded and the new one built in the same frame.
void BM_LevelReloadFrame(benchmark::State& state) {
    HeadlessLevel game(static_cast<int>(state.range(0)));
    Engine& e = game.engine();
    timedFrames(state, [&] {
        e.loadScene(kLevelScene);
        game.frame();
    });
}
BENCHMARK(BM_LevelReloadFrame)->Arg(2)->Arg(146)->Unit(benchmark::kMillisecond);

// One object of the level switched off or back on, and the frame that follows.
void BM_LevelStructureChange(benchmark::State& state) {
    HeadlessLevel game(static_cast<int>(state.range(0)));
    SceneObject* target = game.engine().findObject("Target");
    bool on = true;
    timedFrames(state, [&] {
        on = !on;
        if (target) target->setActive(on);
        game.frame();
    });
}
BENCHMARK(BM_LevelStructureChange)->Arg(146)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameStanding(benchmark::State& state) {
    HeadlessLevel game(static_cast<int>(state.range(0)));
    timedFrames(state, [&] { game.frame(); });
}
BENCHMARK(BM_LevelFrameStanding)->Arg(1)->Arg(146)->Unit(benchmark::kMicrosecond);

// Level 1 with as many bodies as a layout may hold, every extra one a box heaped on the start
// mark where the car stands: the worst a level file that passes its checks can do to a frame.
// Compare with BM_LevelFrameStanding/1 of the same run.
void BM_LevelFrameStackedBodies(benchmark::State& state) {
    const test::TempDir data("parkade-stacked");
    const auto shipped = Application::gameDataDir();
    std::filesystem::copy(shipped, data.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::vector<LevelDef> levels = loadLevels(shipped / "levels" / "levels.json");
    LevelDef& first = levels[0];
    const std::size_t bodies = first.obstacles.size() + first.loseZones.size() +
                               3 * first.drumZones.size() + first.movers.size();
    LevelObstacle box;
    box.size = Vec3(1.f);
    box.position = Vec3(first.start.x, 0.5f, first.start.z);
    first.obstacles.insert(first.obstacles.end(), 1000 - bodies, box);
    test::writeBytes(data / "levels" / "levels.json", formatLevelsFile(levels));
    setenv("PARKADE_GAME_DATA", data.path().c_str(), 1);
    {
        HeadlessLevel game(1);
        timedFrames(state, [&] { game.frame(); });
    }
    unsetenv("PARKADE_GAME_DATA");
    state.counters["heaped"] = static_cast<double>(1000 - bodies);
}
BENCHMARK(BM_LevelFrameStackedBodies)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameDriving(benchmark::State& state) {
    HeadlessLevel game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    Clock::duration timed{};
    long frames = 0, restarts = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        game.frame();
        timed += Clock::now() - start;
        ++frames;
        if (game.over()) {
            state.PauseTiming();
            game.restart();
            ++restarts;
            state.ResumeTiming();
        }
    }
    budgetPercent(state, timed, frames);
    state.counters["attempts"] = static_cast<double>(restarts + 1);
}
BENCHMARK(BM_LevelFrameDriving)->Args({1, 0})->Args({146, 2})->Unit(benchmark::kMicrosecond);

// Two functions, so that a profile tells the two games apart.
[[gnu::noinline]] void shortcutFrame(HeadlessLevel& game) {
    game.frame();
}
[[gnu::noinline]] void plainFrame(HeadlessLevel& game) {
    physics::World::plainQueries = true;
    game.frame();
    physics::World::plainQueries = false;
}

// The driving frame beside itself with the physics queries answered the plain way, frame about
// frame in the same run: two games drive the same attempts, one with the shortcuts, one without.
// `vs_plain` is the shortcut frame's cost as a share of the plain one's.
void BM_LevelFrameDrivingVsPlain(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0)), car = static_cast<int>(state.range(1));
    HeadlessLevel fast(level, car, true), plain(level, car, true);
    Clock::duration fastTime{}, plainTime{};
    long frames = 0;
    auto drive = [](HeadlessLevel& game, void (*frame)(HeadlessLevel&), Clock::duration& timed) {
        const auto start = Clock::now();
        frame(game);
        timed += Clock::now() - start;
        if (game.over()) game.restart();
    };
    for (auto _ : state) {
        drive(fast, shortcutFrame, fastTime);
        drive(plain, plainFrame, plainTime);
        ++frames;
    }
    auto us = [&](Clock::duration d) {
        return frames > 0 ? std::chrono::duration<double, std::micro>(d).count() / frames : 0.0;
    };
    state.counters["us_per_frame"] = us(fastTime);
    state.counters["plain_us_per_frame"] = us(plainTime);
    state.counters["vs_plain"] = plainTime.count() > 0 ? us(fastTime) / us(plainTime) : 0.0;
}
BENCHMARK(BM_LevelFrameDrivingVsPlain)->Args({1, 0})->Args({146, 2})->Unit(benchmark::kMicrosecond);

// Five seconds of the bot's drive from a fresh start, again and again: every repeat must end in
// the same game state (the hash is the label), or the figures above compare different runs.
void BM_LevelDriveRepeats(benchmark::State& state) {
    HeadlessLevel game(static_cast<int>(state.range(0)), 0, true);
    std::optional<std::uint64_t> first;
    for (auto _ : state) {
        game.restart();
        for (int f = 0; f < 300; ++f) game.frame();
        const std::uint64_t hash = physicsStateHash(game.engine());
        if (!first) first = hash;
        if (hash != *first) {
            state.SkipWithError(
                ("drive diverged: " + hashText(hash) + " after " + hashText(*first)).c_str());
            return;
        }
    }
    if (first) state.SetLabel("hash " + hashText(*first));
}
BENCHMARK(BM_LevelDriveRepeats)->Arg(1)->Arg(146)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace parkade
