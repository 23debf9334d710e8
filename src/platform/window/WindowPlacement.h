#pragma once
#include <optional>
#include <vector>

namespace parkade::window {

// Where the window sits and how big it is when not full screen, in screen pixels, and whether
// it is full screen: what the game remembers between runs.
struct WindowPlacement {
    int x = 0, y = 0;
    int width = 1280, height = 720;
    bool fullScreen = false;

    struct Rect {
        int x, y, width, height;
    };
    // `saved` made to fit the displays as they are now: no larger than the display it is on,
    // and moved onto the first display when too little of it would show on any (a monitor
    // unplugged since). None without displays or for a size below `minSide`.
    static std::optional<WindowPlacement> fitted(const WindowPlacement& saved,
                                                 const std::vector<Rect>& displays, int minSide);
};

}  // namespace parkade::window
