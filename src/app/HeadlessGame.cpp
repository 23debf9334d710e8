#include "app/HeadlessGame.h"

#include <iostream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"

namespace parkade {

int runHeadlessGame(const CommandLine& options) {
    std::vector<ScenarioLine> script;
    if (!options.script.empty()) {
        try {
            script = loadScenario(options.script);
        } catch (const ScenarioSyntaxError& e) {
            std::cerr << "parkade: " << e.what() << "\n";
            return 2;
        }
    }
    Application app(options);
    app.start();
    if (!options.script.empty()) {
        ScenarioRunner runner(app, options.script, std::cout);
        return runner.run(script);
    }
    const long frames = options.frames.value_or(600);
    for (long i = 0; i < frames && !app.engine().quitRequested(); ++i) app.runFrame(1.0f / 60.0f);
    std::cout << "ran " << frames << " frames; scene " << app.engine().sceneIndex() << "\n";
    return 0;
}

}  // namespace parkade
