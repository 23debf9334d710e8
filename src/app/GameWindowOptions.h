#pragma once
#include "platform/window/GameWindow.h"

namespace parkade {

class Application;

// The window as the game opens it: the game's meshes and icons handed to the renderer, the ad
// stand-ins to the overlay, the default size.
window::GameWindow::Options gameWindowOptions(Application& app);

}  // namespace parkade
