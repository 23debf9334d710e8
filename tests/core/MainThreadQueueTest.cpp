// Worker threads hand work to the frame loop through the main-thread queue; only drain runs it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

namespace parkade {
namespace {

TEST(MainThreadQueueTest, TasksFromManyThreadsRunExactlyOnceOnTheDrainingThread) {
    constexpr int kThreads = 8;
    constexpr int kTasksEach = 2000;
    MainThreadQueue queue;
    // Touched by tasks only, so only by the draining thread: no lock on purpose (TSan checks it).
    std::vector<int> runs(kThreads * kTasksEach, 0);
    int offThread = 0;
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<int> finished{0};

    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kTasksEach; ++i)
                queue.post([&runs, &offThread, main, slot = t * kTasksEach + i] {
                    ++runs[static_cast<std::size_t>(slot)];
                    if (std::this_thread::get_id() != main) ++offThread;
                });
            finished.fetch_add(1);
        });
    // Drain while the workers are still posting, as the frame loop would.
    std::size_t drained = 0;
    while (finished.load() < kThreads) drained += queue.drain();
    for (auto& w : workers) w.join();
    drained += queue.drain();

    EXPECT_EQ(drained, runs.size());
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(offThread, 0);
    for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i], 1) << "task " << i;
}

TEST(MainThreadQueueTest, TaskPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int second = 0;
    queue.post([&] { queue.post([&] { ++second; }); });
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(second, 1);
}

TEST(LogThreadsTest, LinesFromManyThreadsAreAllKept) {
    constexpr int kThreads = 6;
    constexpr int kLines = 170;  // all within the lines the log keeps in memory
    static_assert(kThreads * kLines <= Log::kKeptLines);
    Log log;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&log, t] {
            for (int i = 0; i < kLines; ++i) log.info("worker " + std::to_string(t));
        });
    for (int i = 0; i < 50; ++i) log.markWindow();  // the main loop marks while they write
    for (auto& w : writers) w.join();
    EXPECT_EQ(log.all().size(), static_cast<std::size_t>(kThreads * kLines));
}

}  // namespace
}  // namespace parkade
