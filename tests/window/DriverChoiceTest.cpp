/*
 * Checks the choice of video drivers by table: each row's display facts must give exactly its
 * list.
 */
#include <gtest/gtest.h>

#include "platform/window/DisplayFacts.h"

namespace parkade::window {
namespace {

struct DisplayCase {
    const char* what;
    DisplayFacts facts;
    std::vector<std::string> drivers;
};

TEST(DisplayFacts, TriesOnlyDriversThatCanShowAWindow) {
    // The facts run: explicit choice, X server, compositor, card, local console. KMSDRM needs the
    // last two, so true, false gives no driver.
    const DisplayCase cases[] = {
        {"nothing at all: no driver, so the game says so instead of drawing to nothing",
         {"", false, false, false, false},
         {}},
        {"an X server", {"", true, false, false, false}, {"x11"}},
        {"X and a compositor: X first, as SDL would",
         {"", true, true, false, false},
         {"x11", "wayland"}},
        {"a bare console", {"", false, false, true, true}, {"KMSDRM"}},
        {"a card seen from a remote shell: nobody there would see the window",
         {"", false, false, true, false},
         {}},
        {"an explicit choice is the only one tried",
         {"offscreen", true, true, true, true},
         {"offscreen"}},
    };
    // Vector equality covers order too, so wayland before x11 would fail.
    for (const DisplayCase& c : cases) EXPECT_EQ(c.facts.driversToTry(), c.drivers) << c.what;
}

}  // namespace
}  // namespace parkade::window
