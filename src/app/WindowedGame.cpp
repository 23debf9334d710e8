#include "app/WindowedGame.h"

#include <chrono>
#include <iostream>
#include <optional>

#include "app/Application.h"
#include "app/FirstRunQuality.h"
#include "app/GameWindowOptions.h"
#include "app/ScenarioRunner.h"
#include "app/WindowMemory.h"
#include "platform/audio/GameAudio.h"
#include "platform/config/Config.h"
#include "platform/window/GameWindow.h"
#include "platform/window/SdlVideo.h"

namespace parkade {

namespace {
// Window sides in pixels: smaller shows no usable screen, larger no display or GL driver takes.
constexpr int kMinWindowSide = 160;
constexpr int kMaxWindowSide = 16384;
}  // namespace

std::string noDisplayMessage(const std::string& program, const std::string& why) {
    return "parkade: no display to open a window on (" + why + "); play here with '" + program +
           " --headless --autopilot --level 1' or '" + program +
           " --headless --script FILE', or in a virtual display with 'xvfb-run -a " + program + "'";
}

int runWindowedGame(const CommandLine& options) {
    Application app(options);
    std::unique_ptr<window::GameWindow> window;
    window::GameWindow::Options w = gameWindowOptions(app);
    try {
        // A size no display can take is the configuration's fault, not the display's.
        w.width = app.config().integerIn("window.width", 1280, kMinWindowSide, kMaxWindowSide);
        w.height = app.config().integerIn("window.height", 720, kMinWindowSide, kMaxWindowSide);
    } catch (const ConfigError& e) {
        throw Application::StartError(e.what());
    }
    // The configured size is for a first run; after that the window opens as it was left.
    w.placement = WindowMemory::saved(app.store());
    try {
        window = std::make_unique<window::GameWindow>(app.engine(), w);
    } catch (const window::NoDisplay& e) {
        std::cerr << noDisplayMessage(options.program, e.what()) << "\n";
        return 2;
    } catch (const std::exception& e) {
        // A display without the OpenGL 3.3 the renderer needs (a remote X without GLX, say).
        std::cerr << "parkade: cannot open the game window (" << e.what() << "); play here with '"
                  << options.program << " --headless --autopilot --level 1' instead\n";
        return 1;
    }
    app.engine().addSystemFirst(window.get());
    WindowMemory memory(app.store(), *window);
    app.engine().addSystem(&memory);
    // Only a window the player plays in measures: scripted and counted runs keep their pictures.
    std::optional<FirstRunQuality> quality;
    if (options.script.empty() && !options.frames && FirstRunQuality::wanted(app.store())) {
        quality.emplace(app.store(), [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        });
        app.engine().addSystem(&*quality);
    }
    app.device().rumble = [&] { return window->rumble(); };
    audio::GameAudio audio(app.engine(), [&] { return app.device().vibrations(); });
    app.engine().addSystem(&audio);
    app.screenshot = [&](const std::string& file) { return window->saveScreenshot(file); };
    std::vector<ScenarioLine> script;
    if (!options.script.empty() && !loadScenarioOrSay(options.script, script)) return 2;
    app.start();
    if (!options.script.empty()) {
        // The same scenario as headless, with every frame drawn; `screenshot` works here.
        ScenarioRunner runner(app, options.script, std::cout);
        const int result = runner.run(script);
        app.engine().removeSystem(&memory);
        app.shutdown();
        app.engine().removeSystem(&audio);
        app.engine().removeSystem(window.get());
        app.screenshot = nullptr;
        app.device().rumble = nullptr;
        return result;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frame = 0;
    while (!window->closed() && !app.engine().quitRequested()) {
        const auto now = Clock::now();
        // A stall (a dragged window, a debugger) must not fire a burst of physics steps.
        const float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        // Screenshots and frame counts use the fixed frame time, so they show the same moment.
        app.runFrame(options.frames ? 1.0f / 60.0f : std::max(dt, 1e-4f));
        if (options.frames && ++frame >= *options.frames) break;
    }
    if (!options.screenshot.empty() && !window->saveScreenshot(options.screenshot)) {
        std::cerr << "parkade: could not write " << options.screenshot << "\n";
        return 1;
    }
    app.engine().removeSystem(&memory);
    if (quality) app.engine().removeSystem(&*quality);
    app.shutdown();
    app.engine().removeSystem(&audio);
    app.engine().removeSystem(window.get());
    app.screenshot = nullptr;
    app.device().rumble = nullptr;
    return 0;
}

}  // namespace parkade
