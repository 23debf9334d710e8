// Saved sound settings as the game reads them: a volume absent or unreadable in the file plays at
// full, one outside 0..1 is kept inside; the mute switch flips.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/SoundSettings.h"
#include "gamestate/SavedKeys.h"
#include "platform/store/SavedState.h"

namespace parkade {
namespace {

TEST(SoundSettingsTest, SavedVolumesReadWithinRangeAndFullWhenAbsent) {
    SavedState store;
    EXPECT_FLOAT_EQ(SoundSettings::volume(store, keys::MasterVolume), 1.f) << "never chosen";
    for (const auto& [saved, read] :
         {std::pair{0.3f, 0.3f}, std::pair{0.f, 0.f}, std::pair{5.f, 1.f}, std::pair{-1.f, 0.f},
          std::pair{std::numeric_limits<float>::quiet_NaN(), 1.f}}) {
        store.setFloat(keys::EngineVolume, saved);
        EXPECT_FLOAT_EQ(SoundSettings::volume(store, keys::EngineVolume), read) << saved;
    }
    store.setString(keys::EffectsVolume, "loud");
    EXPECT_FLOAT_EQ(SoundSettings::volume(store, keys::EffectsVolume), 1.f)
        << "a value of another type does not silence the game";
}

TEST(SoundSettingsTest, MuteFlipsAndIsKept) {
    SavedState store;
    EXPECT_FALSE(SoundSettings::muted(store));
    SoundSettings::toggleMute(store);
    EXPECT_TRUE(SoundSettings::muted(store));
    EXPECT_EQ(store.getInt(keys::SoundMuted), 1);
    SoundSettings::toggleMute(store);
    EXPECT_FALSE(SoundSettings::muted(store));
}

}  // namespace
}  // namespace parkade
