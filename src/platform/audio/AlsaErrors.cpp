#include "platform/audio/AlsaErrors.h"

#include <alsa/asoundlib.h>

namespace parkade::audio {

namespace {
void ignore(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void silenceAlsaErrors() {
    // SDL links the same shared libasound, so its ALSA driver reports through this handler.
    snd_lib_error_set_handler(ignore);
}

}  // namespace parkade::audio
