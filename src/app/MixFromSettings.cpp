#include "app/MixFromSettings.h"

#include "game/SoundSettings.h"
#include "gamestate/SavedKeys.h"
#include "gamestate/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"

namespace parkade {

void MixFromSettings::readInput() {
    SavedState* store = engine_.platform().store;
    if (!store) return;
    // The engine works out this frame's pressed keys after the input step; this runs inside it.
    const bool mDown = engine_.input().key("m");
    if (mDown && !mWasDown_ && engine_.sceneIndex() != kFileSelectorDemoScene)
        SoundSettings::toggleMute(*store);
    mWasDown_ = mDown;
    SoundMix& mix = engine_.platform().sound;
    mix.master = SoundSettings::volume(*store, keys::MasterVolume);
    mix.engine = SoundSettings::volume(*store, keys::EngineVolume);
    mix.effects = SoundSettings::volume(*store, keys::EffectsVolume);
    mix.muted = SoundSettings::muted(*store);
}

}  // namespace parkade
