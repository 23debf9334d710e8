#pragma once
#include <functional>

#include "game/QualityProbe.h"
#include "platform/core/EngineSystem.h"

namespace parkade {

class SavedState;

// A first run's graphics quality, measured in the window: while a QualityProbe measures, the saved
// GraphicsQuality is the level it measures (the renderer reads it every frame); its choice stays
// saved, with the frame rate behind it in GraphicsQualityAuto. The player's own pick ends it.
class FirstRunQuality : public EngineSystem {
public:
    // Seconds on a steady clock.
    using Clock = std::function<double()>;

    // No quality saved yet, or the last run closed before its measurement ended.
    static bool wanted(const SavedState& store);

    FirstRunQuality(SavedState& store, Clock now);
    void frameEnded() override;

    bool measuring() const { return measuring_; }

private:
    SavedState& store_;
    Clock now_;
    QualityProbe probe_;
    bool measuring_ = true;
    int written_ = 0;
    double last_ = -1.0;
};

}  // namespace parkade
