// The window's first-run quality in the saved state: the level measured is saved as it goes, the
// choice and its frame rate stay; a player's choice, before or during, is never overwritten.
#include <gtest/gtest.h>

#include "app/FirstRunQuality.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Renderer.h"
#include "platform/store/SavedState.h"

namespace parkade {
namespace {

// A clock that moves on by `step` seconds at each reading.
struct SteppedClock {
    double t = 0.0;
    double step = 1.0 / 60.0;
    FirstRunQuality::Clock clock() {
        return [this] { return t += step; };
    }
};

void frames(FirstRunQuality& q, int n) {
    for (int i = 0; i < n; ++i) q.frameEnded();
}

TEST(FirstRunQuality, MeasuresOnlyWithoutAQualityOrAfterAnUnfinishedMeasurement) {
    SavedState store;
    EXPECT_TRUE(FirstRunQuality::wanted(store)) << "first run";
    store.setInt(kGraphicsQualityKey, 0);
    EXPECT_FALSE(FirstRunQuality::wanted(store)) << "a quality from an earlier version";
    store.setInt(keys::GraphicsQualityAuto, 0);
    EXPECT_TRUE(FirstRunQuality::wanted(store)) << "the window closed while measuring";
    store.setInt(keys::GraphicsQualityAuto, 45);
    EXPECT_FALSE(FirstRunQuality::wanted(store)) << "chosen by a measurement";
    store.setInt(keys::GraphicsQualityAuto, -1);
    EXPECT_FALSE(FirstRunQuality::wanted(store)) << "chosen by the player";
}

TEST(FirstRunQuality, SavesTheLevelMeasuredThenTheChoice) {
    SavedState store;
    SteppedClock clock;
    FirstRunQuality quality(store, clock.clock());
    EXPECT_EQ(store.getInt(kGraphicsQualityKey), 1) << "medium from the first frame";
    EXPECT_EQ(store.getInt(keys::GraphicsQualityAuto), 0);
    frames(quality, 200);
    EXPECT_EQ(store.getInt(kGraphicsQualityKey), 2) << "medium held: high measured";
    clock.step = 1.0 / 40.0;
    frames(quality, 400);
    EXPECT_FALSE(quality.measuring());
    EXPECT_EQ(store.getInt(kGraphicsQualityKey), 1) << "high did not hold";
    EXPECT_EQ(store.getInt(keys::GraphicsQualityAuto), 60);
    EXPECT_FALSE(FirstRunQuality::wanted(store)) << "the next run keeps it";
}

TEST(FirstRunQuality, ThePlayersChoiceDuringTheMeasurementWins) {
    // However the player's pick arrives (the settings button marks the key -1; a pick that
    // lands on another level changes the quality), nothing is written after it.
    for (const bool marked : {true, false}) {
        SavedState store;
        SteppedClock clock{.step = 1.0 / 20.0};
        FirstRunQuality quality(store, clock.clock());
        frames(quality, 5);
        store.setInt(kGraphicsQualityKey, 2);
        if (marked) store.setInt(keys::GraphicsQualityAuto, -1);
        frames(quality, 400);
        EXPECT_FALSE(quality.measuring()) << marked;
        EXPECT_EQ(store.getInt(kGraphicsQualityKey), 2) << marked;
        EXPECT_EQ(store.getInt(keys::GraphicsQualityAuto), -1) << marked;
        EXPECT_FALSE(FirstRunQuality::wanted(store)) << marked;
    }
}

}  // namespace
}  // namespace parkade
