/*
 * Starts SDL's video with no choice of driver, turning failure into NoDisplay.
 */
#include <SDL.h>

#include "platform/window/SdlVideo.h"

namespace parkade::window {

void startSdlVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw NoDisplay(std::string("SDL in the browser: ") + SDL_GetError());
}

}  // namespace parkade::window
