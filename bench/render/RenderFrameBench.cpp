// Whole frames in the real window at 1280 x 720 (under Xvfb: Mesa's software rasteriser): an
// empty frame (clear and present) first, then level 1 and the heaviest level at each quality,
// with the car standing. Each reports frames per second and
// `vs_empty`, its frame rate over the empty frame's from the same run. Then level 1 driven
// straight at the window's own pace (each frame as long as the one before took): the share of
// pictures in which the drawn world moved on, `drawn_moves`, against `stepped_moves`, the share in
// which the camera's stepped pose did (what the picture showed before drawing blended poses).
// Level frames also count `allocs_per_frame`, the heap allocations of a whole frame, and the
// scene renderer alone drawing the heaviest level counts `allocs_per_draw`, which should be 0.
// `BM_LevelLoadFrame` runs first: levels loaded from the menu, the longest frame after the load
// against the settled median (`load_vs_median`). `cpu_ms` is the process's CPU time per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "app/Application.h"
#include "app/GameWindowOptions.h"
#include "art/Meshes.h"
#include "game/CarCollision.h"
#include "game/LevelBot.h"
#include "gamestate/GameFlags.h"
#include "gamestate/LevelCount.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/physicsscene/VehicleController.h"
#include "platform/render/SceneRenderer.h"
#include "platform/window/GameWindow.h"
#include "scenes/SceneCatalog.h"
#include "support/TempDir.h"

// Every heap allocation of the run, counted.
std::atomic<long> allocations{0};

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC takes free() inside a replaced operator delete for a mismatch; here it is the pair of the
// malloc() above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace parkade {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The slowest to drive at medium in the last full sweep, by frame rate and by the process's CPU
// time a frame (docs/rendering.md): level 101. A new level file needs a new sweep.
constexpr int kHeaviestLevel = 101;

// One game and one window for the whole run: windows are slow to make and Xvfb has one screen.
class WindowedGame {
public:
    WindowedGame() {
        CommandLine options;
        options.dataDir = dir_.path().string();
        app_ = std::make_unique<Application>(options);
        window_ = std::make_unique<window::GameWindow>(app_->engine(), gameWindowOptions(*app_));
        app_->engine().addSystemFirst(window_.get());
        app_->start();
    }
    ~WindowedGame() {
        app_->engine().removeSystem(window_.get());
        window_.reset();
        app_.reset();
    }
    // With `bot` the level bot drives every attempt from the start.
    void play(int level, GraphicsQualityLevel quality, bool bot = false) {
        load(level, quality, bot);
        for (int i = 0; i < 30; ++i) frame();  // settle: the car lands, the camera catches up
    }
    // Asks for the level; it loads in the next frame.
    void load(int level, GraphicsQualityLevel quality, bool bot) {
        // Clearing the flags clears the bot's switch too, so it is set after.
        app_->engine().registry().resetFlags();
        LevelBot::drive = bot;
        SavedState& store = app_->store();
        store.setInt(kGraphicsQualityKey, static_cast<int>(quality));
        store.setInt(keys::LevelNbr, level - 1);
        store.setInt(keys::SelectedCar, 0);
        app_->engine().loadScene(kLevelScene);
    }
    void frame(float seconds = kFrame) { app_->runFrame(seconds); }
    // The attempt has ended (parked, lost, offered a second chance, hit something, left).
    bool attemptOver() {
        using G = GameControllerFlags;
        if (G::IsWin || G::IsLose || G::GiveChance || app_->engine().pendingScene()) return true;
        for (const CarCollision* c : app_->engine().findAllByClass<CarCollision>())
            if (c->IsCollisionOccure && c->object().activeInHierarchy()) return true;
        return false;
    }
    Engine& engine() { return app_->engine(); }
    window::GameWindow& window() { return *window_; }

    static WindowedGame& get() {
        static WindowedGame game;
        return game;
    }

private:
    test::TempDir dir_{"parkade-render-bench"};
    std::unique_ptr<Application> app_;
    std::unique_ptr<window::GameWindow> window_;
};

double emptyFps = 0;

// CPU seconds of the whole process, every rasteriser thread included: on a loaded machine a
// steadier measure of a frame's work than the wall clock.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The process's CPU time over the timed frames, with untimed stretches (a level reloaded)
// taken out by `pause` and `resume`.
class CpuClock {
public:
    CpuClock() : start_(processCpuSeconds()) {}
    void pause() { pausedAt_ = processCpuSeconds(); }
    void resume() { excluded_ += processCpuSeconds() - pausedAt_; }
    double seconds() const { return processCpuSeconds() - start_ - excluded_; }

private:
    double start_, pausedAt_ = 0, excluded_ = 0;
};

void report(benchmark::State& state, const CpuClock* cpu = nullptr) {
    if (cpu)
        state.counters["cpu_ms"] =
            cpu->seconds() * 1e3 /
            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (emptyFps > 0)
        state.counters["vs_empty"] = benchmark::Counter(
            static_cast<double>(state.iterations()) / emptyFps, benchmark::Counter::kIsRate);
}

// A level loaded from the menu, as a player starts one: the longest of the first frames after the
// load against the median frame once it has settled, `load_vs_median`, which should stay under 2,
// at each quality. Runs first, so its first load is the process's first, as in the game.
void BM_LevelLoadFrame(benchmark::State& state) {
    WindowedGame& game = WindowedGame::get();
    const auto quality = static_cast<GraphicsQualityLevel>(state.range(0));
    const int levels[] = {1, 12, 73, kHeaviestLevel};
    std::vector<double> loadFrames, settled, frame;
    double worstRatio = 0;
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.engine().loadScene(kMenuScene);
        for (int i = 0; i < 30; ++i) game.frame();
        state.ResumeTiming();
        game.load(levels[next], quality, true);
        next = (next + 1) % 4;
        frame.clear();
        for (int i = 0; i < 60; ++i) {
            const auto start = std::chrono::steady_clock::now();
            game.frame();
            frame.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        const double worst = *std::max_element(frame.begin(), frame.begin() + 10);
        std::vector<double> tail(frame.begin() + 30, frame.end());
        std::nth_element(tail.begin(), tail.begin() + tail.size() / 2, tail.end());
        const double median = tail[tail.size() / 2];
        worstRatio = std::max(worstRatio, worst / median);
        loadFrames.push_back(worst);
        settled.push_back(median);
    }
    game.play(1, GraphicsQualityLevel::Low);  // the bot off for what runs next
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0 : sum / static_cast<double>(v.size()) * 1e3;
    };
    state.counters["load_ms"] = mean(loadFrames);
    state.counters["median_ms"] = mean(settled);
    state.counters["load_vs_median"] = worstRatio;
}
BENCHMARK(BM_LevelLoadFrame)
    ->ArgName("quality")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4);  // each level once

void BM_EmptyFrame(benchmark::State& state) {
    WindowedGame& game = WindowedGame::get();
    const auto start = std::chrono::steady_clock::now();
    const CpuClock cpu;
    for (auto _ : state) game.window().presentClear();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    emptyFps = static_cast<double>(state.iterations()) / std::max(seconds, 1e-9);
    report(state, &cpu);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LevelFrame(benchmark::State& state) {
    WindowedGame& game = WindowedGame::get();
    game.play(static_cast<int>(state.range(0)), static_cast<GraphicsQualityLevel>(state.range(1)));
    const long before = allocations.load();
    const CpuClock cpu;
    for (auto _ : state) game.frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    report(state, &cpu);
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"level", "quality"})
    ->ArgsProduct({{1, kHeaviestLevel}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The scene renderer on its own, in the window's GL context, drawing the heaviest level at medium
// (shadow casters, every pass) without presenting.
void BM_SceneDraw(benchmark::State& state) {
    WindowedGame& game = WindowedGame::get();
    game.play(kHeaviestLevel, GraphicsQualityLevel::Medium);
    static render::SceneRenderer scene(art::sceneMeshes());
    for (int i = 0; i < 3; ++i) scene.draw(game.engine(), 1280, 720);  // buffers at their size
    const long before = allocations.load();
    for (auto _ : state) scene.draw(game.engine(), 1280, 720);
    state.counters["allocs_per_draw"] =
        static_cast<double>(allocations.load() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    report(state);
}
BENCHMARK(BM_SceneDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The level bot driving each attempt, timed from its start at each quality: what a player's
// frames cost. The suite's smoke run takes a few levels; PARKADE_RENDER_SWEEP=all sweeps all
// 151 (by hand, about half an hour on two software threads; docs/rendering.md holds the table).
void BM_DrivingFrame(benchmark::State& state) {
    WindowedGame& game = WindowedGame::get();
    const int level = static_cast<int>(state.range(0));
    const auto quality = static_cast<GraphicsQualityLevel>(state.range(1));
    game.play(level, quality, true);
    CpuClock cpu;
    for (auto _ : state) {
        if (game.attemptOver()) {
            state.PauseTiming();
            cpu.pause();
            game.play(level, quality, true);
            cpu.resume();
            state.ResumeTiming();
        }
        game.frame();
    }
    report(state, &cpu);
    game.play(1, GraphicsQualityLevel::Low);  // the bot off for what runs next
}

// Levels 12 and 73 were among the slowest to drive at medium in the last full sweep.
std::vector<std::int64_t> sweptLevels() {
    const char* sweep = std::getenv("PARKADE_RENDER_SWEEP");
    if (!sweep || std::string(sweep) != "all") return {1, 12, 73};
    std::vector<std::int64_t> all;
    for (int level = 1; level <= kLevelCount; ++level) all.push_back(level);
    return all;
}
BENCHMARK(BM_DrivingFrame)
    ->ArgNames({"level", "quality"})
    ->ArgsProduct({sweptLevels(), {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

VehicleController* activeCar(Engine& e) {
    for (VehicleController* v : e.findAllByClass<VehicleController>())
        if (v->object().activeInHierarchy()) return v;
    return nullptr;
}

// Along the ground by a millimetre or more: the camera's height eases a little on every frame
// whatever physics does, which is no motion a player sees.
bool moved(Vec3 now, Vec3 was) {
    const glm::vec2 d(now.x - was.x, now.z - was.z);
    return glm::length(d) >= 1e-3f;
}

void BM_DrivingPictures(benchmark::State& state) {
    WindowedGame& game = WindowedGame::get();
    long pictures = 0, drawnMoves = 0, steppedMoves = 0;
    float last = kFrame;
    int sinceStart = 0;
    SceneObject* eye = nullptr;
    Vec3 drawnWas{0.f}, steppedWas{0.f};
    for (auto _ : state) {
        // Level 1's lane is 24 m: back to the start before the car reaches its end.
        if (!eye || sinceStart * kFrame > 2.5f) {
            state.PauseTiming();
            game.play(1, GraphicsQualityLevel::Low);
            if (VehicleController* car = activeCar(game.engine())) {
                car->autopilotEngaged = true;
                car->autopilot = {0.6f, 0.f, 0.f};
            }
            for (int i = 0; i < 30; ++i) game.frame();  // under way
            eye = game.engine().findObject("camera1");
            drawnWas = eye->drawnPosition();
            steppedWas = eye->position();
            sinceStart = 0;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        game.frame(std::clamp(last, 1e-3f, 0.1f));
        last = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
        ++pictures;
        ++sinceStart;
        drawnMoves += moved(eye->drawnPosition(), drawnWas) ? 1 : 0;
        steppedMoves += moved(eye->position(), steppedWas) ? 1 : 0;
        drawnWas = eye->drawnPosition();
        steppedWas = eye->position();
    }
    const double n = static_cast<double>(std::max(pictures, 1L));
    state.counters["drawn_moves"] = static_cast<double>(drawnMoves) / n;
    state.counters["stepped_moves"] = static_cast<double>(steppedMoves) / n;
    report(state);
}
BENCHMARK(BM_DrivingPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace parkade
