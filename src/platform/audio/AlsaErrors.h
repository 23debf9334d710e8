#pragma once

namespace parkade::audio {

// The ALSA library writes its own errors to stderr, a dozen lines for one card that is missing
// or cannot be opened; SDL reports the same failure, which the game logs in one line. Call
// before SDL starts its audio.
void silenceAlsaErrors();

}  // namespace parkade::audio
