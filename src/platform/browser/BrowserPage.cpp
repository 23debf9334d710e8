#include "platform/browser/BrowserPage.h"

#include <emscripten/emscripten.h>

namespace parkade::browser {

namespace {
std::function<void()>& hiddenHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

// clang-format off
EM_JS(void, parkade_open_tab, (const char* url), {
    // noopener: the new tab gets no handle back to the game's page.
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
EM_JS(int, parkade_vibrate, (int milliseconds), {
    // Desktop browsers and some phones have none; a page never allowed to is told false.
    return typeof navigator.vibrate === "function" && navigator.vibrate(milliseconds) ? 1 : 0;
});

EM_JS(void, parkade_game_ended, (), {
    if (Module.parkadeEnded) Module.parkadeEnded();
});
// clang-format on

bool BrowserPage::vibrate(int milliseconds) {
    return parkade_vibrate(milliseconds) != 0;
}

void BrowserPage::gameEnded() {
    parkade_game_ended();
}

void BrowserPage::onHidden(std::function<void()> handler) {
    hiddenHandler() = std::move(handler);
}

bool BrowserPage::openInNewTab(const std::string& url) {
    // With noopener the browser hands back no window, opened or not: a blocked pop-up is the
    // browser's to report.
    parkade_open_tab(url.c_str());
    return true;
}

}  // namespace parkade::browser

// Called by the page script on visibilitychange (hidden) and pagehide.
extern "C" EMSCRIPTEN_KEEPALIVE void parkade_page_hidden() {
    if (auto& handler = parkade::browser::hiddenHandler()) handler();
}
