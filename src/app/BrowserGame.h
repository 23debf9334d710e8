#pragma once
#include "app/CommandLine.h"

namespace parkade {

// Starts the game on the page's canvas and returns; the browser's animation frames run it from
// then on. The command line comes from the page's address (the page script maps it). Returns
// the exit code for a start that failed, else 0.
int runBrowserGame(const CommandLine& options);

}  // namespace parkade
