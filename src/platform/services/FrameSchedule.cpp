#include "platform/services/FrameSchedule.h"

#include <algorithm>

namespace parkade::services {

void FrameSchedule::at(std::uint64_t frame, Action action) {
    actions_.emplace(frame, std::move(action));
}

void FrameSchedule::atSeconds(double seconds, Action action) {
    timed_.emplace(seconds, std::move(action));
}

void FrameSchedule::runUntil(std::uint64_t frame, double seconds) {
    lastRun_ = std::max(lastRun_, frame);
    seconds_ = std::max(seconds_, seconds);
    // A frame action may schedule a timed one already due and the other way round.
    for (;;) {
        if (!actions_.empty() && actions_.begin()->first <= lastRun_) {
            Action action = std::move(actions_.begin()->second);
            actions_.erase(actions_.begin());
            action();
        } else if (!timed_.empty() && timed_.begin()->first <= seconds_ + kClockSlack) {
            Action action = std::move(timed_.begin()->second);
            timed_.erase(timed_.begin());
            action();
        } else {
            return;
        }
    }
}

}  // namespace parkade::services
