#pragma once
#include <atomic>
#include <cstdint>

namespace parkade::audio {

// The game's sounds, made from oscillators at run time: an engine hum whose pitch follows the
// car's speed, a click for button presses, a knock for hits and a short win jingle. The frame
// loop sets the controls; the audio thread calls render(). Controls are atomics, so neither side
// waits for the other.
class SoundSynth {
public:
    explicit SoundSynth(int sampleRate) : rate_(sampleRate) {}

    // Main thread.
    void setEngine(float speedKmh, bool running);  // running: a car is being driven
    void click() { clicks_.fetch_add(1, std::memory_order_relaxed); }
    void knock() { knocks_.fetch_add(1, std::memory_order_relaxed); }
    void jingle() { jingles_.fetch_add(1, std::memory_order_relaxed); }
    // Parking sensors: one short beep, or a tone held while `on`.
    void beep() { beeps_.fetch_add(1, std::memory_order_relaxed); }
    void setSensorTone(bool on) { sensorTone_.store(on, std::memory_order_relaxed); }
    // 0..1 each; 0 is silence.
    void setGains(float engine, float effects) {
        engineGain_.store(engine, std::memory_order_relaxed);
        effectsGain_.store(effects, std::memory_order_relaxed);
    }

    // Audio thread: fills `count` mono samples in -1..1.
    void render(float* out, int count);

private:
    float engineSample();
    float clickSample();
    float knockSample();
    float jingleSample();
    float sensorSample();

    const int rate_;
    std::atomic<float> speed_{0.f};
    std::atomic<bool> running_{false};
    std::atomic<std::uint32_t> clicks_{0}, knocks_{0}, jingles_{0}, beeps_{0};
    std::atomic<bool> sensorTone_{false};
    std::atomic<float> engineGain_{1.f}, effectsGain_{1.f};

    // Audio thread only.
    std::uint32_t clicksSeen_ = 0, knocksSeen_ = 0, jinglesSeen_ = 0, beepsSeen_ = 0;
    int beepLeft_ = 0;
    double sensorPhase_ = 0, sensorLevel_ = 0;
    double enginePhase_ = 0, engineLevel_ = 0, enginePitch_ = 0;
    int clickLeft_ = 0, knockLeft_ = 0, jingleLeft_ = 0;
    double tonePhase_ = 0;
    std::uint32_t noise_ = 22222;
};

}  // namespace parkade::audio
