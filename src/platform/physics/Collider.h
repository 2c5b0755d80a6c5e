#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Shape.h"

namespace platform {

class PhysicsScene;
struct RaycastHit;

// Base of the shapes that queries find and characters bump into: a box, sphere or capsule
// placed by its object's transform (position, rotation, lossy scale), on its object's layer
// (0-31). It takes part while it is enabled and its object is active in the hierarchy.
//
// Static colliders (the default) are placed into the world's tree when it is next built: move
// or resize one at run time and call PlacementChanged(). Moving colliders (bodies, hitboxes,
// doors: set `moving`) follow their transform by themselves.
class Collider : public Component {
public:
    // A trigger volume reports enter and leave (see TriggerListener) and blocks nothing;
    // queries skip it unless asked for triggers.
    bool isTrigger = false;
    // Read when the collider is enabled; call PlacementChanged() after changing it later.
    bool moving = false;

    Collider(const Collider& other);
    ~Collider() override;

    virtual ShapeKind Kind() const = 0;
    // The shape where the transform puts it now.
    virtual Shape WorldShape() const = 0;
    Aabb Bounds() const { return WorldShape().Bounds(); }
    // This collider alone, whatever its layer or trigger flag; direction need not be unit.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const;
    // The point of the collider nearest to point (point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    // Takes a static collider's new placement, size or `moving` flag at the next query.
    void PlacementChanged();

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;

private:
    friend class PhysicsScene;
    friend class Physics;
    friend class CharacterController;

    PhysicsScene* scene_ = nullptr;  // set while registered
    bool registeredMoving_ = false;
    std::uint32_t slot_ = 0;           // index in the scene's list of its kind
    Collider* nextCarried_ = nullptr;  // the next moving collider on the same transform
    Shape shape_;                      // the placement queries use
    Aabb bounds_;
    std::uint64_t syncedStamp_ = 0;
    std::vector<Ref<Collider>> ignored_;  // contacts with these are ignored (both sides hold it)
};

// A box of `size` around `center`, in the object's local space.
class BoxCollider final : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::One();

    ShapeKind Kind() const override { return ShapeKind::Box; }
    Shape WorldShape() const override;
};

// A sphere; the radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    ShapeKind Kind() const override { return ShapeKind::Sphere; }
    Shape WorldShape() const override;
};

// A capsule standing along the object's local y axis: `height` from end to end (never less
// than the diameter), the radius grown by the larger of the x and z scales.
class CapsuleCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2;

    ShapeKind Kind() const override { return ShapeKind::Capsule; }
    Shape WorldShape() const override;
};

}  // namespace platform
