#include "game/SoundSettings.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "gamestate/SavedKeys.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {

ui::Slider* sliderOf(SceneObject* o) {
    return o ? o->get<ui::Slider>() : nullptr;
}

void show(SceneObject* o, bool shown) {
    if (o) o->setActive(shown);
}

}  // namespace

// A value that is not a finite float (a file edited by hand, a row of another type) would
// otherwise read as 0 and silence the game: it plays at full instead.
float SoundSettings::volume(const SavedState& store, std::string_view key) {
    const SavedState::Value* saved = store.find(key);
    const float* v = saved ? std::get_if<float>(saved) : nullptr;
    return v && std::isfinite(*v) ? std::clamp(*v, 0.f, 1.f) : 1.f;
}

bool SoundSettings::muted(const SavedState& store) {
    return store.getInt(keys::SoundMuted) != 0;
}

void SoundSettings::toggleMute(SavedState& store) {
    store.setInt(keys::SoundMuted, muted(store) ? 0 : 1);
}

void SoundSettings::onStart() {
    for (auto [slider, key] :
         {std::pair{MasterSlider, keys::MasterVolume}, std::pair{EngineSlider, keys::EngineVolume},
          std::pair{EffectsSlider, keys::EffectsVolume}})
        if (ui::Slider* s = sliderOf(slider)) {
            s->setRange(0.f, 1.f);
            s->value = volume(store(), key);
        }
}

// A slider moved by the player is saved; one moved by nobody leaves the key as it is (a fresh
// save keeps no volume until one is chosen).
void SoundSettings::follow(SceneObject* slider, std::string_view key) {
    const ui::Slider* s = sliderOf(slider);
    if (s && s->value != volume(store(), key)) store().setFloat(key, s->value);
}

void SoundSettings::onFrame() {
    follow(MasterSlider, keys::MasterVolume);
    follow(EngineSlider, keys::EngineVolume);
    follow(EffectsSlider, keys::EffectsVolume);
    // The M key flips the switch from anywhere; the buttons show what is saved.
    const bool off = muted(store());
    show(SoundOnButton, !off);
    show(SoundOffButton, off);
}

void SoundSettings::Mute() {
    store().setInt(keys::SoundMuted, 1);
}

void SoundSettings::Unmute() {
    store().setInt(keys::SoundMuted, 0);
}

void SoundSettings::Open() {
    show(panel, true);
}

void SoundSettings::Close() {
    show(panel, false);
}

}  // namespace parkade
