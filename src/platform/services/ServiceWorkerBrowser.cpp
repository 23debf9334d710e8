#include <stdexcept>
#include <utility>

#include "platform/services/ServiceWorker.h"

// The browser build has no threads (threads there need cross-origin isolation, which a phone on
// a plain http page does not get). Tasks wait in the queue and run on the caller's thread at the
// hand-over point, so the stand-ins' events still reach the game through the main-thread queue,
// one frame later, as on the desktop.
namespace parkade::services {

ServiceWorker::ServiceWorker() = default;

void ServiceWorker::stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
}

void ServiceWorker::run(Task task) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back(std::move(task));
}

void ServiceWorker::awaitIdle() {
    if (busy_) throw std::logic_error("ServiceWorker::awaitIdle called from its own task");
    while (!stopping_ && !tasks_.empty()) {
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        try {
            task();
        } catch (...) {
            if (!failure_) failure_ = std::current_exception();
        }
        busy_ = false;
    }
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void ServiceWorker::loop() {}

}  // namespace parkade::services
