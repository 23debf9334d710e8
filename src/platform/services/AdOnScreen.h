#pragma once
#include <cstdint>
#include <string>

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

}  // namespace parkade::services
