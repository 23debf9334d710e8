#pragma once
// Internal: the Bullet collision shape of one body.
#include <memory>

#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;

namespace parkade::physics {

// Owns the shape and, for an offset one, the compound that places it. Throws
// std::invalid_argument for sizes or hulls Bullet cannot collide.
class BodyShape {
public:
    explicit BodyShape(const Shape& shape);
    ~BodyShape();
    BodyShape(const BodyShape&) = delete;
    BodyShape& operator=(const BodyShape&) = delete;

    btCollisionShape* get() const { return root_ ? root_.get() : child_.get(); }

private:
    std::unique_ptr<btCollisionShape> child_;
    std::unique_ptr<btCollisionShape> root_;  // compound around child_, when offset
};

}  // namespace parkade::physics
