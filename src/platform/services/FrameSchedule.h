#pragma once
#include <cstdint>
#include <functional>
#include <map>

namespace parkade::services {

// Actions due at frame numbers, run on the main thread when the frame loop reaches them. This is
// what makes the stand-ins deterministic: they count frames, never wall time.
class FrameSchedule {
public:
    using Action = std::function<void()>;

    // Actions due at the same frame run in the order they were scheduled.
    void at(std::uint64_t frame, Action action);
    // Runs every action due at or before `frame`, also those that running actions schedule for
    // it. Frames never go back: an older number only runs what is already overdue.
    void runUntil(std::uint64_t frame);
    // The highest frame number run so far (0 before the first run).
    std::uint64_t lastRun() const { return lastRun_; }
    std::size_t pending() const { return actions_.size(); }

private:
    std::multimap<std::uint64_t, Action> actions_;  // equal keys keep insertion order
    std::uint64_t lastRun_ = 0;
};

}  // namespace parkade::services
