/*
 * Plays the game without a window, either by running a scenario script or by stepping a number of
 * frames and printing what happens. A script is loaded before the application is built, so one
 * that can't be loaded ends the run with code 2 before the game starts.
 */
#include "app/HeadlessGame.h"

#include <cstdio>
#include <iostream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "gamestate/SavedKeys.h"
#include "scenes/SceneCatalog.h"

namespace parkade {

namespace {

// Runs the game at 60 frames a second of game clock and tells what a player would see: which
// scene is up, and each level won or lost.
void playHeadless(Application& app, long frames) {
    Engine& e = app.engine();
    const Registry& flags = e.registry();
    // A flag that can't be read counts as not raised.
    auto raised = [&](const char* flag) { return flags.readFlag(flag).value_or(false); };
    std::uint64_t loads = 0;
    bool won = false, lost = false;
    auto say = [&](const std::string& what) {
        std::printf("%7.2f s  %s\n", e.time().realTime, what.c_str());
    };
    for (long i = 0; i < frames && !e.quitRequested(); ++i) {
        app.runFrame(1.0f / 60.0f);
        if (e.sceneLoads() != loads) {
            loads = e.sceneLoads();
            // The saved level number counts from 0, so a stored 4 is printed as "level 5".
            const int level = app.store().getInt(keys::LevelNbr) + 1;
            say(e.sceneIndex() == kLevelScene ? "level " + std::to_string(level) : e.sceneName());
        }
        // The flags stay comparable with the previous frame's values, so a win or loss is printed
        // when its flag rises and not again while it stays up.
        const bool winNow = raised("GameController.IsWin"),
                   loseNow = raised("GameController.IsLose");
        if (winNow && !won)
            say("parked: level won, cash " + std::to_string(app.store().getInt(keys::reward)));
        if (loseNow && !lost) say("crashed: level lost");
        won = winNow;
        lost = loseNow;
    }
    say("stopped after " + std::to_string(frames) + " frames");
}

}  // namespace

int runHeadlessGame(const CommandLine& options) {
    std::vector<ScenarioLine> script;
    if (!options.script.empty() && !loadScenarioOrSay(options.script, script)) return 2;
    Application app(options);
    app.start();
    if (!options.script.empty()) {
        ScenarioRunner runner(app, options.script, std::cout);
        return runner.run(script);
    }
    // Without --frames the run lasts 3600 frames, which is 60 seconds at 60 frames a second.
    playHeadless(app, options.frames.value_or(3600));
    return 0;
}

}  // namespace parkade
