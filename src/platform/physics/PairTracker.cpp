/*
 * Reports a pair of bodies once, when it starts touching: observe() collects a step's manifolds,
 * and finish() compares them with the pairs kept from the step before.
 */
#include "platform/physics/PairTracker.h"

#include <algorithm>

namespace parkade::physics {

namespace {

// Puts the lower id in the top half, so (7, 3) and (3, 7) share one key.
std::uint64_t keyOf(BodyId a, BodyId b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}
BodyId low(std::uint64_t key) {
    return BodyId(key >> 32);
}
BodyId high(std::uint64_t key) {
    return BodyId(key & 0xffffffffu);
}

}  // namespace

void PairTracker::observe(BodyId a, BodyId b, float closestDistance, bool trigger) {
    seen_.push_back({keyOf(a, b), closestDistance, trigger});
}

void PairTracker::finish(std::vector<PairEvent>& events) {
    // A compound or a car may give one pair several manifolds: merge them.
    std::sort(seen_.begin(), seen_.end(), [](const Seen& l, const Seen& r) {
        return l.key != r.key ? l.key < r.key : l.distance < r.distance;
    });
    std::vector<std::uint64_t> now;
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        const Seen& s = seen_[i];
        if (i > 0 && seen_[i - 1].key == s.key) continue;
        const bool was = std::binary_search(touching_.begin(), touching_.end(), s.key);
        // At 8 mm a new pair waits, while one already touching stays.
        if (!was && s.distance > kBeginDistance) continue;
        now.push_back(s.key);
        if (was) continue;
        events.push_back({low(s.key), high(s.key), s.trigger});
        events.push_back({high(s.key), low(s.key), s.trigger});
    }
    // The new list was filled in key order, which the next step's binary search relies on.
    touching_ = std::move(now);
    seen_.clear();
}

void PairTracker::forget(BodyId id) {
    std::erase_if(touching_, [id](std::uint64_t key) { return low(key) == id || high(key) == id; });
}

}  // namespace parkade::physics
