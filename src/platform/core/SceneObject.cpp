/*
 * Keeps the scene tree: active switches, parent links, attached behaviours and transforms. Only
 * local transforms are stored; world poses are worked out on demand by recursing up the parents,
 * and the world setters convert back to local values. A second, drawn pose can stand in for the
 * real one during a single frame. Changes to switches, parents or behaviours are reported to the
 * engine through structureChanged.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"

namespace parkade {

SceneObject::SceneObject(Engine& engine, std::uint64_t id, std::string name)
    : engine_(engine), id_(id), name_(std::move(name)) {}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // The exchange empties fill_ before the call, so the content is made once even if the fill
    // switches this object again.
    if (active_ && fill_) std::exchange(fill_, nullptr)(*this);
    engine_.structureChanged();
}

// Goes by the object's own switch, not its ancestors'. A second fill given while one is waiting
// replaces it.
void SceneObject::fillWhenActivated(std::function<void(SceneObject&)> fill) {
    if (active_)
        fill(*this);
    else
        fill_ = std::move(fill);
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    // Read before the relinking, because both are computed through the current parent. Scale is
    // not compensated.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    engine_.structureChanged();
}

namespace {

// The scale an object's children are placed with: every ancestor's counts, not only its own.
Vec3 scaleSeenByChildren(const SceneObject& o) {
    Vec3 scale = o.localScale;
    for (const SceneObject* a = o.parent(); a; a = a->parent()) scale *= a->localScale;
    return scale;
}

}  // namespace

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition;
    // With the parent at (10, 0, 0), yaw 90 and scale 2, local (0, 0, 1) scales to (0, 0, 2),
    // turns to (2, 0, 0) and lands at (12, 0, 0).
    return parent_->position() +
           parent_->rotation() * (scaleSeenByChildren(*parent_) * localPosition);
}

void SceneObject::setPosition(const Vec3& world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    // Undoes position() in reverse order; the division needs every ancestor's scale to be
    // non-zero.
    localPosition = (glm::inverse(parent_->rotation()) * (world - parent_->position())) /
                    scaleSeenByChildren(*parent_);
}

Quat SceneObject::rotation() const {
    if (!parent_) return localRotation;
    return glm::normalize(parent_->rotation() * localRotation);
}

void SceneObject::setRotation(const Quat& world) {
    localRotation =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
}

void SceneObject::setDrawnPose(const Vec3& position, const Quat& rotation) {
    // The real pose is stored beside the drawn one so that ownDrawnPose can tell whether the
    // object, or an ancestor, has moved since.
    drawn_ = {engine_.time().frame, this->position(), this->rotation(), position, rotation};
}

bool SceneObject::ownDrawnPose() const {
    return drawn_.frame == engine_.time().frame && drawn_.atPosition == position() &&
           drawn_.atRotation == rotation();
}

Vec3 SceneObject::drawnPosition() const {
    if (ownDrawnPose()) return drawn_.position;
    if (!parent_) return localPosition;
    return parent_->drawnPosition() +
           parent_->drawnRotation() * (scaleSeenByChildren(*parent_) * localPosition);
}

Quat SceneObject::drawnRotation() const {
    if (ownDrawnPose()) return drawn_.rotation;
    if (!parent_) return localRotation;
    return glm::normalize(parent_->drawnRotation() * localRotation);
}

Euler SceneObject::eulerAngles() const {
    return eulerFromQuat(rotation());
}

void SceneObject::setEulerAngles(const Euler& world) {
    setRotation(quatFromEuler(world));
}

void SceneObject::rotateAroundWorldAxis(const Vec3& axis, float degrees) {
    const Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Multiplying on the left turns about the world axis; on the right it would be the object's
    // own.
    setRotation(turn * rotation());
}

void SceneObject::lookAt(const Vec3& point, const Vec3& up) {
    const Vec3 dir = point - position();
    // A point within about 1e-6 units gives no direction to normalise, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(lookRotation(dir, up));
}

Behaviour* SceneObject::getByClass(const std::string& className) const {
    for (auto& b : behaviours_)
        if (className == b->className()) return b.get();
    return nullptr;
}

void SceneObject::attach(std::unique_ptr<Behaviour> behaviour) {
    behaviour->object_ = this;
    behaviours_.push_back(std::move(behaviour));
    engine_.structureChanged();
}

}  // namespace parkade
