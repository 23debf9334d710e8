#pragma once
#include <algorithm>

namespace parkade {

// How loud the game plays, as the sound system reads it each frame: the player's volumes
// (0..1) and mute, and whether the game is away (its window unfocused or minimised, its page
// hidden), which silences it without touching the player's settings.
struct SoundMix {
    float master = 1;
    float engine = 1;   // the car's engine hum
    float effects = 1;  // clicks, knocks, the win jingle
    bool muted = false;
    bool away = false;

    float engineGain() const { return silent() ? 0.f : clamp(master) * clamp(engine); }
    float effectsGain() const { return silent() ? 0.f : clamp(master) * clamp(effects); }

private:
    bool silent() const { return muted || away; }
    static float clamp(float v) { return std::clamp(v, 0.f, 1.f); }
};

}  // namespace parkade
