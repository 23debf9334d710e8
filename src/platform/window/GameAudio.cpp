/*
 * Feeds game events to a synthesiser whose samples SDL pulls through a callback. Once per audio
 * step the engine note follows the first active car, and presses, hits and the win music trigger
 * single sounds. If no device opens, the game goes on silently.
 */
#include "platform/window/GameAudio.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/physicsscene/VehicleController.h"
#include "platform/window/SoundSynth.h"

namespace parkade::render {

namespace {
constexpr int kRate = 44100;

void fill(void* user, Uint8* stream, int bytes) {
    // SDL counts bytes, the synthesiser samples: 4096 bytes of 4-byte floats are 1024 samples.
    static_cast<SoundSynth*>(user)->render(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(sizeof(float)));
}
}  // namespace

GameAudio::GameAudio(Engine& engine, std::function<int()> hits)
    : engine_(engine), hits_(std::move(hits)), synth_(std::make_unique<SoundSynth>(kRate)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine_.log().info(std::string("no sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = fill;
    want.userdata = synth_.get();
    // With no obtained spec requested, SDL converts to the hardware's format itself, so fill() can
    // rely on mono floats at kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        engine_.log().info(std::string("no sound: ") + SDL_GetError());
        return;
    }
    // Takes the current count as the start, so earlier hits make no knock.
    if (hits_) lastHits_ = hits_();
    SDL_PauseAudioDevice(device_, 0);
}

GameAudio::~GameAudio() {
    // Closed before synth_ is destroyed, since the callback renders from it.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void GameAudio::audio() {
    if (!device_) return;
    const VehicleController* driven = nullptr;
    for (VehicleController* v : engine_.findAllByClass<VehicleController>())
        if (v->object().activeInHierarchy()) {
            driven = v;
            break;
        }
    synth_->setEngine(driven ? driven->speedKmh() : 0.f, driven != nullptr);
    if (engine_.input().pointerPressed) synth_->click();
    if (hits_) {
        const int now = hits_();
        if (now != lastHits_) synth_->knock();
        lastHits_ = now;
    }
    const SceneObject* music = engine_.findObject("WinMusic");
    const bool on = music && music->activeInHierarchy();
    // Plays only on the change from off to on, not on each step the object stays active.
    if (on && !winMusicWasOn_) synth_->jingle();
    winMusicWasOn_ = on;
}

}  // namespace parkade::render
