/*
 * Opens a mono float output whose callback pulls samples from the synthesiser on SDL's audio
 * thread, while audio() turns scene state into synthesiser controls. Hits, sensor beeps and the
 * win music are compared with remembered values, so a change triggers a sound once.
 */
#include "platform/audio/GameAudio.h"

#include <SDL.h>

#include "platform/audio/AlsaErrors.h"
#include "platform/audio/SoundFacts.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/physicsscene/ParkingSensors.h"
#include "platform/physicsscene/VehicleController.h"

namespace parkade::audio {

namespace {
constexpr int kRate = 44100;

// SDL counts in bytes, the synthesiser in samples: 4096 bytes are 1024 floats.
void fill(void* user, Uint8* stream, int bytes) {
    static_cast<SoundSynth*>(user)->render(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(sizeof(float)));
}
}  // namespace

GameAudio::GameAudio(Engine& engine, std::function<int()> hits)
    : engine_(engine), hits_(std::move(hits)), synth_(std::make_unique<SoundSynth>(kRate)) {
    // The driver hint has to be set before the audio subsystem starts, because that is when SDL
    // chooses its driver.
    const std::string drivers = SoundFacts::ofThisProcess().driversToTry();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    silenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // SDL's error names only the last driver of the list, which reads as the wrong cause.
        engine_.log().info("no sound device, playing silent (tried " + drivers + ")");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = fill;
    want.userdata = synth_.get();
    // Allowing no changes makes SDL convert to the hardware's format, so fill can rely on mono
    // floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        engine_.log().info(std::string("no sound device, playing silent: ") + SDL_GetError());
        return;
    }
    // Takes the current count as the baseline, so hits from before this point make no knock. The
    // device opens paused and starts with the next call.
    if (hits_) lastHits_ = hits_();
    SDL_PauseAudioDevice(device_, 0);
}

GameAudio::~GameAudio() {
    // Closing the device ends the callbacks before synth_, which they use, is destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void GameAudio::audio() {
    if (!device_) return;
    // Which car drives and whether the win music is on change only with the scene's structure;
    // look them up then, not by walking every object each frame.
    if (watch_.changed(engine_)) {
        driven_ = nullptr;
        for (VehicleController* v : engine_.findAllByClass<VehicleController>())
            if (v->object().activeInHierarchy()) {
                driven_ = v;
                break;
            }
        sensors_ = engine_.findByClass<ParkingSensors>();
        // Adopts the found sensors' count, so beeps made before this lookup aren't replayed.
        if (sensors_) beepsHeard_ = sensors_->beeps();
        const SceneObject* music = engine_.findObject("WinMusic");
        winMusicOn_ = music && music->activeInHierarchy();
    }
    const SoundMix& mix = engine_.platform().sound;
    synth_->setGains(mix.engineGain(), mix.effectsGain());
    synth_->setEngine(driven_ ? driven_->speedKmh() : 0.f, driven_ != nullptr);
    if (engine_.input().pointerPressed) synth_->click();
    if (hits_) {
        const int now = hits_();
        if (now != lastHits_) synth_->knock();
        lastHits_ = now;
    }
    // Plays only on the step from off to on; music that stays on doesn't restart the jingle.
    if (winMusicOn_ && !winMusicWasOn_) synth_->jingle();
    synth_->setSensorTone(sensors_ && sensors_->continuous());
    if (sensors_ && sensors_->beeps() != beepsHeard_) {
        beepsHeard_ = sensors_->beeps();
        synth_->beep();
    }
    winMusicWasOn_ = winMusicOn_;
}

}  // namespace parkade::audio
