#include "platform/physics/NearbySolids.h"

#include <algorithm>

namespace parkade::physics {

namespace {

// Around the rays that built the list: a car moves this far before it is built again.
constexpr btScalar kReach = 2;
// More moving bodies than this and testing each costs more than the walk.
constexpr std::size_t kMaxMoving = 16;
constexpr btScalar kSlack = 0.001f;  // m

const btDbvtProxy* proxyOf(const btCollisionObject& object) {
    return static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
}

const btCollisionObject* objectOf(const btDbvtNode* leaf) {
    return static_cast<const btCollisionObject*>(
        static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
}

struct Collect : btDbvt::ICollide {
    explicit Collect(std::vector<const btCollisionObject*>& out) : out(out) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override { out.push_back(objectOf(leaf)); }
    std::vector<const btCollisionObject*>& out;
};

struct CollectFixed : btDbvt::ICollide {
    CollectFixed(std::vector<const btCollisionObject*>& out,
                 const std::vector<const btCollisionObject*>& moving)
        : out(out), moving(moving) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override {
        const btCollisionObject* object = objectOf(leaf);
        if (object->hasContactResponse() && object->isStaticObject() &&
            !object->isKinematicObject() &&
            std::find(moving.begin(), moving.end(), object) == moving.end())
            out.push_back(object);
    }
    std::vector<const btCollisionObject*>& out;
    const std::vector<const btCollisionObject*>& moving;
};

// The segment as btCollisionWorld's rayTest and convexSweepTest hand it to the broadphase, and
// the broadphase's box test, written out the same way so that it decides every box the same way.
struct Ray {
    btVector3 from, inverse, castMin, castMax;
    unsigned signs[3];
    btScalar lambdaMax;

    Ray(const btVector3& from, const btVector3& to, const btVector3& castMin,
        const btVector3& castMax)
        : from(from), castMin(castMin), castMax(castMax) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            inverse[i] =
                dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
            signs[i] = inverse[i] < 0.0;
        }
        lambdaMax = dir.dot(to - from);
    }

    bool crosses(const btDbvtNode* leaf) const {
        btVector3 bounds[2];
        bounds[0] = leaf->volume.Mins() - castMax;
        bounds[1] = leaf->volume.Maxs() - castMin;
        btScalar tmin = 1.f;
        return btRayAabb2(from, inverse, signs, bounds, tmin, 0.f, lambdaMax);
    }
};

}  // namespace

bool NearbySolids::isFixed(const btCollisionObject& object) {
    return object.isStaticObject() && !object.isKinematicObject();
}

void NearbySolids::entered(const btCollisionObject& object) {
    if (isFixed(object))
        forgetRegions();
    else if (object.hasContactResponse())
        moving_.push_back(&object);
}

void NearbySolids::left(const btCollisionObject& object) {
    if (isFixed(object)) forgetRegions();
    std::erase(moving_, &object);
}

void NearbySolids::moved(const btCollisionObject& object) {
    if (!isFixed(object) || !object.hasContactResponse() ||
        std::find(moving_.begin(), moving_.end(), &object) != moving_.end())
        return;
    moving_.push_back(&object);
    forgetRegions();
}

void NearbySolids::forgetRegions() {
    for (Region& r : regions_) r.fresh = false;
}

NearbySolids::Region& NearbySolids::regionFor(const btVector3& lo, const btVector3& hi) {
    ++queries_;
    Region* oldest = nullptr;  // a stale one first, else the least recently used
    for (Region& r : regions_) {
        if (r.fresh && lo.x() >= r.min.x() && lo.y() >= r.min.y() && lo.z() >= r.min.z() &&
            hi.x() <= r.max.x() && hi.y() <= r.max.y() && hi.z() <= r.max.z()) {
            r.used = queries_;
            return r;
        }
        if (!oldest || (oldest->fresh && (!r.fresh || r.used < oldest->used))) oldest = &r;
    }
    Region& r = *oldest;
    const btVector3 reach(kReach, kReach, kReach);
    r.min = lo - reach;
    r.max = hi + reach;
    r.fixed.clear();
    CollectFixed collect(r.fixed, moving_);
    const btDbvtVolume box = btDbvtVolume::FromMM(r.min, r.max);
    for (const btDbvt& set : broadphase_.m_sets) set.collideTV(set.m_root, box, collect);
    r.fresh = true;
    r.used = queries_;
    return r;
}

bool NearbySolids::crossing(const btVector3& from, const btVector3& to, const btVector3& castMin,
                            const btVector3& castMax, std::vector<const btCollisionObject*>& out) {
    if ((to - from).fuzzyZero() || moving_.size() > kMaxMoving) return false;
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    lo += castMin;
    hi += castMax;
    const Region& region = regionFor(lo, hi);

    Ray ray(from, to, castMin, castMax);
    // The moving set changes every step: Bullet walks it, as its own ray test does.
    btDbvt& moving = broadphase_.m_sets[0];
    Collect collect(out);
    moving.rayTestInternal(moving.m_root, from, to, ray.inverse, ray.signs, ray.lambdaMax, castMin,
                           castMax, stack_, collect);
    // The fixed set: bodies that came to rest there, static or not. A box apart from the
    // segment's own by more than any rounding in the walk's test is left out before that test.
    const btVector3 slack(kSlack, kSlack, kSlack);
    const btVector3 near0 = lo - slack, near1 = hi + slack;
    auto addResting = [&](const btCollisionObject* object) {
        const btDbvtProxy* proxy = proxyOf(*object);
        if (!proxy || proxy->stage != btDbvtBroadphase::STAGECOUNT) return;
        const btDbvtVolume& box = proxy->leaf->volume;
        if (!TestAabbAgainstAabb2(box.Mins(), box.Maxs(), near0, near1)) return;
        if (ray.crosses(proxy->leaf)) out.push_back(object);
    };
    for (const btCollisionObject* object : region.fixed) addResting(object);
    for (const btCollisionObject* object : moving_) addResting(object);
    return true;
}

}  // namespace parkade::physics
