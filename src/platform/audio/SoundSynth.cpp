#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace parkade::audio {

namespace {
constexpr double kTau = 6.283185307179586;
// The jingle: a rising major arpeggio, 0.12 s a note (Hz).
constexpr double kJingle[] = {523.25, 659.25, 783.99, 1046.5, 783.99, 1046.5};
constexpr double kNote = 0.12;
constexpr double kBeepHz = 1760.0;     // high and clean: heard over the engine
constexpr double kBeepSeconds = 0.06;  // shorter than the fastest interval, so beeps stay apart
}  // namespace

void SoundSynth::setEngine(float speedKmh, bool running) {
    speed_.store(std::fabs(speedKmh), std::memory_order_relaxed);
    running_.store(running, std::memory_order_relaxed);
}

float SoundSynth::engineSample() {
    // Idle at 45 Hz rising to ~140 Hz at 60 km/h; pitch and level glide so gear-less speed
    // changes don't click.
    const double targetPitch = 45.0 + speed_.load(std::memory_order_relaxed) * 1.6;
    const double targetLevel = running_.load(std::memory_order_relaxed) ? 0.16 : 0.0;
    enginePitch_ += (targetPitch - enginePitch_) * 0.0008;
    engineLevel_ += (targetLevel - engineLevel_) * 0.0005;
    enginePhase_ += enginePitch_ / rate_;
    if (enginePhase_ >= 1) enginePhase_ -= 1;
    const double p = enginePhase_ * kTau;
    return static_cast<float>(engineLevel_ *
                              (0.6 * std::sin(p) + 0.3 * std::sin(2 * p) + 0.1 * std::sin(3 * p)));
}

float SoundSynth::clickSample() {
    if (clickLeft_ <= 0) return 0.f;
    const double t = 1.0 - static_cast<double>(clickLeft_--) / (rate_ * 0.02);
    return static_cast<float>(0.25 * std::sin(t * 2000.0 * kTau * 0.02) * (1 - t));
}

float SoundSynth::knockSample() {
    if (knockLeft_ <= 0) return 0.f;
    const double left = static_cast<double>(knockLeft_--) / (rate_ * 0.25);
    noise_ = noise_ * 1664525u + 1013904223u;
    const double white = static_cast<double>(noise_ >> 8) / 8388608.0 - 1.0;
    return static_cast<float>(0.5 * white * left * left);
}

float SoundSynth::jingleSample() {
    if (jingleLeft_ <= 0) return 0.f;
    const int total = static_cast<int>(rate_ * kNote * std::size(kJingle));
    const int done = total - jingleLeft_--;
    const int note = std::min<int>(done / static_cast<int>(rate_ * kNote), std::size(kJingle) - 1);
    tonePhase_ += kJingle[note] / rate_;
    if (tonePhase_ >= 1) tonePhase_ -= 1;
    const double inNote = std::fmod(done / (rate_ * kNote), 1.0);
    return static_cast<float>(0.22 * std::sin(tonePhase_ * kTau) * (1 - 0.7 * inNote));
}

float SoundSynth::sensorSample() {
    const bool beeping = beepLeft_ > 0;
    if (beeping) --beepLeft_;
    // A short fade in and out, so neither the beeps nor the tone click.
    const double target = beeping || sensorTone_.load(std::memory_order_relaxed) ? 0.14 : 0.0;
    sensorLevel_ += (target - sensorLevel_) * 0.01;
    if (sensorLevel_ < 1e-5) return 0.f;
    sensorPhase_ += kBeepHz / rate_;
    if (sensorPhase_ >= 1) sensorPhase_ -= 1;
    return static_cast<float>(sensorLevel_ * std::sin(sensorPhase_ * kTau));
}

void SoundSynth::render(float* out, int count) {
    auto fresh = [](std::atomic<std::uint32_t>& counter, std::uint32_t& seen) {
        const std::uint32_t now = counter.load(std::memory_order_relaxed);
        const bool any = now != seen;
        seen = now;
        return any;
    };
    if (fresh(clicks_, clicksSeen_)) clickLeft_ = static_cast<int>(rate_ * 0.02);
    if (fresh(knocks_, knocksSeen_)) knockLeft_ = static_cast<int>(rate_ * 0.25);
    if (fresh(jingles_, jinglesSeen_))
        jingleLeft_ = static_cast<int>(rate_ * kNote * std::size(kJingle));
    if (fresh(beeps_, beepsSeen_)) beepLeft_ = static_cast<int>(rate_ * kBeepSeconds);
    const float engine = engineGain_.load(std::memory_order_relaxed);
    const float effects = effectsGain_.load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i) {
        // Every voice runs on at any gain, so a sound unmuted halfway resumes where it is.
        const float s = engineSample() * engine +
                        (clickSample() + knockSample() + jingleSample() + sensorSample()) * effects;
        out[i] = std::clamp(s, -1.f, 1.f);
    }
}

}  // namespace parkade::audio
