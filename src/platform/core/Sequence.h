#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace parkade {

class Behaviour;
class Log;

// A timed sequence: a C++20 coroutine that co_awaits WaitSeconds (scaled game time) or NextFrame.
// It is owned by the behaviour that started it and ends when that behaviour is destroyed.
class Sequence {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds };
        Wait wait = Wait::None;
        float seconds = 0;
        std::exception_ptr failure;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = Sequence::promise_type::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = Sequence::promise_type::Wait::Frame;
    }
    void await_resume() const noexcept {}
};

// Runs the sequences of every behaviour. A sequence runs to its first wait as soon as it is
// started; afterwards it resumes in the frame loop's sequence phase once its wait is over.
// A sequence that fails ends there with one exception line in the log naming its owner's class;
// the frame and every other sequence go on.
class SequenceRunner {
public:
    explicit SequenceRunner(Log& log) : log_(log) {}
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    void start(Behaviour* owner, Sequence sequence, double gameTime, std::uint64_t frame);
    void resumeDue(double gameTime, std::uint64_t frame);
    void endOwnedBy(const Behaviour* owner);
    std::size_t running() const;

private:
    struct Entry {
        Behaviour* owner;
        Sequence::Handle handle;
        double readyAt = 0;            // game time, for waits in seconds
        std::uint64_t readyFrame = 0;  // for waits of one frame
        bool dead = false;
    };
    // Advances one coroutine to its next wait; false once it has finished.
    bool advance(Entry& entry, double gameTime, std::uint64_t frame);
    void reportFailure(const Entry& entry, const std::exception_ptr& failure);
    void collect();

    Log& log_;
    std::vector<std::unique_ptr<Entry>> entries_;
    int resuming_ = 0;
};

}  // namespace parkade
