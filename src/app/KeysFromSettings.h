#pragma once
#include "platform/core/EngineSystem.h"

namespace parkade {

class Engine;

// Each frame, after input: the driving keys saved on the keys page become the platform's, which
// the window's keyboard and the driving controls read.
class KeysFromSettings : public EngineSystem {
public:
    explicit KeysFromSettings(Engine& engine) : engine_(engine) {}
    void readInput() override;

private:
    Engine& engine_;
};

}  // namespace parkade
