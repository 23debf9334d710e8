#pragma once
#include "app/CommandLine.h"

namespace parkade {

// Runs the game without a window: a scenario script, or a fixed number of frames (the level bot
// drives with --autopilot). Returns the process exit code.
int runHeadlessGame(const CommandLine& options);

}  // namespace parkade
