#pragma once
#include <string>
#include <vector>

namespace parkade::window {

// What this machine offers to show a window on, read before SDL starts its video. SDL on its own
// falls back to a driver that renders to nothing, so a run without a display would look like a
// hang; and probing a compositor that cannot be there prints noise on the terminal.
struct DisplayFacts {
    std::string requested;  // SDL_VIDEODRIVER as the user set it; tried alone when not empty
    bool x11 = false;       // DISPLAY is set
    bool wayland = false;   // a compositor socket can be found
    bool drm = false;       // a DRM card node exists
    bool console = false;   // run from a Linux virtual console, where a DRM window is seen

    static DisplayFacts ofThisProcess();
    // The video drivers to try, in order; empty when nothing can show a window.
    std::vector<std::string> driversToTry() const;
};

}  // namespace parkade::window
