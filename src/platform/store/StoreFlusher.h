#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace parkade {

class Engine;
class SavedState;

// Persists the saved state on every scene load, within kSoonInterval of a change that matters
// (a win, a purchase, a setting) and at most every 2 s of real time for keys written nearly every
// frame whose loss costs nothing (`background`, a camera angle); the application flushes once
// more on quit.
class StoreFlusher : public EngineSystem {
public:
    StoreFlusher(Engine& engine, SavedState& store, std::vector<std::string> background = {})
        : engine_(engine), store_(store), background_(std::move(background)) {}
    void sceneUnloading() override;
    void frameEnded() override;

    static constexpr double kInterval = 2.0;       // seconds of real time
    static constexpr double kSoonInterval = 0.25;  // between flushes of keys that matter

private:
    bool mattersDirty() const;

    Engine& engine_;
    SavedState& store_;
    std::vector<std::string> background_;
    double lastFlush_ = 0;
    bool lastFailed_ = false;
};

}  // namespace parkade
