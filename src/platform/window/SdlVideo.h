#pragma once
#include <stdexcept>
#include <string>

namespace parkade::window {

// Nothing here can show a window (no X server, no compositor, no console), or the video driver
// the user asked for does not start.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Starts SDL's video on the first driver of DisplayFacts that works; throws NoDisplay when none
// does. SDL's own fallback would pick a driver that draws to nothing.
void startSdlVideo();

}  // namespace parkade::window
