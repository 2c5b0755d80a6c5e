/*
 * Carries a thrown grenade from launch to blast. Launch sets the velocity and the game time of the
 * explosion, and Update does nothing before it. Each frame then moves the ball through Fly before
 * checking the fuse, so the blast is centred on the newest position. Explode looks for a clear
 * line to each character with Reaches and passes the resulting hit to its ApplyDamage.
 */
#include "platform/shooter/Grenade.h"

#include <algorithm>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/PlayerController.h"

namespace platform {

void Grenade::Launch(Vector3 startVelocity, GameObject& thrower) {
    velocity = startVelocity;
    thrower_ = &thrower;
    explodeAt_ = World::Current().GameTime() + fuseSeconds;
    launched_ = true;
}

void Grenade::Update() {
    if (!launched_ || exploded_) return;
    const float dt = Time::DeltaTime();
    if (dt > 0) Fly(dt);
    if (World::Current().GameTime() >= explodeAt_) Explode();
}

namespace {
// Air kept between the ball and what it touched, so the next sweep starts outside it.
constexpr float kSkin = 0.005f;
// Bounces worked out within one frame at most.
constexpr int kBouncesPerFrame = 4;
// Slower than this after a bounce off ground (a surface facing mostly up), it lies still.
constexpr float kRestSpeed = 0.6f;
constexpr float kGroundNormalY = 0.7f;
}  // namespace

void Grenade::Fly(float dt) {
    if (resting_) return;
    velocity.y -= gravity * dt;
    Vector3 position = transform().Position();
    float timeLeft = dt;
    for (int bounce = 0; bounce < kBouncesPerFrame && timeLeft > 0; ++bounce) {
        const Vector3 motion = velocity * timeLeft;
        const float length = motion.Magnitude();
        if (length < 1e-6f) break;
        const Vector3 dir = motion / length;
        RaycastHit hit;
        if (!Physics::SphereCast(position, ballRadius, dir, hit, length + kSkin, collisionMask)) {
            position += motion;
            break;
        }
        // A hit nearer than the skin would give a negative travel and move the ball backwards.
        const float travel = std::max(0.0f, hit.distance - kSkin);
        position += dir * travel;
        // Keeps the unused share of the frame for the new direction: with 0.02 s left, a length of
        // 0.4 and a travel of 0.1, 0.015 s remain.
        timeLeft *= 1 - std::min(1.0f, travel / length);
        const Vector3 n = hit.normal;
        const float into = Vector3::Dot(velocity, n);
        // Reflects only a velocity heading into the surface, where into is negative. With the
        // default values, falling at 10 while moving along at 4 leaves 3.5 upwards and 2.8 along.
        if (into < 0) {
            const Vector3 along = velocity - n * into;
            velocity = along * friction - n * (into * bounciness);
        }
        if (n.y > kGroundNormalY && velocity.Magnitude() < kRestSpeed) {
            velocity = Vector3::Zero();
            resting_ = true;
            break;
        }
    }
    transform().SetPosition(position);
}

bool Grenade::Reaches(Vector3 centre, Vector3 point, const Transform& target) const {
    const Vector3 to = point - centre;
    const float distance = to.Magnitude();
    // At almost no distance there is no usable direction to cast along.
    if (distance < 1e-4f) return true;
    Physics::RaycastAllSorted(centre, to, hits_, distance);
    for (const RaycastHit& hit : hits_) {
        const Collider* collider = hit.collider.Get();
        if (!collider || collider->moving || collider->transform().IsChildOf(target)) continue;
        return false;
    }
    return true;
}

void Grenade::Explode() {
    if (exploded_) return;
    // Set before any damage goes out, so a call to Explode from inside a hit's subscribers returns
    // at once.
    exploded_ = true;
    const Vector3 centre = transform().Position();
    GameObject* thrower = thrower_.Get();
    const bool byPlayer = thrower && thrower->GetComponent<PlayerController>();
    auto hitAt = [&](Vector3 where) {
        HitInfo hit;
        const float distance = Vector3::Distance(where, centre);
        // Half way out, at 3.5 of a radius of 7, 160 becomes 80. It stays above 0 because
        // nearestReached accepts only distances below the radius.
        hit.damage = damage * (1 - distance / radius);
        hit.isExplosion = true;
        hit.fromPlayer = byPlayer;
        hit.attacker = thrower_;
        hit.hasAttackerPosition = true;
        hit.attackerPosition = centre;
        return hit;
    };
    // The nearer of the body's middle (a metre above the feet) and the head (1.6 m) that the
    // blast reaches within its radius; false when it reaches neither.
    auto nearestReached = [&](const Transform& target, Vector3& reached) {
        const Vector3 feet = target.Position();
        const Vector3 points[2] = {feet + Vector3::Up(), feet + Vector3::Up() * 1.6f};
        float best = radius;
        bool found = false;
        for (const Vector3& point : points) {
            const float d = Vector3::Distance(point, centre);
            // best starts at the radius, so this one comparison is both the range test and the
            // choice of the nearer point, and it spares a ray cast for points that fail it.
            if (d < best && Reaches(centre, point, target)) {
                best = d;
                reached = point;
                found = true;
            }
        }
        return found;
    };
    // Collected before the first hit, because a death takes the NPC out of the registry while this
    // loop runs.
    std::vector<CharacterDamage*> npcs;
    NPCRegistry::CollectLiveNPCs(npcs);
    for (CharacterDamage* npc : npcs)
        if (Vector3 at; nearestReached(npc->transform(), at)) npc->ApplyDamage(hitAt(at));
    std::vector<PlayerController*> players;
    World::Current().FindComponents(players);
    for (PlayerController* player : players)
        if (Vector3 at; !player->IsDead() && nearestReached(player->transform(), at))
            player->ApplyDamage(hitAt(at));
    Exploded.Raise(centre);
    World::Current().Destroy(&gameObject());
}

}  // namespace platform
