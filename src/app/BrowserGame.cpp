#include "app/BrowserGame.h"

#include <iostream>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/AwayPause.h"
#include "app/GameProbes.h"
#include "app/GameWindowOptions.h"
#include "platform/audio/GameAudio.h"
#include "platform/browser/BrowserLoop.h"
#include "platform/browser/BrowserPage.h"
#include "platform/browser/BrowserStorage.h"
#include "platform/browser/PageProbes.h"
#include "platform/window/GameWindow.h"

namespace parkade {

namespace {

// Everything the page runs; it outlives main() and ends with the page (or a quit).
struct BrowserSession {
    explicit BrowserSession(const CommandLine& options) : app(options), storage(app.store()) {
        addGameProbes(probes, app);
    }
    Application app;
    browser::BrowserStorage storage;
    browser::PageProbes probes;
    std::unique_ptr<window::GameWindow> window;
    std::unique_ptr<audio::GameAudio> audio;
};

BrowserSession* session = nullptr;

void endSession() {
    session->app.shutdown();
    session->storage.persistNow();
    session->app.engine().removeSystem(session->audio.get());
    session->app.engine().removeSystem(session->window.get());
    session->app.device().rumble = nullptr;
    delete session;
    session = nullptr;
    // No process to end on a page: it says goodbye and offers to play again.
    browser::BrowserPage::gameEnded();
}

}  // namespace

int runBrowserGame(const CommandLine& options) {
    session = new BrowserSession(options);
    Application& app = session->app;
    try {
        window::GameWindow::Options w = gameWindowOptions(app);
        w.width = app.config().integer("window.width", 1280);
        w.height = app.config().integer("window.height", 720);
        session->window = std::make_unique<window::GameWindow>(app.engine(), w);
    } catch (const std::exception& e) {
        std::cerr << "parkade: cannot draw in this browser (" << e.what() << ")\n";
        delete session;
        session = nullptr;
        return 1;
    }
    app.engine().addSystemFirst(session->window.get());
    app.engine().addSystem(&session->storage);
    app.device().rumble = [] { return session->window->rumble(); };
    // The browser lets sound start only after a gesture; the page script resumes it then.
    session->audio = std::make_unique<audio::GameAudio>(
        app.engine(), [] { return session->app.device().vibrations(); });
    app.engine().addSystem(session->audio.get());
    browser::BrowserPage::onHidden([] {
        if (!session) return;
        // A level left running in a hidden tab would be lost to a crash nobody saw: the same
        // pause as a desktop window's focus loss, so the pause screen greets the player.
        AwayPause::pauseLevel(session->app.engine());
        session->storage.persistNow();
    });
    app.start();
    browser::BrowserLoop::start([](float dt) {
        Application& a = session->app;
        a.runFrame(dt);
        if (!session->window->closed() && !a.engine().quitRequested()) return true;
        endSession();
        return false;
    });
    return 0;
}

}  // namespace parkade
