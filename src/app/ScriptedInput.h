#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/core/Input.h"

namespace parkade {

class Engine;

// Input held by a scenario script "for the following frames". Edges (pointer pressed or
// released) last one frame; everything else stays until the script changes it.
class ScriptedInput : public EngineSystem {
public:
    explicit ScriptedInput(Engine& engine) : engine_(engine) {}
    void readInput() override;

    Input& state() { return state_; }
    void pointerDown(bool down);

private:
    Engine& engine_;
    Input state_;
};

}  // namespace parkade
