#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace parkade::services {

// How long a shown full-screen ad stays up by itself. Headless runs count frames, so scenarios
// stay short and exact; the window counts seconds of the frame loop's clock, so "ends in 8 s"
// holds at any frame rate.
struct AdLength {
    int frames = 2;      // used while seconds is 0
    double seconds = 0;  // above 0: the ad's length in seconds
};

// A full-screen ad being shown, for the window's overlay: the placement, when it was shown and
// when it closes by itself, and whether it is a video the player can skip (a rewarded one; the
// rest get a close button).
struct AdOnScreen {
    std::string placement;
    std::uint64_t closesAtFrame = 0;
    std::uint64_t shownAtFrame = 0;
    bool skippable = false;
    std::uint64_t serial = 0;  // tells a later showing of the same placement apart
    bool timed = false;        // closes by the clock rather than by frames
    double shownAtSeconds = 0;
    double closesAtSeconds = 0;
};

// Whether the showing numbered `serial` is still among `onScreen` (not closed or skipped).
inline bool stillShown(const std::vector<AdOnScreen>& onScreen, std::uint64_t serial) {
    return std::any_of(onScreen.begin(), onScreen.end(),
                       [&](const AdOnScreen& ad) { return ad.serial == serial; });
}

// The ad the player deals with when both networks show one: Vista's, whose list the overlay
// paints last. Null when none is up.
inline const AdOnScreen* adOnTop(const std::vector<AdOnScreen>& prime,
                                 const std::vector<AdOnScreen>& vista) {
    if (!vista.empty()) return &vista.back();
    return prime.empty() ? nullptr : &prime.back();
}

// Whole seconds the countdown shows, at frame `frame` whose clock reads `now`. An ad counted in
// frames is taken at 60 frames a second (headless runs only).
inline int countdownSeconds(const AdOnScreen& ad, std::uint64_t frame, double now) {
    if (!ad.timed) {
        const auto left = ad.closesAtFrame > frame ? ad.closesAtFrame - frame : 0;
        return static_cast<int>((left + 59) / 60);
    }
    // The schedule's slack: a hair of rounding must not show "9 s" for an 8 s ad in its first
    // frame.
    return static_cast<int>(std::max(0.0, std::ceil(ad.closesAtSeconds - now - 1e-6)));
}

// Seconds the ad has been up.
inline double secondsOpen(const AdOnScreen& ad, std::uint64_t frame, double now) {
    if (!ad.timed) return frame > ad.shownAtFrame ? (frame - ad.shownAtFrame) / 60.0 : 0.0;
    return std::max(0.0, now - ad.shownAtSeconds);
}

}  // namespace parkade::services
