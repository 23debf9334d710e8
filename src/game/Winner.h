#pragma once
#include "platform/core/Sequence.h"

namespace parkade {

class GameController;

// The win sequence, started by the controller on the first frame of the win state: pays the
// prize, unlocks the next level and moves on. Ends early, silently, if the scene is unloaded.
Sequence Winner(GameController& controller);

}  // namespace parkade
