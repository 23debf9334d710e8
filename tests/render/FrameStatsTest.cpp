#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/FrameStats.h"

namespace parkade::render {
namespace {

TEST(FrameStats, PublishesEachHalfSecondWithTheWorstFrame) {
    FrameStats s;
    for (int i = 0; i < 29; ++i) s.add(1.f / 60.f);
    EXPECT_EQ(s.figures().framesPerSecond, 0.f) << "nothing before the first half second";
    s.add(0.05f);  // one hitch among steady frames
    const FrameStats::Figures f = s.figures();
    const float time = 29.f / 60.f + 0.05f;
    EXPECT_NEAR(f.framesPerSecond, 30.f / time, 1e-3f);
    EXPECT_NEAR(f.meanMs, time * 1000.f / 30.f, 1e-3f);
    EXPECT_NEAR(f.worstMs, 50.f, 1e-3f);
    // The next period starts afresh: the hitch does not stay the worst for ever.
    for (int i = 0; i < 30; ++i) s.add(1.f / 60.f);
    EXPECT_NEAR(s.figures().worstMs, 1000.f / 60.f, 1e-3f);
    EXPECT_NEAR(s.figures().framesPerSecond, 60.f, 1e-2f);
}

TEST(FrameStats, IgnoresTimesThatCannotBe) {
    FrameStats s;
    s.add(-1.f);
    s.add(std::nanf(""));
    for (int i = 0; i < 10; ++i) s.add(0.05f);
    EXPECT_NEAR(s.figures().framesPerSecond, 20.f, 1e-3f);
}

}  // namespace
}  // namespace parkade::render
