// The saved state reaches the disk on every scene load and at most every 2 s of real time.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"
#include "platform/store/StoreFlusher.h"
#include "support/TempDir.h"

namespace parkade::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class StoreFlusherTest : public ::testing::Test {
protected:
    StoreFlusherTest() {
        engine.platform().store = &store;
        engine.addSystem(&flusher);
        engine.addScene(0, "First", [](Engine& e) { e.createObject("first"); });
        engine.addScene(1, "Second", [](Engine& e) { e.createObject("second"); });
        engine.loadScene(0);
        engine.applyPendingLoad();
    }
    // Frames until the store is clean, at most `limit`; returns how many ran.
    int framesUntilClean(int limit) {
        for (int i = 1; i <= limit; ++i) {
            engine.runFrame(kFrame);
            if (store.dirtyCount() == 0) return i;
        }
        return -1;
    }

    TempDir dir;
    SavedState store{dir / "save.db", {}};
    Engine engine;
    StoreFlusher flusher{engine, store};
};

TEST_F(StoreFlusherTest, FlushesAtMostEveryTwoSecondsOfRealTime) {
    store.setInt("cash", 1);
    EXPECT_EQ(framesUntilClean(1000), 120) << "2 s after the last flush (the scene load at 0 s)";

    store.setInt("cash", 2);
    EXPECT_EQ(framesUntilClean(1000), 120) << "again 2 s after that flush, not at once";

    // Real time, not game time: a frozen game still saves.
    engine.setTimeScale(kFrozenScale);
    engine.runFrame(kFrame);
    store.setInt("cash", 3);
    EXPECT_EQ(framesUntilClean(1000), 119);
    EXPECT_EQ(SavedState(dir / "save.db", {}).getInt("cash"), 3);
}

TEST_F(StoreFlusherTest, NothingDirtyMeansNoFlushAndNoWait) {
    for (int i = 0; i < 300; ++i) engine.runFrame(kFrame);  // 5 s with nothing to write
    store.setInt("cash", 1);
    EXPECT_EQ(framesUntilClean(10), 1) << "the interval counts from the last flush";
}

TEST_F(StoreFlusherTest, SceneUnloadFlushesAtOnce) {
    engine.runFrame(kFrame);
    store.setInt("LevelNbr", 5);
    engine.loadScene(1);
    engine.runFrame(kFrame);
    EXPECT_EQ(store.dirtyCount(), 0u);
    EXPECT_EQ(SavedState(dir / "save.db", {}).getInt("LevelNbr"), 5);

    // The load ran at the start of the frame, before its time advanced: 2 s from there.
    store.setInt("LevelNbr", 6);
    EXPECT_EQ(framesUntilClean(1000), 119) << "the load counts as the last flush";
}

}  // namespace
}  // namespace parkade::test
