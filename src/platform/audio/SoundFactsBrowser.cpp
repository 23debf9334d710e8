#include "platform/audio/SoundFacts.h"

namespace parkade::audio {

// The page has one way to play sound: the browser's Web Audio, through SDL's emscripten driver.
SoundFacts SoundFacts::ofThisProcess() {
    return {};
}

std::string SoundFacts::driversToTry() const {
    return "emscripten";
}

}  // namespace parkade::audio
