// One frame of the immediate-mode GUI with a file selector open on a directory of N files,
// headless; budget_percent is the share of the 16.7 ms a 60 Hz frame may take. The selector reads
// the directory only when its entries change and lays out only the rows in view, so the frame's
// cost is drawing what fits and recording every name for scripts; compare 100000 with 10;
// BM_DirectoryRead is the reading it no longer does on every pass, measured in the same run
// for the ratio. Compare with the empty frame (GUI open, nothing drawn) as well.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

#include "fileselector/FileSelector.h"
#include "platform/core/Engine.h"
#include "platform/files/FileSystem.h"
#include "platform/gui/ImmediateGui.h"
#include "support/TempDir.h"

namespace parkade {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

// A directory of `files` .mp3 files, made once per size for the whole run.
const test::TempDir& directoryOf(int files) {
    static std::map<int, std::unique_ptr<test::TempDir>> made;
    auto& dir = made[files];
    if (!dir) {
        dir = std::make_unique<test::TempDir>("parkade-guibench");
        for (int i = 0; i < files; ++i)
            test::writeBytes(*dir / ("track" + std::to_string(i) + ".mp3"), "");
    }
    return *dir;
}

struct GuiWorld {
    Engine engine;
    gui::ImmediateGui gui{engine};
    GuiWorld() {
        engine.addSystem(&gui);
        engine.platform().gui = &gui;
        engine.addScene(0, "Empty", [](Engine&) {});
        engine.loadScene(0);
        engine.applyPendingLoad();
    }
};

void timedFrames(benchmark::State& state, GuiWorld& world) {
    world.engine.runFrame(kFrame);  // the selector's start step
    Clock::duration timed{};
    long frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        world.engine.runFrame(kFrame);
        timed += Clock::now() - start;
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(timed).count();
    state.counters["budget_percent"] =
        frames > 0 ? 100.0 * seconds / static_cast<double>(frames) / kFrame : 0.0;
    state.counters["widgets"] = static_cast<double>(world.gui.lastPass().size());
}

void BM_EmptyGuiFrame(benchmark::State& state) {
    GuiWorld world;
    timedFrames(state, world);
}
BENCHMARK(BM_EmptyGuiFrame)->Unit(benchmark::kMicrosecond);

void BM_SelectorFrame(benchmark::State& state) {
    const auto& dir = directoryOf(static_cast<int>(state.range(0)));
    GuiWorld world;
    FileSelector::GetFile(
        world.engine, dir.path().string(), [](FileSelector::Status, const std::string&) {}, ".mp3");
    timedFrames(state, world);
}
BENCHMARK(BM_SelectorFrame)->Arg(10)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What one pass cost before: listing the subdirectories and the matching files of the directory.
void BM_DirectoryRead(benchmark::State& state) {
    const std::string dir = directoryOf(static_cast<int>(state.range(0))).path().string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(files::subdirectories(dir));
        benchmark::DoNotOptimize(files::filesMatching(dir, "*.mp3"));
    }
}
BENCHMARK(BM_DirectoryRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace parkade
