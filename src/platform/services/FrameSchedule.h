#pragma once
#include <cstdint>
#include <functional>
#include <map>

namespace parkade::services {

// Actions due at frame numbers or at times of the frame loop's clock (the sum of unscaled frame
// durations), run on the main thread when the frame loop reaches them. This is what makes the
// stand-ins deterministic: they count frames and frame time, never wall time.
class FrameSchedule {
public:
    using Action = std::function<void()>;
    // A clock summed from frame durations misses a round due time by rounding: 8 s at 60 Hz
    // must close in the 480th frame, not the 481st.
    static constexpr double kClockSlack = 1e-6;

    // Actions due at the same frame run in the order they were scheduled.
    void at(std::uint64_t frame, Action action);
    // Runs every action due at or before `frame`, also those that running actions schedule for
    // it. Frames never go back: an older number only runs what is already overdue.
    // Timed actions due at or before `seconds` run after the frame's own, in time order.
    void runUntil(std::uint64_t frame, double seconds);
    void runUntil(std::uint64_t frame) { runUntil(frame, seconds_); }
    // Runs `action` once the clock handed to runUntil reaches `seconds`.
    void atSeconds(double seconds, Action action);
    // The highest frame number run so far (0 before the first run) and the clock then.
    std::uint64_t lastRun() const { return lastRun_; }
    double seconds() const { return seconds_; }
    std::size_t pending() const { return actions_.size() + timed_.size(); }

private:
    std::multimap<std::uint64_t, Action> actions_;  // equal keys keep insertion order
    std::multimap<double, Action> timed_;
    std::uint64_t lastRun_ = 0;
    double seconds_ = 0;
};

}  // namespace parkade::services
