#pragma once
#include <string>

namespace parkade::audio {

// What this machine offers to play sound on, read before SDL starts its audio. The ALSA library
// prints a dozen lines on the terminal when asked for a card that is not there, so it is only
// tried when there is one (or a configuration that may route it elsewhere).
struct SoundFacts {
    std::string requested;    // SDL_AUDIODRIVER as the user set it; respected as it is
    bool alsaDevice = false;  // a sound card, or an ALSA configuration of the user's

    static SoundFacts ofThisProcess();
    // SDL's audio driver list: comma separated, tried in order.
    std::string driversToTry() const;
};

}  // namespace parkade::audio
