#include "app/ScriptedInput.h"

#include "platform/core/Engine.h"

namespace parkade {

void ScriptedInput::pointerDown(bool down) {
    if (down == state_.pointerDown) return;
    state_.pointerDown = down;
    (down ? state_.pointerPressed : state_.pointerReleased) = true;
}

void ScriptedInput::readInput() {
    Input& live = engine_.input();
    // On-screen controls are written by their widgets during the frame, not by the script.
    const VehicleControls onScreen = live.onScreen;
    const glm::vec2 canvas = live.canvas;  // the window's shape, when there is one
    live = state_;
    live.onScreen = onScreen;
    live.canvas = canvas;
    state_.pointerPressed = state_.pointerReleased = false;
}

}  // namespace parkade
