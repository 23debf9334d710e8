// Saved-state reads and writes are map operations, so they should cost about what a plain map
// costs (target: within 3x of the map below, measured in the same run); a flush of the keys a
// typical frame dirties should stay under 2 ms median on a real SQLite file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/store/SavedState.h"
#include "support/TempDir.h"

namespace parkade {
namespace {

void BM_MapIntWriteRead(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    int value = 0;
    for (auto _ : state) {
        map["xangle"] = ++value;
        benchmark::DoNotOptimize(map.find("xangle")->second);
    }
}
BENCHMARK(BM_MapIntWriteRead);

void BM_SavedStateIntWriteRead(benchmark::State& state) {
    SavedState store;  // in memory: the same map work without a file behind it
    int value = 0;
    for (auto _ : state) {
        store.setInt("xangle", ++value);
        benchmark::DoNotOptimize(store.getInt("xangle"));
    }
}
BENCHMARK(BM_SavedStateIntWriteRead);

using test::TempDir;

void BM_FlushTwentyDirtyKeys(benchmark::State& state) {
    TempDir dir;
    SavedState store(dir.path() / "save.db",
                     [&](const std::string& line) { state.SkipWithError(line.c_str()); });
    // A played-in save: a few hundred keys, of which a flush rewrites twenty.
    for (int i = 0; i < 300; ++i) store.setInt("level" + std::to_string(i), i);
    store.flush();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < 10; ++i) store.setInt("level" + std::to_string(i), round);
        for (int i = 0; i < 5; ++i) store.setFloat("angle" + std::to_string(i), round * 0.5f);
        for (int i = 0; i < 5; ++i)
            store.setString("name" + std::to_string(i), "car " + std::to_string(round));
        state.ResumeTiming();
        if (!store.flush()) break;
    }
}
// Wall time: the flush waits for the disk, which CPU time would not show.
BENCHMARK(BM_FlushTwentyDirtyKeys)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace
}  // namespace parkade
