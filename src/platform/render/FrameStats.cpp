#include "platform/render/FrameStats.h"

#include <algorithm>

namespace parkade::render {

void FrameStats::add(float seconds) {
    if (!(seconds >= 0.f)) return;  // a clock that went back (or NaN) says nothing
    time_ += seconds;
    worst_ = std::max(worst_, seconds);
    ++frames_;
    if (time_ < kPeriod) return;
    figures_ = {frames_ / time_, time_ * 1000.f / frames_, worst_ * 1000.f};
    time_ = worst_ = 0.f;
    frames_ = 0;
}

}  // namespace parkade::render
