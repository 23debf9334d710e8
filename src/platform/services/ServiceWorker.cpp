/*
 * Passes tasks from callers to one background thread through a queue guarded by a mutex. The loop
 * takes a task, runs it unlocked and keeps the first exception until awaitIdle() rethrows it on
 * the caller's thread.
 */
#include "platform/services/ServiceWorker.h"

#include <stdexcept>
#include <utility>

namespace parkade::services {

ServiceWorker::ServiceWorker() : thread_([this] { loop(); }) {}

void ServiceWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_one();
    idle_.notify_all();
    // A thread cannot join itself, so a stop() from a task only sets the flag; after a join,
    // joinable() is false and a repeated call passes.
    if (thread_.joinable() && !onWorkerThread()) thread_.join();
}

void ServiceWorker::run(Task task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void ServiceWorker::awaitIdle() {
    if (onWorkerThread())
        throw std::logic_error("ServiceWorker::awaitIdle called from its own task");
    std::unique_lock lock(mutex_);
    // The queue is already empty while the last task runs, so busy_ must be checked too.
    idle_.wait(lock, [this] { return stopping_ || (tasks_.empty() && !busy_); });
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void ServiceWorker::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) return;
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        // Unlocked while the task runs, so it can call run() itself without deadlock.
        lock.unlock();
        std::exception_ptr failure;
        try {
            task();
        } catch (...) {
            failure = std::current_exception();
        }
        task = nullptr;  // release what the task captured before reporting idle
        lock.lock();
        busy_ = false;
        if (failure && !failure_) failure_ = failure;
        if (tasks_.empty()) idle_.notify_all();
    }
}

}  // namespace parkade::services
