#pragma once
// Internal: the bodies a short ray can meet, found without walking the broadphase tree.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <vector>

namespace parkade::physics {

// The broadphase walk costs a wheel ray more than the ray test itself: the endless ground's box
// holds every other box, so each ray goes down the ground's whole branch. This keeps the static
// bodies around the last queries in a short list and hands a ray or sweep the bodies the walk
// would hand it: those in the walk's set of moving bodies, walked by Bullet's own code, and the
// others whose boxes it crosses by the walk's own test. Which of them is met first is for the
// caller.
class NearbySolids {
public:
    explicit NearbySolids(btDbvtBroadphase& broadphase) : broadphase_(broadphase) {}

    // Every body entering or leaving the world passes through here, and every static one moved
    // by hand: from then on it is tested with the moving ones.
    void entered(const btCollisionObject& object);
    void left(const btCollisionObject& object);
    void moved(const btCollisionObject& object);

    // The bodies whose broadphase boxes the segment crosses, grown by the box [castMin, castMax]
    // a sweep moves (zero for a ray), in no particular order. Triggers only where Bullet's own
    // walk of the moving set hands them over: no query here looks at them. False when the list
    // cannot be trusted to be whole (a zero-length segment, too many moving bodies).
    bool crossing(const btVector3& from, const btVector3& to, const btVector3& castMin,
                  const btVector3& castMax, std::vector<const btCollisionObject*>& out);

private:
    // Static bodies whose boxes meet a box around some recent queries. A car asks from three
    // places (its wheels, ahead and behind), so three regions keep it from rebuilding each time.
    struct Region {
        btVector3 min{0, 0, 0}, max{0, 0, 0};
        std::vector<const btCollisionObject*> fixed;
        bool fresh = false;
        unsigned long used = 0;
    };
    static bool isFixed(const btCollisionObject& object);
    Region& regionFor(const btVector3& lo, const btVector3& hi);
    void forgetRegions();

    btDbvtBroadphase& broadphase_;
    std::array<Region, 3> regions_;
    unsigned long queries_ = 0;
    std::vector<const btCollisionObject*> moving_;  // the others, and statics moved by hand
    btAlignedObjectArray<const btDbvtNode*> stack_;
};

}  // namespace parkade::physics
