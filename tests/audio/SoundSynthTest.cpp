/*
 * Renders the synthesiser into plain buffers at a low sample rate and judges the result by mean
 * energy and by counted cycles, not by comparing waveforms. A test sets the engine or fires
 * effects first and then pulls samples; successive calls to play on one synth hear consecutive
 * stretches of the same sound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/SoundSynth.h"

namespace parkade::audio {
namespace {

// At this rate, index kRate of a buffer is its one-second mark, which several tests use to skip
// the start.
constexpr int kRate = 8000;

std::vector<float> play(SoundSynth& s, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    s.render(out.data(), static_cast<int>(out.size()));
    return out;
}

// Mean of the squared samples, so buffers of different lengths compare. The start index must be
// below the size, or the division is by zero.
double energy(const std::vector<float>& v, std::size_t from = 0) {
    double e = 0;
    for (std::size_t i = from; i < v.size(); ++i) e += v[i] * v[i];
    return e / static_cast<double>(v.size() - from);
}

// Counts steps from below zero to zero or above. Over exactly one second of samples the count
// reads as cycles per second.
int upwardCrossings(const std::vector<float>& v, std::size_t from) {
    int n = 0;
    for (std::size_t i = from + 1; i < v.size(); ++i) n += v[i - 1] < 0 && v[i] >= 0;
    return n;
}

TEST(SoundSynthTest, SilentUntilACarIsDriven) {
    SoundSynth s(kRate);
    EXPECT_EQ(energy(play(s, 0.5)), 0.0);
    s.setEngine(0, true);
    EXPECT_GT(energy(play(s, 2.0), kRate), 1e-4);
}

TEST(SoundSynthTest, EngineHumRisesWithSpeed) {
    SoundSynth idle(kRate), fast(kRate);
    idle.setEngine(0, true);
    fast.setEngine(60, true);
    // After the glide has settled, count cycles over one second.
    const auto a = play(idle, 6.0), b = play(fast, 6.0);
    // Starting at 5 * kRate in a six-second buffer leaves one second, so the counts are in hertz.
    const int idleHz = upwardCrossings(a, 5 * kRate), fastHz = upwardCrossings(b, 5 * kRate);
    EXPECT_NEAR(idleHz, 45, 8);
    EXPECT_GT(fastHz, 2 * idleHz);
}

TEST(SoundSynthTest, EffectsPlayOnceAndEnd) {
    SoundSynth s(kRate);
    s.click();
    s.knock();
    s.jingle();
    const auto first = play(s, 1.0);
    EXPECT_GT(energy(first), 1e-4);
    EXPECT_EQ(energy(play(s, 0.5)), 0.0) << "each effect plays once, then silence";
    for (float v : first) EXPECT_LE(std::fabs(v), 1.f);
}

// The engine and the effects each follow their own gain; at 0 the voice is silent, halfway the
// samples are halved, and the other voice is untouched.
TEST(SoundSynthTest, EngineAndEffectsFollowTheirOwnGains) {
    struct Case {
        float engine, effects;
        double engineShare, effectsShare;  // of the energy at full gain
    };
    SoundSynth loud(kRate);
    loud.setEngine(30, true);
    const double fullEngine = energy(play(loud, 3.0), kRate);
    SoundSynth clicks(kRate);
    clicks.knock();
    const double fullEffects = energy(play(clicks, 0.3));
    // Energy goes with the square of the gain: at 0.5 each sample halves, and 0.5 * 0.5 leaves
    // 0.25 of the energy.
    for (const Case& c : {Case{0, 1, 0, 1}, Case{1, 0, 1, 0}, Case{0.5f, 0.5f, 0.25, 0.25}}) {
        SoundSynth engine(kRate), effects(kRate);
        engine.setGains(c.engine, c.effects);
        effects.setGains(c.engine, c.effects);
        engine.setEngine(30, true);
        effects.knock();
        // The tolerance is one percent of the full energy, not of the expected value, so it still
        // has a width when the expected share is 0.
        EXPECT_NEAR(energy(play(engine, 3.0), kRate), fullEngine * c.engineShare, fullEngine * 0.01)
            << c.engine;
        EXPECT_NEAR(energy(play(effects, 0.3)), fullEffects * c.effectsShare, fullEffects * 0.01)
            << c.effects;
    }
}

}  // namespace
}  // namespace parkade::audio
