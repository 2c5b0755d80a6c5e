#include "platform/shooter/Grenade.h"

#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"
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

void Grenade::Fly(float dt) {
    velocity.y -= gravity * dt;
    Vector3 position = transform().Position() + velocity * dt;
    if (position.y < ballRadius) {
        position.y = ballRadius;
        velocity = Vector3(velocity.x, -velocity.y, velocity.z) * bounciness;
    }
    transform().SetPosition(position);
}

void Grenade::Explode() {
    if (exploded_) return;
    exploded_ = true;
    const Vector3 centre = transform().Position();
    GameObject* thrower = thrower_.Get();
    const bool byPlayer = thrower && thrower->GetComponent<PlayerController>();
    auto hitAt = [&](Vector3 where) {
        HitInfo hit;
        const float distance = Vector3::Distance(where, centre);
        hit.damage = damage * (1 - distance / radius);
        hit.isExplosion = true;
        hit.fromPlayer = byPlayer;
        hit.attacker = thrower_;
        hit.hasAttackerPosition = true;
        hit.attackerPosition = centre;
        return hit;
    };
    std::vector<CharacterDamage*> npcs;
    NPCRegistry::CollectLiveNPCs(npcs);
    for (CharacterDamage* npc : npcs) {
        // Measured to the body's middle, a metre above its feet.
        const Vector3 body = npc->transform().Position() + Vector3::Up();
        if (Vector3::Distance(body, centre) < radius) npc->ApplyDamage(hitAt(body));
    }
    std::vector<PlayerController*> players;
    World::Current().FindComponents(players);
    for (PlayerController* player : players) {
        const Vector3 body = player->transform().Position() + Vector3::Up();
        if (!player->IsDead() && Vector3::Distance(body, centre) < radius)
            player->ApplyDamage(hitAt(body));
    }
    Exploded.Raise(centre);
    World::Current().Destroy(&gameObject());
}

}  // namespace platform
