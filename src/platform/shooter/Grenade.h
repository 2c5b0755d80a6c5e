#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/shooter/InstanceEvent.h"

namespace platform {

// A thrown hand grenade, on the grenade's object (a copy of the inventory's template): flies
// under gravity, bounces off what it meets losing speed, and when its fuse has burnt down
// hurts every character within its radius, less with distance, marked as an explosion of the
// thrower. The object goes once it has exploded.
class Grenade final : public Component {
public:
    float fuseSeconds = 2.5f;
    float radius = 7;
    // Damage at the centre; it falls off linearly to 0 at the radius.
    float damage = 160;
    float gravity = 20;
    // Share of the speed kept across a bounce, and the ball's size for its sweeps.
    float bounciness = 0.35f;
    float ballRadius = 0.08f;

    Vector3 velocity;

    // At the explosion: its centre.
    InstanceEvent<Vector3> Exploded;

    // Starts the flight and the fuse; thrower is the character the hits are counted for.
    void Launch(Vector3 startVelocity, GameObject& thrower);
    bool HasExploded() const { return exploded_; }
    void Explode();

    void Update() override;

private:
    void Fly(float dt);

    Ref<GameObject> thrower_;
    double explodeAt_ = 0;
    bool launched_ = false;
    bool exploded_ = false;
};

}  // namespace platform
