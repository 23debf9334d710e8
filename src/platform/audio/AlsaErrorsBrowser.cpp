#include "platform/audio/AlsaErrors.h"

namespace parkade::audio {

// The page's sound is the browser's Web Audio: no ALSA to quieten.
void silenceAlsaErrors() {}

}  // namespace parkade::audio
