// A remembered window made to fit the displays of this run.
#include <gtest/gtest.h>

#include "platform/window/WindowPlacement.h"

namespace parkade::window {
namespace {

using Rect = WindowPlacement::Rect;

// A row of the table: a saved placement, the displays to fit it to and the rectangle expected
// back. It holds no full-screen flag, since the test compares that with the saved one.
struct Case {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    WindowPlacement saved;
    std::vector<Rect> displays;
    int x, y, width, height;
};

const std::vector<Rect> kOne{{0, 0, 1920, 1080}};
const std::vector<Rect> kTwo{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

class WindowPlacementTest : public ::testing::TestWithParam<Case> {};

TEST_P(WindowPlacementTest, FitsTheDisplaysThereAreNow) {
    const Case& c = GetParam();
    const auto p = WindowPlacement::fitted(c.saved, c.displays, 160);
    // Stops here on an empty result, as the lines below dereference it.
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->x, c.x);
    EXPECT_EQ(p->y, c.y);
    EXPECT_EQ(p->width, c.width);
    EXPECT_EQ(p->height, c.height);
    EXPECT_EQ(p->fullScreen, c.saved.fullScreen);
}

// On 1920 x 1080 the unplugged and above-screen windows end up centred, (1920 - 800) / 2 = 560
// across, while the one off the edge moves just far enough, 1920 - 800 = 1120.
INSTANTIATE_TEST_SUITE_P(
    Placements, WindowPlacementTest,
    ::testing::Values(
        Case{"KeptAsItWas", {100, 80, 800, 450, false}, kOne, 100, 80, 800, 450},
        Case{"FullScreenKept", {100, 80, 800, 450, true}, kOne, 100, 80, 800, 450},
        Case{"OnTheSecondDisplay", {2000, 100, 800, 600, false}, kTwo, 2000, 100, 800, 600},
        Case{"SecondDisplayUnplugged", {2000, 100, 800, 600, false}, kOne, 560, 240, 800, 600},
        Case{
            "HangingOffTheEdgeIsPulledIn", {1500, 900, 800, 450, false}, kOne, 1120, 630, 800, 450},
        Case{"LargerThanTheDisplayShrinks", {0, 0, 3000, 2000, false}, kOne, 0, 0, 1920, 1080},
        Case{"AboveTheScreenComesDown", {300, -500, 800, 450, false}, kOne, 560, 315, 800, 450}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacementFit, NothingToFitWithoutDisplaysOrForATinySize) {
    EXPECT_FALSE(WindowPlacement::fitted({0, 0, 800, 450, false}, {}, 160));
    // One short side is enough: 100 is under 160, though 450 is not.
    EXPECT_FALSE(WindowPlacement::fitted({0, 0, 100, 450, false}, kOne, 160));
}

}  // namespace
}  // namespace parkade::window
