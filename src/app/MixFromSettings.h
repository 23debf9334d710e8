#pragma once
#include "platform/core/EngineSystem.h"

namespace parkade {

class Engine;

// Each frame, after input: the M key flips the saved mute (in every scene but the file selector
// demo, whose text field takes letters), and the saved volumes and mute become the platform's
// sound mix, which the sound system reads. Headless runs keep the same state, so scripts see it.
class MixFromSettings : public EngineSystem {
public:
    explicit MixFromSettings(Engine& engine) : engine_(engine) {}
    void readInput() override;

private:
    Engine& engine_;
    bool mWasDown_ = false;
};

}  // namespace parkade
