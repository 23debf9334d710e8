#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace parkade::services {

// A full-screen ad being shown, for the window's overlay: the placement, the frames it was shown
// in and at whose end it closes by itself, and whether it is a video the player can skip (a
// rewarded one; the rest get a close button).
struct AdOnScreen {
    std::string placement;
    std::uint64_t closesAtFrame = 0;
    std::uint64_t shownAtFrame = 0;
    bool skippable = false;
    std::uint64_t serial = 0;  // tells a later showing of the same placement apart
};

// Whether the showing numbered `serial` is still among `onScreen` (not closed or skipped).
inline bool stillShown(const std::vector<AdOnScreen>& onScreen, std::uint64_t serial) {
    return std::any_of(onScreen.begin(), onScreen.end(),
                       [&](const AdOnScreen& ad) { return ad.serial == serial; });
}

}  // namespace parkade::services
