#pragma once
#include "app/CommandLine.h"

namespace parkade {

// Runs the game in a desktop window until it is closed, the game quits, or --frames frames have
// run (then --screenshot, if given, is written). Returns the process exit code.
int runWindowedGame(const CommandLine& options);

}  // namespace parkade
