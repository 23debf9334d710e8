/*
 * Tries the candidate video drivers in order, stops at the first that starts, and otherwise throws
 * NoDisplay with the last error.
 */
#include "platform/window/SdlVideo.h"

#include <SDL.h>

#include "platform/window/DisplayFacts.h"

namespace parkade::window {

void startSdlVideo() {
    const DisplayFacts facts = DisplayFacts::ofThisProcess();
    // Stays the message when there is no driver to try.
    std::string last = "no X11 DISPLAY, no wayland socket, no DRM card on this console";
    for (const std::string& driver : facts.driversToTry()) {
        if (facts.requested.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
        last = driver + ": " + SDL_GetError();
    }
    throw NoDisplay(facts.requested.empty() ? last : "SDL_VIDEODRIVER=" + last);
}

}  // namespace parkade::window
