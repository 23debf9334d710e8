#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/StructureWatch.h"

namespace parkade {
class Engine;
class ParkingSensors;
class VehicleController;
}  // namespace parkade

namespace parkade::audio {

class SoundSynth;

// Sound for the window: SDL audio playing the synthesised sounds. Without a sound device the
// game runs silent. What to play is read off the frame: the driven car's speed, pointer presses,
// hits (the device's vibration count) and the win music object coming on.
class GameAudio : public EngineSystem {
public:
    GameAudio(Engine& engine, std::function<int()> hits);
    ~GameAudio() override;
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    void audio() override;
    bool playing() const { return device_ != 0; }

private:
    Engine& engine_;
    std::function<int()> hits_;
    std::unique_ptr<SoundSynth> synth_;
    unsigned device_ = 0;
    int lastHits_ = 0;
    bool winMusicWasOn_ = false;
    StructureWatch watch_;
    const VehicleController* driven_ = nullptr;
    const ParkingSensors* sensors_ = nullptr;
    std::uint64_t beepsHeard_ = 0;
    bool winMusicOn_ = false;
};

}  // namespace parkade::audio
