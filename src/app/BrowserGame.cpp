#include "app/BrowserGame.h"

#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/Application.h"
#include "platform/browser/BrowserLoop.h"
#include "platform/browser/BrowserPage.h"
#include "platform/browser/BrowserStorage.h"
#include "platform/services/PrimeNetwork.h"
#include "platform/services/VistaNetwork.h"
#include "platform/ui/Widget.h"
#include "platform/window/GameAudio.h"
#include "platform/window/GameWindow.h"

namespace parkade {

namespace {

// Everything the page runs; it outlives main() and ends with the page (or a quit).
struct BrowserSession {
    explicit BrowserSession(const CommandLine& options) : app(options), storage(app.store()) {}
    Application app;
    browser::BrowserStorage storage;
    std::unique_ptr<render::GameWindow> window;
    std::unique_ptr<render::GameAudio> audio;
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
}

}  // namespace

int runBrowserGame(const CommandLine& options) {
    session = new BrowserSession(options);
    Application& app = session->app;
    try {
        render::GameWindow::Options w;
        w.width = app.config().integer("window.width", 1280);
        w.height = app.config().integer("window.height", 720);
        session->window = std::make_unique<render::GameWindow>(app.engine(), w);
    } catch (const std::exception& e) {
        std::cerr << "parkade: cannot draw in this browser (" << e.what() << ")\n";
        delete session;
        session = nullptr;
        return 1;
    }
    app.engine().addSystemFirst(session->window.get());
    app.engine().addSystem(&session->storage);
    app.device().rumble = [] { return session->window->rumble(); };
    // The browser lets sound start only after a touch; SDL resumes it on the first one.
    session->audio = std::make_unique<render::GameAudio>(
        app.engine(), [] { return session->app.device().vibrations(); });
    app.engine().addSystem(session->audio.get());
    browser::BrowserPage::onHidden([] {
        if (session) session->storage.persistNow();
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

// For the page's tests: read-only looks at the running game.
extern "C" EMSCRIPTEN_KEEPALIVE int parkade_scene() {
    return parkade::session ? parkade::session->app.engine().sceneIndex() : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE int parkade_saved_int(const char* key) {
    return parkade::session ? parkade::session->app.store().getInt(key) : 0;
}

// The centre of an active widget's object on the 1280 x 720 canvas as "x y" (origin bottom-left),
// or "" when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* parkade_widget_centre(const char* name) {
    static std::string answer;
    answer.clear();
    if (!parkade::session) return answer.c_str();
    parkade::SceneObject* o = parkade::session->app.engine().findObject(name);
    if (!o || !o->activeInHierarchy()) return answer.c_str();
    for (auto& b : o->behaviours())
        if (auto* w = dynamic_cast<parkade::ui::Widget*>(b.get())) {
            const parkade::ui::Rect r = w->rect();
            answer = std::to_string((r.min.x + r.max.x) * 0.5f) + " " +
                     std::to_string((r.min.y + r.max.y) * 0.5f);
            break;
        }
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE double parkade_frames() {
    return parkade::session ? static_cast<double>(parkade::session->app.engine().time().frame) : 0;
}

// How many full-screen ads cover the game now.
extern "C" EMSCRIPTEN_KEEPALIVE int parkade_ads_on_screen() {
    if (!parkade::session) return 0;
    const parkade::Platform& p = parkade::session->app.engine().platform();
    std::size_t n = 0;
    if (p.prime) n += p.prime->onScreen().size();
    if (p.vista) n += p.vista->onScreen().size();
    return static_cast<int>(n);
}
