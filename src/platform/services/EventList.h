#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace parkade::services {

// The handlers subscribed to one SDK event. Subscribing happens on the main thread and raising on
// a service worker, so the list is locked; handlers run outside the lock, so one may subscribe
// another without deadlock (the new one first hears the next event).
template <class... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;

    void subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }

    void raise(Args... args) const {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (auto& handler : handlers) handler(args...);
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace parkade::services
