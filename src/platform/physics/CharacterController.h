#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace platform {

// What a Move touched: walls on the sides, a ceiling above, ground below.
enum CollisionFlags : std::uint8_t {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

// The body of a walking character: an upright capsule (its bottom at the object's origin plus
// center - height / 2) that moves only when told, sliding along what it meets. It is a moving
// collider too, so queries and other characters find it.
//
// Move sweeps the capsule through the world in steps no longer than its radius, so it never
// passes through a wall at any speed; it climbs ledges up to stepOffset, walks slopes up to
// slopeLimit (steeper ones act as walls), keeps skinWidth of air between itself and what it
// touches, and follows the ground down steps and slopes while grounded. Gravity is the
// caller's (or SimpleMove's). Other colliders of its own object and its children, triggers,
// colliders on layers outside collisionMask, and pairs set with Physics::IgnoreCollision do not
// block it.
class CharacterController final : public Collider {
public:
    Vector3 center{0, 1, 0};
    float radius = 0.5f;
    float height = 2;
    float stepOffset = 0.3f;
    float slopeLimit = 45;  // degrees
    float skinWidth = 0.02f;
    // Layers that block it.
    std::uint32_t collisionMask = Layers::kAll;

    CharacterController() { moving = true; }
    CharacterController(const CharacterController& other);

    ShapeKind Kind() const override { return ShapeKind::Capsule; }
    Shape WorldShape() const override;

    // Moves by motion (world space, metres) as far as the world allows and returns what it
    // touched. Nothing happens while the controller is disabled or its object inactive.
    CollisionFlags Move(Vector3 motion);
    // Moves at speed (metres a second, its y ignored) for this frame's delta time with gravity
    // (metres a second squared) building a falling speed that landing resets.
    CollisionFlags SimpleMove(Vector3 speed, float gravity = 9.81f);
    // Puts the character somewhere without sweeping (spawning, a scripted placement); it counts
    // as airborne until the next Move finds ground.
    void Teleport(Vector3 position);

    // Standing on walkable ground after the last Move.
    bool IsGrounded() const { return grounded_; }
    CollisionFlags LastCollisionFlags() const { return flags_; }
    // The normal of the ground under it (up while airborne).
    Vector3 GroundNormal() const { return groundNormal_; }
    // The motion the last Move made, per second of that frame's delta time.
    Vector3 Velocity() const { return velocity_; }
    // How far it has dropped since it left the ground: the highest point of its feet since
    // then minus where they are now (0 while grounded).
    float FallDistance() const;
    // The drop of its last landing, from the highest point of its feet while airborne.
    float LastLandingDrop() const { return lastLandingDrop_; }
    // Seconds of game time since it left the ground (0 while grounded).
    float AirborneSeconds() const;
    // Where its feet are: the bottom of the capsule.
    Vector3 FootPosition() const;

    void OnEnable() override;

private:
    // What one Move may touch: the scene's own placement of it (unchanged during the Move).
    struct Candidate {
        Collider* collider;
        const Shape* shape;
        Aabb bounds;
    };
    bool Blocks(const Collider& other) const;
    void Gather(const Aabb& region);
    // Moves the capsule (core p-q) along dir for up to distance; returns the travelled
    // distance and the first contact, if any.
    float Sweep(Vector3& p, Vector3& q, Vector3 dir, float distance, ShapeHit* contact,
                const Candidate** touched);
    // Sweep and slide by motion; sideways, what is steeper than the slope limit or taller than
    // the step offset above foot is a wall. Returns whether such a wall low enough to step
    // onto stopped it.
    bool SlideMove(Vector3& p, Vector3& q, Vector3 motion, bool sideways, float foot,
                   std::uint8_t& flags);
    // One try at a step of motion: lifted by the step offset first or not, across, then down
    // onto the ground. Unlifted, returns whether a low wall stopped it; lifted, whether the
    // step up was a real one.
    bool Pass(Vector3& p, Vector3& q, Vector3 across, float rise, bool lifting, float foot,
              bool wasGrounded, std::uint8_t& flags);
    // Pushes the capsule out of what it overlaps.
    void Depenetrate(Vector3& p, Vector3& q);
    // The way out of a box for a capsule whose core is inside it (false: none allowed).
    bool LeaveBox(const Shape& box, const Collider* collider, Vector3 p, Vector3 q, Vector3& normal,
                  float& depth) const;
    // Whether the capsule at p-q would overlap a collider that blocks it, other than except.
    bool Overlaps(Vector3 p, Vector3 q, const Collider* except) const;
    void MoveStep(Vector3& p, Vector3& q, Vector3 motion, std::uint8_t& flags);
    void UpdateFallTracking();

    std::vector<Candidate> candidates_;  // scratch: what one Move may touch
    float moveRadius_ = 0;               // the capsule's radius during a Move
    // The static colliders near the character, kept while it stays within nearbyRegion_.
    static constexpr float kNearbyMargin = 1.0f;
    std::vector<Candidate> nearbyStatics_;
    Aabb nearbyRegion_ = Aabb::Empty();
    std::uint64_t nearbyGeneration_ = ~0ull;
    std::uint32_t nearbyMask_ = 0;
    bool grounded_ = false;
    bool airborne_ = true;  // fall tracking: it left the ground (or never stood yet)
    CollisionFlags flags_ = kCollidedNone;
    Vector3 groundNormal_ = Vector3::Up();
    Vector3 velocity_;
    float fallingSpeed_ = 0;  // SimpleMove's
    float peakFootHeight_ = 0;
    double leftGroundAt_ = 0;
    float lastLandingDrop_ = 0;
    float progress_ = 0;  // how far across the last Pass got
};

}  // namespace platform
