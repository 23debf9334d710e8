#pragma once
#include <string>

#include "app/CommandLine.h"

namespace parkade {

// Runs the game in a desktop window until it is closed, the game quits, or --frames frames have
// run (then --screenshot, if given, is written). Returns the process exit code.
int runWindowedGame(const CommandLine& options);

// The one line a player gets when the window cannot open here: the two ways to play anyway.
std::string noDisplayMessage(const std::string& program, const std::string& why);

}  // namespace parkade
