/*
 * Makes a remembered window rectangle usable on the displays present now, by keeping the first
 * display that shows enough of it, or else centring it on the first in the list, then shrinking
 * and clamping it there.
 */
#include "platform/window/WindowPlacement.h"

#include <algorithm>

namespace parkade::window {

namespace {

// Enough of the window's top to grab it by and see it is there.
constexpr int kVisible = 64;

// Length shared by the spans a0..a1 and b0..b1, or 0 when they are apart.
int overlap(int a0, int a1, int b0, int b1) {
    return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::fitted(const WindowPlacement& saved,
                                                       const std::vector<Rect>& displays,
                                                       int minSide) {
    if (displays.empty() || saved.width < minSide || saved.height < minSide) return std::nullopt;
    WindowPlacement p = saved;
    const Rect* on = nullptr;
    for (const Rect& d : displays) {
        const int across = overlap(p.x, p.x + p.width, d.x, d.x + d.width);
        const int down = overlap(p.y, p.y + kVisible, d.y, d.y + d.height);
        // At x = -1230 a 1280-wide window shows 50 px of a display starting at 0, under 64, so
        // that display is passed over. Windows smaller than kVisible need to show whole.
        if (across >= std::min(kVisible, p.width) && down >= std::min(kVisible, p.height)) {
            on = &d;
            break;
        }
    }
    if (!on) {
        on = &displays.front();
        p.x = on->x + std::max(0, (on->width - std::min(p.width, on->width)) / 2);
        p.y = on->y + std::max(0, (on->height - std::min(p.height, on->height)) / 2);
    }
    // Shrinking comes before clamping: std::clamp needs its low bound no higher than its high one,
    // which holds once the window is no larger than the display.
    p.width = std::min(p.width, on->width);
    p.height = std::min(p.height, on->height);
    // Wholly on that display once it fits there.
    p.x = std::clamp(p.x, on->x, on->x + on->width - p.width);
    p.y = std::clamp(p.y, on->y, on->y + on->height - p.height);
    return p;
}

}  // namespace parkade::window
