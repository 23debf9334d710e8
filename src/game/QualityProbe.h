#pragma once
#include <vector>

#include "platform/core/Renderer.h"

namespace parkade {

// A first run's choice of graphics quality from the frames it draws: it measures Medium, steps up
// to High where Medium holds 60 frames a second and keeps High if that holds too; where Medium
// does not hold, the choice is Low. Frame durations in, the level to draw at and the choice out.
class QualityProbe {
public:
    // The frames right after a change of level compile shaders and size buffers, so they are
    // left out; then at least this much time and this many frames are measured per level.
    static constexpr float kSettleSeconds = 0.5f;
    static constexpr int kSettleFrames = 10;
    static constexpr float kMeasureSeconds = 2.f;
    static constexpr int kMeasureFrames = 30;
    // A level holds 60 fps where nine frames in ten take no longer than 1/57 s (vsync jitter).
    static constexpr float kHeldFps = 57.f;

    // One frame drawn at measuring(), lasting `seconds`. Ignored once done().
    void addFrame(float seconds);

    GraphicsQualityLevel measuring() const { return measuring_; }
    bool done() const { return done_; }
    // Valid once done(): the level chosen and the frame rate behind the choice, whole frames a
    // second at the 90th percentile of the frame times of the level that decided.
    GraphicsQualityLevel chosen() const { return chosen_; }
    int measuredFps() const { return fps_; }

private:
    void finishLevel();

    GraphicsQualityLevel measuring_ = GraphicsQualityLevel::Medium;
    GraphicsQualityLevel chosen_ = GraphicsQualityLevel::Low;
    bool done_ = false;
    int settleFrames_ = 0;
    float settleSeconds_ = 0.f;
    float measuredSeconds_ = 0.f;
    std::vector<float> frames_;
    int mediumFps_ = 0;
    int fps_ = 0;
};

}  // namespace parkade
