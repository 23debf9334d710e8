#pragma once
#include "platform/core/Sequence.h"

namespace parkade {

class GameController;

// The lose sequence, started by the controller on the first frame of the lose state: shows the
// lose panel over frozen time and makes the second chance available again.
Sequence Loose(GameController& controller);

}  // namespace parkade
