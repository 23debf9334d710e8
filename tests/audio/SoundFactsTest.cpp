/*
 * Checks the list of sound drivers to try: an explicit choice passes through unchanged, and alsa
 * joins the defaults when there is a card.
 */
#include <gtest/gtest.h>

#include "platform/audio/SoundFacts.h"

namespace parkade::audio {
namespace {

TEST(SoundFacts, LeavesAlsaOutWithoutACardAndRespectsAnExplicitChoice) {
    EXPECT_EQ((SoundFacts{"", false}.driversToTry()), "pulseaudio,pipewire");
    EXPECT_EQ((SoundFacts{"", true}.driversToTry()), "pulseaudio,pipewire,alsa");
    EXPECT_EQ((SoundFacts{"dummy", false}.driversToTry()), "dummy");
}

}  // namespace
}  // namespace parkade::audio
