#pragma once
#include <functional>
#include <string>

namespace parkade::browser {

// The page around the game: what it tells the game (hidden, closing) and what the game asks of it.
class BrowserPage {
public:
    // Called when the page is hidden or about to go away (tab switch, phone locked, closed):
    // the last moment to save. Replaces an earlier handler.
    static void onHidden(std::function<void()> handler);
    // Opens `url` in a new tab, detached from this page. The caller checks the link first.
    static bool openInNewTab(const std::string& url);
};

}  // namespace parkade::browser
