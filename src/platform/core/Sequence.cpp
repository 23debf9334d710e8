/*
 * Coroutines are driven here from wait to wait: start runs one to its first wait, resumeDue
 * continues those that are due, and both use advance to turn the requested wait into a ready time
 * and frame. Ended entries are first marked dead; start and endOwnedBy leave collecting them for
 * later while resuming_ is above zero, because a coroutine must not be destroyed while it is
 * executing.
 */
#include "platform/core/Sequence.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"

namespace parkade {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

SequenceRunner::~SequenceRunner() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

void SequenceRunner::start(Behaviour* owner, Sequence sequence, double gameTime,
                           std::uint64_t frame) {
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->handle = sequence.release();
    Entry& e = *entry;
    // Listed before it runs, so a failure or its owner's end during the first run marks it.
    entries_.push_back(std::move(entry));
    // The reference survives sequences started during this run: the vector may reallocate, but the
    // entry itself stays on the heap.
    if (!advance(e, gameTime, frame)) e.dead = true;
    if (resuming_ == 0) collect();
}

bool SequenceRunner::advance(Entry& entry, double gameTime, std::uint64_t frame) {
    auto& promise = entry.handle.promise();
    promise.wait = Sequence::promise_type::Wait::None;
    // resume() never throws (the promise keeps the failure), so the count cannot be left raised.
    ++resuming_;
    entry.handle.resume();
    --resuming_;
    if (promise.failure) {
        entry.dead = true;  // finished by its failure; collected later, never resumed again
        reportFailure(entry, std::exchange(promise.failure, nullptr));
        return false;
    }
    if (entry.handle.done()) return false;
    // WaitSeconds of 0.5 at game time 10 is ready at 10.5, whatever the frame; NextFrame in frame
    // 7 is ready in frame 8.
    if (promise.wait == Sequence::promise_type::Wait::Seconds) {
        entry.readyAt = gameTime + promise.seconds;
        entry.readyFrame = frame;
    } else {
        entry.readyAt = gameTime;
        entry.readyFrame = frame + 1;
    }
    return true;
}

void SequenceRunner::reportFailure(const Entry& entry, const std::exception_ptr& failure) {
    const std::string context = entry.owner ? entry.owner->className() : "sequence";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        log_.exception(e.what(), context);
    } catch (...) {
        log_.exception("unknown failure", context);
    }
}

void SequenceRunner::resumeDue(double gameTime, std::uint64_t frame) {
    // Only sequences that existed when the phase began; new ones already ran to their first wait.
    const std::size_t count = entries_.size();
    // Indexing stays valid when a resumed sequence starts another and the vector grows.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // The small tolerance keeps rounding in the time sums from delaying a wait by a frame.
        if (e.dead || frame < e.readyFrame || gameTime + 1e-9 < e.readyAt) continue;
        if (!advance(e, gameTime, frame)) e.dead = true;
    }
    collect();
}

void SequenceRunner::endOwnedBy(const Behaviour* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->dead = true;
    // A sequence may end its own owner; it is then only marked, and runs on to its next wait
    // before being collected.
    if (resuming_ == 0) collect();
}

std::size_t SequenceRunner::running() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

// Destroys each dead frame as its entry is removed, so none is destroyed twice, and keeps the
// survivors in starting order.
void SequenceRunner::collect() {
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](auto& e) {
        if (!e->dead) return false;
        e->handle.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

}  // namespace parkade
