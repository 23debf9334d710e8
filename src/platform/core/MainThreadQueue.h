#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace parkade {

// Worker threads (ad network callbacks, service completions) hand work to the frame loop here;
// the loop drains it once per frame, so game state is only ever touched on the main thread.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    void post(Task task);
    // Runs every task posted before the call; tasks posted while draining wait for the next drain.
    std::size_t drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace parkade
