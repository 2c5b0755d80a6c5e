/*
 * Converts world placements into the parent's space and moves transforms about in the tree. World
 * setters go through the parent's inverse to the local setters, while MarkChanged takes a fresh
 * stamp from the world and reports the change if this transform was asked to.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

Transform::~Transform() {
    if (reportsChanges_) owner_->world().CountReporter(-1);
}

void Transform::ReportChanges() {
    // Counts each transform once however often this is called, matching the single -1 in the
    // destructor.
    if (reportsChanges_) return;
    reportsChanges_ = true;
    owner_->world().CountReporter(1);
}

void Transform::MarkChanged() {
    World& world = owner_->world();
    changeStamp_ = world.NextPlacementStamp();
    if (reportsChanges_) world.ReportPlacementChange(*this);
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

// Undoes the ancestors first, then this transform's position, rotation and scale in that order.
// With no parent or rotation, position x 10 and scale 2, world x 14 gives (14 - 10) / 2 = 2.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to 0 has no inverse and yields 0 instead of infinity or NaN.
    auto safeDivide = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
            safeDivide(unrotated.z, localScale_.z)};
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 forward = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before parent_ changes, because world values depend on the chain of parents.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // The world scale is kept too, as far as a per-axis local scale can express it.
        Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3::One();
        auto divide = [](float v, float s) { return s != 0 ? v / s : v; };
        // World scale 6 under a parent of scale 2 becomes local 3; under a parent axis of 0 the
        // world value is kept as the local one.
        localScale_ = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                       divide(scale.z, parentScale.z)};
    }
    MarkChanged();
    owner_->world().ParentChanged(*owner_);
}

Transform* Transform::Find(std::string_view name) const {
    // A child already due for destruction is returned only if no other child has the name.
    for (Transform* child : children_)
        if (child->owner_->Name() == name && !child->owner_->DestroyRequested()) return child;
    for (Transform* child : children_)
        if (child->owner_->Name() == name) return child;
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Gives 0 for a transform without a parent, the same as for a first child.
int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace platform
