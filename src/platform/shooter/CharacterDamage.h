#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"
#include "platform/shooter/HitInfo.h"
#include "platform/shooter/InstanceEvent.h"

namespace platform {

class NPCAgent;
class NPCRegistry;

// The hit points and death of one NPC (an enemy soldier or a companion of the player), on the
// NPC's root object. Weapons, explosions and scripts hurt it through ApplyDamage; the mission
// rules count its death through OnNPCKilled; the enemy agent and effects watch HitTaken and
// Died.
//
// When the NPC has an agent (NPCAgent), every hit is noted on it, and a hit on an NPC already
// below kRetargetBelowShare of its hit points makes it turn on the attacker: another side's NPC,
// or the player (unless it ignores friendly fire). Its death stops the agent for good.
//
// While alive and active it is a member of the scene's NPC registry.
class CharacterDamage final : public Component {
public:
    // Raised once per NPC, at the hit that takes its hit points from above 0 to 0 or below,
    // whoever caused it: (the NPC's isGoodNPC, whether that hit was a headshot).
    static inline WorldEvent<bool, bool> OnNPCKilled;

    float hitPoints = 100;
    // One of the player's allies; their deaths do not count towards a mission's kill target.
    bool isGoodNPC = false;
    // Optional template copied in the body's place on death (a ragdoll or a corpse); the NPC's
    // own object then goes at once.
    Ref<GameObject> deadReplacement;
    // Without a replacement the dead NPC's object stays this many seconds of game time (so the
    // fatal hit's effects can play), then is destroyed.
    float removeBodyDelay = 0.25f;
    static constexpr float kRetargetBelowShare = 0.65f;

    // Every hit the living NPC takes, after its hit points were lowered; on the fatal hit
    // IsDead() already reads true. Hits on a dead NPC raise nothing.
    InstanceEvent<const HitInfo&> HitTaken;
    // The death, after OnNPCKilled and after the NPC left the registry, before its body is
    // removed: the agent stops moving and acting here, a ragdoll can start.
    InstanceEvent<const HitInfo&> Died;

    // A hit of unknown origin (scripts, tests).
    void ApplyDamage(float damage, bool isHeadshot);
    void ApplyDamage(const HitInfo& hit);

    bool IsDead() const { return dead_; }
    // The hit points the NPC was created with.
    float InitialHitPoints() const { return initialHitPoints_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NPCRegistry;
    void ReactToHit(NPCAgent& agent, const HitInfo& hit, float hitPointsBefore);
    void Die(const HitInfo& hit);
    void LeaveRegistry();

    bool dead_ = false;
    float initialHitPoints_ = 0;
    Ref<NPCRegistry> registry_;  // the registry listing this NPC, set by the registry
};

}  // namespace platform
