/*
 * Keeps a collider's registration with the world's PhysicsScene in step with its life, and builds
 * its world-space shape from its transform. Enabling registers it; disabling or destroying takes
 * it out if scene_ is still set. Raycast and ClosestPoint test a shape built at the call, not the
 * placement stored in shape_.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"

namespace platform {
namespace {

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

// A copy starts unregistered and ignores nothing: the world registers it when it is enabled.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), moving(other.moving) {}

Collider::~Collider() {
    if (scene_) scene_->Unregister(*this);
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                       float maxDistance) const {
    Vector3 dir = direction.Normalized();
    // Written as a negation so that a NaN maxDistance is refused too. A refusal or a miss leaves
    // hit as it was.
    if (dir == Vector3::Zero() || !(maxDistance > 0)) return false;
    ShapeHit h;
    if (!shape_query::Ray(WorldShape(), origin, dir, maxDistance, h)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = h.distance;
    hit.point = h.point;
    hit.normal = h.normal;
    return true;
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    return shape_query::ClosestPoint(WorldShape(), point);
}

void Collider::PlacementChanged() {
    if (!scene_) return;
    if (registeredMoving_ != moving || shape_.kind != Kind()) {
        // scene_ is set only while registered, so the pointer is kept in a local across
        // Unregister.
        PhysicsScene* scene = scene_;
        scene->Unregister(*this);
        scene->Register(*this);
        return;
    }
    if (registeredMoving_)
        scene_->SyncOne(*this);
    else
        scene_->StaticChanged();
}

void Collider::OnEnable() {
    gameObject().world().Service<PhysicsScene>().Register(*this);
}

void Collider::OnDisable() {
    if (scene_) scene_->Unregister(*this);
}

Shape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 scale = t.LossyScale();
    return Shape::Box(t.TransformPoint(center), t.Rotation(), Vector3::Scale(scale, size) * 0.5f);
}

Shape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.LossyScale();
    // The largest axis counts by size, not sign: scale (1, -3, 2) and radius 0.5 give 1.5.
    return Shape::Sphere(t.TransformPoint(center), radius * MaxAbs(MaxAbs(s.x, s.y), s.z));
}

Shape CapsuleCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.LossyScale();
    float r = std::fabs(radius) * MaxAbs(s.x, s.z);
    // At unit scale, height 2 and radius 0.5 give a half core of 0.5; height 0.8 gives -0.1,
    // clamped to 0, which leaves a sphere.
    float halfCore = std::max(0.0f, std::fabs(height * s.y) * 0.5f - r);
    Vector3 mid = t.TransformPoint(center);
    Vector3 up = (t.Rotation() * Vector3::Up()).Normalized();
    return Shape::Capsule(mid - up * halfCore, mid + up * halfCore, r);
}

}  // namespace platform
