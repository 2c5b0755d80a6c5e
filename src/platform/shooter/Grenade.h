#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/shooter/InstanceEvent.h"
#include "platform/shooter/PlayerLayers.h"

namespace platform {

// A thrown hand grenade, on the grenade's object (a copy of the inventory's template): flies
// under gravity, its ball swept through the world so it bounces off what it meets (losing
// speed) and comes to rest on the ground; when its fuse has burnt down it hurts every
// character within its radius, less with distance, marked as an explosion of the thrower.
// Scenery shields: a character is hurt only when a straight line from the blast reaches its
// body's middle or its head without meeting a still collider. The object goes once it has
// exploded.
class Grenade final : public Component {
public:
    float fuseSeconds = 2.5f;
    float radius = 7;
    // Damage at the centre; it falls off linearly to 0 at the radius.
    float damage = 160;
    float gravity = 20;
    // Share of the speed kept across a bounce, and the ball's size for its sweeps.
    float bounciness = 0.35f;
    // Share of the speed along a surface kept across a bounce.
    float friction = 0.7f;
    float ballRadius = 0.08f;
    // What the ball bounces off (not the player's own body, which throws it).
    std::uint32_t collisionMask = PlayerLayers::kWorldMask;

    Vector3 velocity;

    // At the explosion: its centre.
    InstanceEvent<Vector3> Exploded;

    // Starts the flight and the fuse; thrower is the character the hits are counted for.
    void Launch(Vector3 startVelocity, GameObject& thrower);
    bool HasExploded() const { return exploded_; }
    // Lying still on the ground.
    bool Resting() const { return resting_; }
    // Whether a line from the blast centre reaches point, for a character whose placement is
    // target: still colliders in between block it, the character's own and moving ones do not.
    bool Reaches(Vector3 centre, Vector3 point, const Transform& target) const;
    void Explode();

    void Update() override;

private:
    void Fly(float dt);

    Ref<GameObject> thrower_;
    double explodeAt_ = 0;
    bool launched_ = false;
    bool exploded_ = false;
    bool resting_ = false;
    mutable std::vector<RaycastHit> hits_;  // scratch of the shielding test
};

}  // namespace platform
