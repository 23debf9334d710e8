// Memory over a long session: the whole game headless, winning through the level line-up again
// and again (every win pays, unlocks, sends its event, shows an interstitial and loads the next
// level). After a warm-up the heap must stop growing: the log, the analytics events and the ad
// stand-ins' records keep a bounded window in memory while their files keep everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PARKADE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PARKADE_SANITIZED 1
#endif
#endif
#ifdef PARKADE_SANITIZED
// The sanitiser runtimes export this; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#ifndef PARKADE_MEMORY_SOAK_RUNS
#define PARKADE_MEMORY_SOAK_RUNS 3
#endif

namespace parkade::test {
namespace {

// Bytes the program holds on the heap now (the sanitisers keep their own allocator).
std::size_t heapInUse() {
#ifdef PARKADE_SANITIZED
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// One run through the line-up from the first level: chosen in the level select, then every
// level won on touching its target until the win of the 149th goes back to the menu.
std::string lineUpRun() {
    std::string script =
        "set key UnlockLevel 0\ncall MenuManager.LoadLevel 0\nframes 2\n"
        "call CarSelection.SelectCarButton\nframes 2\nexpect scene 2\n";
    for (int level = 0; level < 149; ++level) script += "contact WinCollider\nseconds 5.5\n";
    return script + "expect scene 1\nexpect key UnlockLevel == 149\n";
}

TEST(MemorySoak, TheHeapStopsGrowingAfterAWarmUp) {
    TempDir dir("parkade-memory");
    CommandLine options;
    options.headless = true;
    options.dataDir = dir.path().string();
    Application app(options);
    app.start();
    std::ostringstream out;
    ScenarioRunner runner(app, "memory-soak", out);
    ASSERT_EQ(runner.run(parseScenario("seconds 3.1\nexpect scene 1\n", "start")), 0) << out.str();
    const auto run = parseScenario(lineUpRun(), "line-up");

    // Three runs of warm-up fill every window (the log's 1024 lines take about 450 a run, the
    // 256 events 149) and every cache; the later runs must add nothing that stays. Without the
    // windows the heap grew by about 25 KB a run here (and 110 KB a run in a windowed game).
    constexpr int kWarmUp = 3;
    std::vector<std::size_t> heap;
    for (int i = 0; i < kWarmUp + PARKADE_MEMORY_SOAK_RUNS; ++i) {
        ASSERT_EQ(runner.run(run), 0) << out.str();
        heap.push_back(heapInUse());
        std::printf("line-up run %d%s: %zu KB on the heap\n", i + 1,
                    i < kWarmUp ? " (warm-up)" : "", heap.back() / 1024);
    }
    const std::size_t warm = heap[kWarmUp - 1];
    const std::size_t highest = *std::max_element(heap.begin() + kWarmUp, heap.end());
    // A margin for the allocator's own bookkeeping and what a level happens to hold when the
    // run ends, below the growth of one run without the windows.
    constexpr std::size_t kMargin = 16 * 1024;
    EXPECT_LE(highest, warm + kMargin)
        << "the heap grew by " << (highest - warm) / 1024 << " KB over " << PARKADE_MEMORY_SOAK_RUNS
        << " runs after the warm-up";
}

}  // namespace
}  // namespace parkade::test
