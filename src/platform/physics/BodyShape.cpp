/*
 * Builds the Bullet collision shape for one body. The constructor has makeChild pick a maker by
 * kind, and unusable sizes or points end in std::invalid_argument. A shape with zero offset is
 * used directly; one with an offset is placed by a compound, which then becomes what get()
 * returns.
 */
#include "platform/physics/BodyShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/physics/BulletConvert.h"

namespace parkade::physics {

namespace {

// Bullet's default 4 cm margin sits inside boxes and cylinders; thin ones need less or they
// invert.
constexpr float kMaxMargin = 0.04f;
// Hull margins sit outside the points, so keep them small.
constexpr float kHullMargin = 0.01f;

std::string text(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// NaN already fails the comparisons; the sum is there to catch infinity.
bool positive(const Vec3& v) {
    return v.x > 0 && v.y > 0 && v.z > 0 && std::isfinite(v.x + v.y + v.z);
}

// Scales with the thinnest side: a half size of 0.05 m gets a 0.01 m margin, and from 0.2 m up the
// cap applies.
float marginFor(float smallestHalf) {
    return std::min(kMaxMargin, 0.2f * smallestHalf);
}

std::unique_ptr<btCollisionShape> makeBox(const Vec3& half) {
    if (!positive(half))
        throw std::invalid_argument("physics shape: box half extents must be > 0, got " +
                                    text(half));
    auto box = std::make_unique<btBoxShape>(toBt(half));
    box->setMargin(marginFor(std::min({half.x, half.y, half.z})));
    return box;
}

std::unique_ptr<btCollisionShape> makeCylinder(const Vec3& half) {
    // The axis is y, so the radius fills both x and z; half.z is ignored.
    const Vec3 dims(half.x, half.y, half.x);
    if (!positive(dims))
        throw std::invalid_argument(
            "physics shape: cylinder radius and half height must be > 0, got " + text(half));
    auto cylinder = std::make_unique<btCylinderShape>(toBt(dims));
    cylinder->setMargin(marginFor(std::min(half.x, half.y)));
    return cylinder;
}

std::unique_ptr<btCollisionShape> makeHull(const std::vector<Vec3>& points) {
    if (points.size() < 4)
        throw std::invalid_argument("physics shape: a convex hull needs at least 4 points, got " +
                                    std::to_string(points.size()));
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : points) {
        if (!std::isfinite(p.x + p.y + p.z))
            throw std::invalid_argument("physics shape: convex hull point is not finite: " +
                                        text(p));
        // False puts off the bounds update for each point, so recalcLocalAabb() must follow the
        // loop.
        hull->addPoint(toBt(p), false);
    }
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return hull;
}

std::unique_ptr<btCollisionShape> makeChild(const Shape& shape) {
    switch (shape.kind) {
        case Shape::Kind::Box:
            return makeBox(shape.halfExtents);
        case Shape::Kind::Cylinder:
            return makeCylinder(shape.halfExtents);
        case Shape::Kind::Convex:
            return makeHull(shape.points);
        case Shape::Kind::Ground:
            makeBox(shape.halfExtents);  // the same size checks as the box it stands for
            // The plane lies at the box's top: a half height of 0.5 puts it at y = 0.5 in the
            // shape's frame.
            return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), shape.halfExtents.y);
    }
    throw std::invalid_argument("physics shape: unknown kind");
}

}  // namespace

BodyShape::BodyShape(const Shape& shape) : child_(makeChild(shape)) {
    if (shape.offset == Vec3(0.f)) return;
    if (!std::isfinite(shape.offset.x + shape.offset.y + shape.offset.z))
        throw std::invalid_argument("physics shape: offset is not finite: " + text(shape.offset));
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    // The compound keeps only a raw pointer, so child_ stays the owner; root_ is declared after it
    // and is destroyed first.
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(shape.offset)),
                            child_.get());
    root_ = std::move(compound);
}

// Defined here because deleting the shapes needs the complete Bullet type, which the header only
// declares.
BodyShape::~BodyShape() = default;

}  // namespace parkade::physics
