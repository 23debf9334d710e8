#pragma once
#include <array>
#include <string>

#include "game/KeyBindings.h"
#include "platform/core/EngineSystem.h"

namespace parkade {

class Engine;

// After input: the driving keys saved on the keys page become the platform's, which the window's
// keyboard and the driving controls read. Rebuilt only when a saved key differs from the last
// frame's, so an ordinary frame allocates nothing here.
class KeysFromSettings : public EngineSystem {
public:
    explicit KeysFromSettings(Engine& engine) : engine_(engine) {}
    void readInput() override;

private:
    Engine& engine_;
    std::array<std::string, KeyBindings::kActions> seen_;
    bool read_ = false;
};

}  // namespace parkade
