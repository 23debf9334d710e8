// The saved state reaches the disk on every scene load, within a quarter second of a change that
// matters, and at most every 2 s of real time for keys written nearly every frame.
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
    StoreFlusher flusher{engine, store, {"angle"}};
};

TEST_F(StoreFlusherTest, BackgroundKeysAloneFlushAtMostEveryTwoSecondsOfRealTime) {
    store.setFloat("angle", 1.f);
    EXPECT_EQ(framesUntilClean(1000), 120) << "2 s after the last flush (the scene load at 0 s)";

    store.setFloat("angle", 2.f);
    EXPECT_EQ(framesUntilClean(1000), 120) << "again 2 s after that flush, not at once";

    // Real time, not game time: a frozen game still saves.
    engine.setTimeScale(kFrozenScale);
    engine.runFrame(kFrame);
    store.setFloat("angle", 3.f);
    EXPECT_EQ(framesUntilClean(1000), 119);
    EXPECT_EQ(SavedState(dir / "save.db", {}).getFloat("angle"), 3.f);
}

TEST_F(StoreFlusherTest, ChangesThatMatterFlushWithinAQuarterSecond) {
    for (int i = 0; i < 60; ++i) engine.runFrame(kFrame);
    store.setInt("cash", 1);
    EXPECT_EQ(framesUntilClean(10), 1) << "long after the last flush: at the end of this frame";

    // A run of changes (a purchase right after a win) is written a quarter second apart, with
    // the background keys that wait beside them.
    store.setInt("cash", 2);
    store.setFloat("angle", 4.f);
    EXPECT_EQ(framesUntilClean(1000), 15);
    const SavedState reopened(dir / "save.db", {});
    EXPECT_EQ(reopened.getInt("cash"), 2);
    EXPECT_EQ(reopened.getFloat("angle"), 4.f);
}

TEST_F(StoreFlusherTest, NothingDirtyMeansNoFlushAndNoWait) {
    for (int i = 0; i < 300; ++i) engine.runFrame(kFrame);  // 5 s with nothing to write
    store.setFloat("angle", 1.f);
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
    store.setFloat("angle", 6.f);
    EXPECT_EQ(framesUntilClean(1000), 119) << "the load counts as the last flush";
}

}  // namespace
}  // namespace parkade::test
