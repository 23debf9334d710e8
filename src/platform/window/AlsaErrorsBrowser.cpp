#include "platform/window/AlsaErrors.h"

namespace parkade::render {

// The page's sound is the browser's Web Audio: no ALSA to quieten.
void silenceAlsaErrors() {}

}  // namespace parkade::render
