#pragma once
#include <chrono>
#include <optional>

#include "platform/render/FrameStats.h"

struct ImFont;

namespace parkade::render {

// F3 shows frames per second and the frame time (mean and worst) at the window's top edge,
// measured between frames shown, so the swap and everything else the frame costs counts.
class FrameTimeOverlay {
public:
    explicit FrameTimeOverlay(ImFont* font) : font_(font) {}
    // Once per frame shown; `f3Down` is the key's state this frame (a press toggles).
    void frameShown(bool f3Down);
    // Needs an ImGui frame in progress; paints over everything else.
    void paint() const;
    bool shown() const { return shown_; }

private:
    using Clock = std::chrono::steady_clock;
    ImFont* font_;
    FrameStats stats_;
    std::optional<Clock::time_point> last_;
    bool shown_ = false;
    bool f3WasDown_ = false;
};

}  // namespace parkade::render
