#pragma once
// Internal: turns the contact manifolds of each step into "began touching" events.
#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace parkade::physics {

// Call order per step: observe() for every manifold with contact points, then finish(). A pair
// begins when its closest point comes within kBeginDistance and ends only when its manifolds have
// no points left (Bullet drops them ~2 cm apart), so resting jitter cannot re-fire it.
class PairTracker {
public:
    static constexpr float kBeginDistance = 0.005f;  // m, negative is penetration

    void observe(BodyId a, BodyId b, float closestDistance, bool trigger);
    // Appends two events per new pair, pairs in (lower id, higher id) order.
    void finish(std::vector<PairEvent>& events);
    // The body left the world: whatever it touched reports again when it is back.
    void forget(BodyId id);

private:
    struct Seen {
        std::uint64_t key;
        float distance;
        bool trigger;
    };
    std::vector<Seen> seen_;
    std::vector<std::uint64_t> touching_;  // sorted
};

}  // namespace parkade::physics
