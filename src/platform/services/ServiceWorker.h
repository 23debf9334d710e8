#pragma once
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace parkade::services {

// One background thread running tasks in the order they were handed in. The stand-ins raise their
// callbacks here so game handlers cross a real thread boundary, as they would with a real SDK.
class ServiceWorker {
public:
    using Task = std::function<void()>;

    ServiceWorker();
    ~ServiceWorker() { stop(); }
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    // Tasks handed in after stop() are dropped.
    void run(Task task);
    // Drops tasks that have not started, lets the running one finish and joins. Owners call it
    // before destroying what their tasks refer to. Safe to call twice.
    void stop();
    // Blocks until every task handed in before the call has finished, then rethrows the first
    // exception a task raised since the last call (a throwing handler surfaces on the caller's
    // thread instead of ending the process). Calling it from a task would wait for itself: throws
    // std::logic_error instead.
    void awaitIdle();
    bool onWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;  // a task arrived or the worker is stopping
    std::condition_variable idle_;  // the queue ran dry
    std::deque<Task> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // declared last: starts once the state above exists
};

}  // namespace parkade::services
