#pragma once
#include <string_view>

#include "platform/core/Behaviour.h"

namespace parkade {

class SavedState;

// The sound page of the settings: a slider each for the master, engine and effects volumes and a
// sound on/off switch, all kept in the saved state (the M key flips the same switch anywhere).
// The sound system reads what is saved, so a change is heard at once and kept for the next run.
class SoundSettings : public Behaviour {
public:
    const char* className() const override { return "SoundSettings"; }

    SceneObject* MasterSlider = nullptr;  // each carries a ui::Slider, 0..1
    SceneObject* EngineSlider = nullptr;
    SceneObject* EffectsSlider = nullptr;
    SceneObject* SoundOnButton = nullptr;  // shown while the sound is on; pressing it mutes
    SceneObject* SoundOffButton = nullptr;
    SceneObject* panel = nullptr;  // the sound page, opened from the settings panel

    void onStart() override;
    void onFrame() override;

    void Mute();
    void Unmute();
    void Open();
    void Close();

    // A saved volume, 1 when none (or no float) was saved, kept within 0..1.
    static float volume(const SavedState& store, std::string_view key);
    static bool muted(const SavedState& store);
    static void toggleMute(SavedState& store);

private:
    void follow(SceneObject* slider, std::string_view key);
};

}  // namespace parkade
