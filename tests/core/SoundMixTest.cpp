// What the sound system plays at: the player's volumes multiplied, muted or away silent.
#include <gtest/gtest.h>

#include "platform/core/SoundMix.h"

namespace parkade {
namespace {

TEST(SoundMixTest, GainsAreMasterTimesTheirOwnAndSilentWhenMutedOrAway) {
    struct Case {
        const char* name;
        SoundMix mix;
        float engine, effects;
    };
    const Case cases[] = {
        {"Defaults", {}, 1.f, 1.f},
        {"MasterScalesBoth", {0.5f, 1.f, 0.4f}, 0.5f, 0.2f},
        {"OwnVolumes", {1.f, 0.25f, 0.f}, 0.25f, 0.f},
        {"Muted", {1.f, 1.f, 1.f, true, false}, 0.f, 0.f},
        {"Away", {1.f, 1.f, 1.f, false, true}, 0.f, 0.f},
        {"OutOfRangeIsClamped", {2.f, -1.f, 3.f}, 0.f, 1.f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.mix.engineGain(), c.engine) << c.name;
        EXPECT_FLOAT_EQ(c.mix.effectsGain(), c.effects) << c.name;
    }
}

}  // namespace
}  // namespace parkade
