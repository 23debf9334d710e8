#pragma once
#include "platform/core/EngineSystem.h"

namespace parkade {

class Engine;

// Nobody is watching once the window loses the focus or is minimised (or the page is hidden):
// a level in play is paused as its pause button does, with its own pause screen, and the game
// goes quiet. Coming back unmutes it and leaves the level paused for the player to resume.
class AwayPause : public EngineSystem {
public:
    explicit AwayPause(Engine& engine) : engine_(engine) {}
    void readInput() override;

    // Presses the level's pause button when a level is being played and it can be pressed;
    // anywhere else (menus, a won or lost level, the second-chance offer) nothing happens.
    static void pauseLevel(Engine& engine);

private:
    Engine& engine_;
    bool wasAway_ = false;
};

}  // namespace parkade
