/*
 * Picks one way to run the game from the parsed command line and returns that mode's result as the
 * process exit code.
 */
#include <iostream>

#include "app/Application.h"
#include "app/BrowserGame.h"
#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "app/WindowedGame.h"

int main(int argc, char** argv) {
    using namespace parkade;
    const CommandLineResult parsed = parseCommandLine(argc, argv);
    // No options means parsing already settled the run: exit code 0 prints to standard output,
    // anything else to standard error.
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
        return parsed.exitCode;
    }
    try {
        const CommandLine& options = *parsed.options;
#ifdef __EMSCRIPTEN__
        if (!options.headless) return runBrowserGame(options);
#endif
        return options.headless ? runHeadlessGame(options) : runWindowedGame(options);
    } catch (const Application::StartError& e) {
        std::cerr << "parkade: " << e.what() << "\n";
        return 2;
    }
}
