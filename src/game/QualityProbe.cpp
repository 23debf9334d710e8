/*
 * Feeds frame durations through a settling stretch into a sample; once the sample is both long and
 * large enough, finishLevel judges it and either restarts the cycle at High or fixes the result.
 */
#include "game/QualityProbe.h"

#include <algorithm>
#include <cmath>

namespace parkade {

void QualityProbe::addFrame(float seconds) {
    // The negated test also drops a NaN duration, which would otherwise spoil the sums.
    if (done_ || !(seconds > 0.f)) return;
    if (settleFrames_ < kSettleFrames || settleSeconds_ < kSettleSeconds) {
        ++settleFrames_;
        settleSeconds_ += seconds;
        return;
    }
    frames_.push_back(seconds);
    measuredSeconds_ += seconds;
    if (measuredSeconds_ >= kMeasureSeconds && static_cast<int>(frames_.size()) >= kMeasureFrames)
        finishLevel();
}

void QualityProbe::finishLevel() {
    // The 90th percentile: a rare stall does not condemn a level, frequent slow frames do.
    const auto at = frames_.begin() + static_cast<long>(frames_.size() * 9 / 10);
    // With 30 frames this is index 27, the 28th shortest, so at most two frames are longer.
    std::nth_element(frames_.begin(), at, frames_.end());
    const float fps = 1.f / *at;
    const bool held = fps >= kHeldFps;
    const int whole = static_cast<int>(std::lround(fps));
    frames_.clear();
    settleFrames_ = 0;
    settleSeconds_ = 0.f;
    measuredSeconds_ = 0.f;
    if (measuring_ == GraphicsQualityLevel::Medium && held) {
        mediumFps_ = whole;
        measuring_ = GraphicsQualityLevel::High;
        return;
    }
    done_ = true;
    if (measuring_ == GraphicsQualityLevel::High) {
        chosen_ = held ? GraphicsQualityLevel::High : GraphicsQualityLevel::Medium;
        fps_ = held ? whole : mediumFps_;
    } else {
        chosen_ = GraphicsQualityLevel::Low;
        fps_ = whole;
    }
    // After a failed High this takes measuring() back to Medium, in step with chosen().
    measuring_ = chosen_;
}

}  // namespace parkade
