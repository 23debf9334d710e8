/*
 * Checks the worker thread that runs service tasks and the schedule that runs actions by frame
 * number. The worker tests hand in tasks, wait with awaitIdle() or stop(), and then look at what
 * ran or what was thrown. The schedule is tested on its own, on the test's thread, with a list
 * that grows as actions run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "Recorder.h"
#include "platform/services/FrameSchedule.h"
#include "platform/services/ServiceWorker.h"

namespace parkade::services {
namespace {

using ::testing::ElementsAre;

TEST(ServiceWorker, RunsTasksInOrderOnItsOwnThreadAndAwaitIdleWaitsForAll) {
    testing::Recorder recorder;
    ServiceWorker worker;
    for (int i = 0; i < 5; ++i)
        worker.run([&recorder, i] {
            // Slows the tasks so that awaitIdle() is normally called while some are still queued.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            recorder.add(std::to_string(i));
        });
    worker.awaitIdle();
    EXPECT_THAT(recorder.take(), ElementsAre("0", "1", "2", "3", "4"));
    EXPECT_EQ(recorder.onMainThread(), 0);
}

TEST(ServiceWorker, TaskHandedInByATaskIsWaitedForToo) {
    testing::Recorder recorder;
    ServiceWorker worker;
    // The inner task is queued only while the outer one runs, so awaitIdle() has to count it as
    // well.
    worker.run([&] { worker.run([&] { recorder.add("inner"); }); });
    worker.awaitIdle();
    EXPECT_THAT(recorder.take(), ElementsAre("inner"));
}

TEST(ServiceWorker, FirstTaskFailureIsRethrownOnceByAwaitIdle) {
    ServiceWorker worker;
    std::atomic<int> ran{0};
    worker.run([] { throw std::runtime_error("first"); });
    // This second failure is discarded: only the first is kept for awaitIdle().
    worker.run([] { throw std::logic_error("second"); });
    worker.run([&] { ++ran; });
    try {
        worker.awaitIdle();
        FAIL() << "expected the task's exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    EXPECT_EQ(ran.load(), 1) << "a failing task does not stop the worker";
    EXPECT_NO_THROW(worker.awaitIdle());
}

TEST(ServiceWorker, AwaitIdleFromItsOwnTaskRefusesInsteadOfDeadlocking) {
    ServiceWorker worker;
    worker.run([&] { worker.awaitIdle(); });
    // The exception seen here was thrown inside the task, where awaitIdle() refused, and was
    // passed on as that task's failure.
    EXPECT_THROW(worker.awaitIdle(), std::logic_error);
}

TEST(ServiceWorker, StopDropsQueuedTasksAndFinishesTheRunningOne) {
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    std::atomic<int> finished{0};
    std::atomic<int> dropped{0};
    {
        ServiceWorker worker;
        worker.run([&] {
            started = true;
            while (!release) std::this_thread::yield();
            ++finished;
        });
        // These queue up behind the spinning task and would raise dropped if stop() let them run.
        for (int i = 0; i < 100; ++i) worker.run([&] { ++dropped; });
        while (!started) std::this_thread::yield();
        // Another thread has to release the task, because this one goes on into stop() while the
        // task still spins. The pause gives stop() time to begin first; otherwise the queued tasks
        // could start running.
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            release = true;
        });
        worker.stop();
        releaser.join();
        worker.run([&] { ++dropped; });
        worker.awaitIdle();  // returns at once once stopped
    }
    EXPECT_EQ(finished.load(), 1);
    EXPECT_EQ(dropped.load(), 0);
}

TEST(FrameSchedule, RunsDueActionsInFrameThenSchedulingOrder) {
    FrameSchedule schedule;
    std::vector<std::string> ran;
    schedule.at(3, [&] { ran.push_back("3a"); });
    schedule.at(1, [&] { ran.push_back("1"); });
    schedule.at(3, [&] {
        ran.push_back("3b");
        schedule.at(3, [&] { ran.push_back("3c, scheduled while running"); });
        schedule.at(4, [&] { ran.push_back("4"); });
    });
    schedule.runUntil(2);
    EXPECT_THAT(ran, ElementsAre("1"));
    schedule.runUntil(3);
    EXPECT_THAT(ran, ElementsAre("1", "3a", "3b", "3c, scheduled while running"));
    schedule.runUntil(1);
    EXPECT_EQ(schedule.lastRun(), 3u) << "frames never go back";
    EXPECT_EQ(schedule.pending(), 1u);
    // Frame 2 has already passed, so this runs at the next runUntil(), still ahead of frame 4's
    // action because the order is by frame.
    schedule.at(2, [&] { ran.push_back("late 2"); });
    schedule.runUntil(4);
    EXPECT_EQ(ran.back(), "4");
    EXPECT_EQ(ran[ran.size() - 2], "late 2");
}

}  // namespace
}  // namespace parkade::services
