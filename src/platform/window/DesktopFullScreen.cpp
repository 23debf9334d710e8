/*
 * Switches the window in and out of full screen by one of two ways, chosen on entry. With a window
 * manager SDL is asked for desktop full screen; without one the window loses its border and is
 * stretched over its display. The choice is remembered in covering_, so leaving undoes the same
 * way that entering used.
 */
#include "platform/window/DesktopFullScreen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace parkade::window {

bool DesktopFullScreen::windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // If SDL cannot tell, a manager is assumed and the ordinary full-screen request is used.
    if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        // A running window manager names its check window on the root window.
        Display* display = info.info.x11.display;
        // True means look up only: if no client ever created this atom, no manager has announced
        // itself.
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None) return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                           XA_WINDOW, &type, &format, &count, &after, &data);
        const bool found = got == Success && type == XA_WINDOW && count == 1 && data;
        if (data) XFree(data);
        return found;
    }
#endif
    return true;
}

void DesktopFullScreen::windowed(int& x, int& y, int& width, int& height) const {
    if (on_) {
        x = x_;
        y = y_;
        width = width_;
        height = height_;
        return;
    }
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &width, &height);
}

void DesktopFullScreen::set(bool full) {
    if (full == on_) return;
    if (full) {
        // Must run while on_ is still false; afterwards windowed() would only hand back the saved
        // values.
        windowed(x_, y_, width_, height_);
        covering_ = !windowManagerRuns(window_);
        if (covering_) {
            SDL_Rect bounds{};
            // The display index is negative on failure, and max() then falls back to display 0.
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
            SDL_RaiseWindow(window_);
        } else {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        on_ = true;
        return;
    }
    on_ = false;
    if (covering_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, width_, height_);
        SDL_SetWindowPosition(window_, x_, y_);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    covering_ = false;
}

}  // namespace parkade::window
