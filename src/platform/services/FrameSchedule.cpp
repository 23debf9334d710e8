/*
 * Runs queued actions in frame order, including those added meanwhile.
 */
#include "platform/services/FrameSchedule.h"

#include <algorithm>

namespace parkade::services {

void FrameSchedule::at(std::uint64_t frame, Action action) {
    actions_.emplace(frame, std::move(action));
}

void FrameSchedule::runUntil(std::uint64_t frame) {
    lastRun_ = std::max(lastRun_, frame);
    while (!actions_.empty() && actions_.begin()->first <= lastRun_) {
        // Taken out of the map before it runs, since the action may itself call at() or
        // runUntil().
        Action action = std::move(actions_.begin()->second);
        actions_.erase(actions_.begin());
        action();
    }
}

}  // namespace parkade::services
