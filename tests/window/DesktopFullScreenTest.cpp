// F11's full screen on a bare X server (no window manager, as under Xvfb here): the X window
// itself must cover the display, not only SDL's idea of it, and come back to its place after.
// Run by CTest under xvfb-run with a 1600 x 900 screen.
// gtest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include "platform/window/DesktopFullScreen.h"

// clang-format off
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
// clang-format on

namespace parkade::window {
namespace {

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

class DesktopFullScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no X display: " << SDL_GetError();
        window_ = SDL_CreateWindow("full screen", 50, 60, 640, 360, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        settle();
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    // Where the X server has the window, whatever SDL believes.
    Geometry xGeometry() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        EXPECT_TRUE(SDL_GetWindowWMInfo(window_, &info));
        Display* d = info.info.x11.display;
        XSync(d, False);
        XWindowAttributes a{};
        XGetWindowAttributes(d, info.info.x11.window, &a);
        ::Window child = 0;
        int x = 0, y = 0;
        XTranslateCoordinates(d, info.info.x11.window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
        return {x, y, a.width, a.height};
    }
    void settle() {
        for (int i = 0; i < 20; ++i) {
            SDL_PumpEvents();
            SDL_Delay(10);
        }
    }

    SDL_Window* window_ = nullptr;
};

TEST_F(DesktopFullScreenTest, CoversTheDisplayWithoutAWindowManagerAndComesBack) {
    ASSERT_FALSE(DesktopFullScreen::windowManagerRuns(window_)) << "this test wants a bare server";
    SDL_Rect screen{};
    SDL_GetDisplayBounds(0, &screen);
    DesktopFullScreen full(window_);
    full.set(true);
    settle();
    const Geometry on = xGeometry();
    EXPECT_EQ(on.x, screen.x);
    EXPECT_EQ(on.y, screen.y);
    EXPECT_EQ(on.width, screen.w) << "the picture would be cropped to the old window";
    EXPECT_EQ(on.height, screen.h);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    EXPECT_EQ(w, screen.w) << "SDL draws for the size the window has";
    EXPECT_EQ(h, screen.h);
    int x = 0, y = 0;
    full.windowed(x, y, w, h);
    EXPECT_EQ(w, 640) << "the windowed size is kept while full screen";

    full.set(false);
    settle();
    const Geometry off = xGeometry();
    EXPECT_EQ(off.width, 640);
    EXPECT_EQ(off.height, 360);
    EXPECT_EQ(off.x, 50);
    EXPECT_EQ(off.y, 60);
}

}  // namespace
}  // namespace parkade::window
