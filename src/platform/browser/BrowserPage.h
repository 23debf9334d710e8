#pragma once
#include <functional>
#include <string>

namespace parkade::browser {

// The page around the game: what it tells the game (hidden, closing) and what the game asks of it.
class BrowserPage {
public:
    // Called when the page is hidden or about to go away (tab switch, phone locked, closed), or
    // when the rotate-your-phone screen covers the game: the last moment to save, and no one is
    // watching. Replaces an earlier handler.
    static void onHidden(std::function<void()> handler);
    // Opens `url` in a new tab, detached from this page. The caller checks the link first.
    static bool openInNewTab(const std::string& url);
    // Shakes the phone where the browser can (navigator.vibrate); false where it cannot.
    static bool vibrate(int milliseconds);
    // The game has ended on this page (EXIT): the page shows its closing screen, whose PLAY
    // starts the game again.
    static void gameEnded();
};

}  // namespace parkade::browser
