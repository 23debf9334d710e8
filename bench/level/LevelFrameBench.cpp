// The level scene, headless: how long it takes to build (151 layouts, cars, controls, panels) and
// what one frame costs with every behaviour and the physics running while the level bot drives,
// as frames per second and as a share of the 16.7 ms a 60 Hz frame may take. The same level with
// the car left standing is the baseline in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "game/CarCollision.h"
#include "game/LevelBot.h"
#include "gamestate/GameFlags.h"
#include "platform/core/Engine.h"
#include "scenes/SceneCatalog.h"

namespace parkade {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A fresh game in a temporary data directory, already in the level scene of `level` (from 1).
class LevelGame {
public:
    explicit LevelGame(int level, int car = 0) {
        dir_ = std::filesystem::temp_directory_path() /
               ("parkade-bench-" + std::to_string(::getpid()) + "-" + std::to_string(level));
        std::filesystem::remove_all(dir_);
        CommandLine options;
        options.headless = true;
        options.level = level;
        options.car = car;
        options.dataDir = dir_.string();
        app_ = std::make_unique<Application>(options);
        app_->start();
        restart();
    }
    ~LevelGame() {
        LevelBot::drive = false;
        app_.reset();
        std::filesystem::remove_all(dir_);
    }

    Engine& engine() { return app_->engine(); }
    void frame() { app_->runFrame(kFrame); }
    // Back to the start of the level: flags cleared, the scene loaded again.
    void restart() {
        engine().registry().resetFlags();
        engine().loadScene(kLevelScene);
        frame();
        collisions_ = engine().findAllByClass<CarCollision>();
    }
    // The attempt is over (parked, hit something, or the level moved on).
    bool over() const {
        using G = GameControllerFlags;
        if (G::IsWin || G::IsLose || G::GiveChance || app_->engine().pendingScene()) return true;
        for (const CarCollision* c : collisions_)
            if (c->IsCollisionOccure) return true;
        return false;
    }

private:
    std::vector<CarCollision*> collisions_;
    std::filesystem::path dir_;
    std::unique_ptr<Application> app_;
};

void frameCounters(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Seconds per frame over the 1/60 s budget: the inverted rate of iterations / 60.
    state.counters["budget_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LevelSceneBuild(benchmark::State& state) {
    LevelGame game(static_cast<int>(state.range(0)));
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

void BM_LevelFrameStanding(benchmark::State& state) {
    LevelGame game(static_cast<int>(state.range(0)));
    for (auto _ : state) game.frame();
    frameCounters(state);
}
BENCHMARK(BM_LevelFrameStanding)->Arg(1)->Arg(146)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameDriving(benchmark::State& state) {
    LevelGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    LevelBot::drive = true;
    game.restart();
    for (auto _ : state) {
        game.frame();
        if (game.over()) {
            state.PauseTiming();
            game.restart();
            state.ResumeTiming();
        }
    }
    frameCounters(state);
}
BENCHMARK(BM_LevelFrameDriving)->Args({1, 0})->Args({146, 2})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace parkade
