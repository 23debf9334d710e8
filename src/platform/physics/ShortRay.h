#pragma once
// Internal: the nearest solid along a short ray, from the bodies nearby.
#include <vector>

#include "platform/physics/NearbySolids.h"
#include "platform/physics/SolidRayCallback.h"

namespace parkade::physics {

// Tests each body the broadphase would hand the ray on its own, with Bullet's own single-body
// ray test, and keeps the nearest. That is the answer the broadphase walk gives as long as no two
// bodies are met at exactly the same fraction: there the walk's order decides, so a tie falls
// back to the walk.
class ShortRay {
public:
    explicit ShortRay(NearbySolids& nearby) : nearby_(nearby) {}

    // Fills `result` as btCollisionWorld::rayTest would. False, with `result` untouched, when
    // only the walk can tell: run it then.
    bool cast(const btVector3& from, const btVector3& to, SolidRayCallback& result);

private:
    NearbySolids& nearby_;
    std::vector<const btCollisionObject*> candidates_;
};

}  // namespace parkade::physics
