#pragma once

struct SDL_Window;

namespace parkade::window {

// F11's full screen: the desktop's, at the display's own mode. A window manager does it when
// asked; on a bare X server nobody would, and the window stayed at its size while the game drew
// for the whole screen, so there the window itself is moved and sized to cover its display.
class DesktopFullScreen {
public:
    explicit DesktopFullScreen(SDL_Window* window) : window_(window) {}

    bool on() const { return on_; }
    void set(bool full);
    // The window's place and size out of full screen (as it is now, when not full screen).
    void windowed(int& x, int& y, int& width, int& height) const;

    // Whether something on this display answers a full-screen request: an X window manager, or
    // any other system (Wayland, a browser), which does it itself.
    static bool windowManagerRuns(SDL_Window* window);

private:
    SDL_Window* window_;
    bool on_ = false;
    bool covering_ = false;  // full screen by covering the display ourselves
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

}  // namespace parkade::window
