#pragma once
#include "platform/core/EngineSystem.h"

namespace parkade {

class Engine;
class SavedState;

// Persists the saved state on every scene load and at most every 2 s of real time otherwise;
// the application flushes once more on quit.
class StoreFlusher : public EngineSystem {
public:
    StoreFlusher(Engine& engine, SavedState& store) : engine_(engine), store_(store) {}
    void sceneUnloading() override;
    void frameEnded() override;

    static constexpr double kInterval = 2.0;  // seconds of real time

private:
    Engine& engine_;
    SavedState& store_;
    double lastFlush_ = 0;
};

}  // namespace parkade
