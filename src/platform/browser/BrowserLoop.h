#pragma once
#include <functional>

namespace parkade::browser {

// The browser owns the frame loop: it calls back on each animation frame, so a hidden tab
// costs nothing. start() returns at once; the loop runs after main() has returned.
class BrowserLoop {
public:
    // Called with the seconds since the previous frame; return false to stop the loop.
    using Frame = std::function<bool(float seconds)>;
    static void start(Frame frame);
};

}  // namespace parkade::browser
