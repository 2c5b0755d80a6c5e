#include "platform/shooter/CharacterDamage.h"

#include "platform/core/Check.h"
#include "platform/core/World.h"
#include "platform/shooter/NPCAgent.h"
#include "platform/shooter/NPCRegistry.h"

namespace platform {

void CharacterDamage::Awake() {
    initialHitPoints_ = hitPoints;
}

void CharacterDamage::OnEnable() {
    if (dead_) return;
    if (NPCRegistry* registry = NPCRegistry::Find()) registry->Register(*this);
}

void CharacterDamage::OnDisable() {
    LeaveRegistry();
}

void CharacterDamage::LeaveRegistry() {
    if (NPCRegistry* registry = registry_.Get()) registry->Unregister(*this);
}

void CharacterDamage::ApplyDamage(float damage, bool isHeadshot) {
    HitInfo hit;
    hit.damage = damage;
    hit.isHeadshot = isHeadshot;
    ApplyDamage(hit);
}

void CharacterDamage::ApplyDamage(const HitInfo& hit) {
    VEX_CHECK(hit.damage >= 0, "CharacterDamage::ApplyDamage needs a damage of 0 or more");
    if (dead_) return;
    const float before = hitPoints;
    hitPoints -= hit.damage;
    const bool killed = before > 0 && hitPoints <= 0;
    // Marked before anyone hears of the hit, so a further hit from inside a subscriber (a
    // chain of explosions, a script killing every NPC) finds the NPC dead and does nothing.
    if (killed) dead_ = true;
    if (NPCAgent* agent = GetComponent<NPCAgent>()) ReactToHit(*agent, hit, before);
    HitTaken.Raise(hit);
    if (killed) Die(hit);
}

void CharacterDamage::ReactToHit(NPCAgent& agent, const HitInfo& hit, float hitPointsBefore) {
    agent.RecordHitTime();
    if (dead_) return;
    // Only a badly hurt NPC (already before this hit) turns on whoever hurt it, once per fight;
    // a hunter keeps after the player and an explosion names no one to turn on.
    if (hitPointsBefore >= kRetargetBelowShare * initialHitPoints_) return;
    if (agent.TargetChosenByHit() || agent.HuntsPlayer() || hit.isExplosion) return;
    GameObject* attacker = hit.attacker.Get();
    NPCAgent* attackerAgent = attacker ? attacker->GetComponent<NPCAgent>() : nullptr;
    if (attackerAgent && attackerAgent != &agent && attackerAgent->Side() != agent.Side()) {
        agent.TargetAgent(*attackerAgent, false);
        agent.SetTargetChosenByHit();
    } else if (hit.fromPlayer && !agent.IgnoresFriendlyFire()) {
        agent.TargetPlayer();
        agent.SetAttackedByPlayer();
        agent.SetTargetChosenByHit();
    }
}

void CharacterDamage::Die(const HitInfo& hit) {
    OnNPCKilled.Raise(isGoodNPC, hit.isHeadshot);
    LeaveRegistry();
    if (NPCAgent* agent = GetComponent<NPCAgent>()) {
        if (NPCRegistry* registry = NPCRegistry::Find()) registry->RemoveAgent(*agent);
        agent->CharacterDied();
    }
    Died.Raise(hit);

    GameObject& body = gameObject();
    World& world = body.world();
    if (body.DestroyRequested()) return;
    if (GameObject* replacement = deadReplacement.Get()) {
        const Transform& placement = body.transform();
        world.Instantiate(*replacement, placement.Position(), placement.Rotation());
        body.SetActive(false);
        world.Destroy(&body);
    } else {
        world.DestroyAfter(&body, removeBodyDelay);
    }
}

}  // namespace platform
