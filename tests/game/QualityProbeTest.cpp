// The first run's quality from its frame times: Medium measured first, one step up or down.
#include <gtest/gtest.h>

#include <vector>

#include "game/QualityProbe.h"

namespace parkade {
namespace {

using Q = GraphicsQualityLevel;

// Frame times drawn at one level: `count` frames of `seconds`, `slowCount` of them (spread
// evenly) taking `slow` instead.
struct Frames {
    float seconds;
    int count;
    float slow = 0.f;
    int slowCount = 0;
};

// Draws the frames until they run out or the probe moves to another level (or is done), as a
// window would: the rest of them belong to a level no longer drawn.
void draw(QualityProbe& probe, const Frames& f) {
    const Q at = probe.measuring();
    for (int i = 0; i < f.count && probe.measuring() == at && !probe.done(); ++i) {
        const bool slow = f.slowCount > 0 && i % (f.count / f.slowCount) == 0;
        probe.addFrame(slow ? f.slow : f.seconds);
    }
}

constexpr float k60 = 1.f / 60.f;
constexpr float k30 = 1.f / 30.f;

TEST(QualityProbe, ChoosesFromMediumThenOneStep) {
    const struct {
        const char* what;
        std::vector<Frames> levels;  // Medium's frames, then High's
        Q chosen;
        int fps;
    } cases[] = {
        {"both hold 60", {{k60, 200}, {k60, 200}}, Q::High, 60},
        {"a fast machine without vsync", {{1.f / 240, 800}, {1.f / 144, 400}}, Q::High, 144},
        {"medium holds, high does not", {{k60, 200}, {1.f / 45, 200}}, Q::Medium, 60},
        {"medium does not hold", {{k30, 200}}, Q::Low, 30},
        {"just under 60 at medium", {{1.f / 55, 200}}, Q::Low, 55},
        {"jitter around 60 still holds", {{1.f / 58, 200}, {1.f / 58, 200}}, Q::High, 58},
        // A few stalls (a window dragged, a file read) do not condemn a level...
        {"rare stalls", {{k60, 200, 0.5f, 5}, {k60, 200, 0.5f, 5}}, Q::High, 60},
        // ...but frequent slow frames do, though most are fast.
        {"one frame in five slow at high", {{k60, 200}, {k60, 200, k30, 40}}, Q::Medium, 60},
    };
    for (const auto& c : cases) {
        QualityProbe probe;
        for (const Frames& f : c.levels) draw(probe, f);
        ASSERT_TRUE(probe.done()) << c.what;
        EXPECT_EQ(probe.chosen(), c.chosen) << c.what;
        EXPECT_EQ(probe.measuring(), c.chosen) << c.what << ": drawn at the choice from now on";
        EXPECT_EQ(probe.measuredFps(), c.fps) << c.what;
    }
}

TEST(QualityProbe, LeavesOutTheFirstFramesOfEachLevel) {
    // Shader compiles make the first frames at Medium slow, and again after the step up: those
    // frames do not count against either level.
    QualityProbe probe;
    draw(probe, {0.25f, 2});
    draw(probe, {k60, 200});
    ASSERT_EQ(probe.measuring(), Q::High) << "medium held once its shaders were built";
    draw(probe, {0.2f, 3});
    draw(probe, {k60, 200});
    ASSERT_TRUE(probe.done());
    EXPECT_EQ(probe.chosen(), Q::High);
    EXPECT_EQ(probe.measuredFps(), 60);
}

TEST(QualityProbe, MeasuresSecondsNotJustFrames) {
    // A fast machine still measures about two seconds, not a blink of 30 frames.
    QualityProbe probe;
    draw(probe, {1.f / 1000, 1500});
    EXPECT_EQ(probe.measuring(), Q::Medium) << "one second measured: not yet enough";
    draw(probe, {1.f / 1000, 1100});
    EXPECT_EQ(probe.measuring(), Q::High);
}

TEST(QualityProbe, IgnoresTimelessFramesAndFramesOnceDone) {
    QualityProbe probe;
    draw(probe, {0.f, 50});
    draw(probe, {-1.f, 50});
    EXPECT_EQ(probe.measuring(), Q::Medium);
    EXPECT_FALSE(probe.done()) << "no time passed: nothing measured";
    draw(probe, {k30, 200});
    ASSERT_TRUE(probe.done());
    for (int i = 0; i < 2000; ++i) probe.addFrame(1.f / 500);
    EXPECT_EQ(probe.chosen(), Q::Low);
    EXPECT_EQ(probe.measuredFps(), 30);
}

}  // namespace
}  // namespace parkade
