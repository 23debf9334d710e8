#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace parkade::services::testing {

// Collects what handlers report, from whichever thread they run on. Tests read it on the main
// thread after a hand-over.
class Recorder {
public:
    void add(std::string entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
        if (std::this_thread::get_id() == main_) ++onMainThread_;
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(entries_, {});
    }
    int onMainThread() const {
        std::lock_guard lock(mutex_);
        return onMainThread_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
    int onMainThread_ = 0;
    const std::thread::id main_ = std::this_thread::get_id();
};

}  // namespace parkade::services::testing
