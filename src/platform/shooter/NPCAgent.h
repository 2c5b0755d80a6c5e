#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {

class CharacterDamage;
class NPCSpawner;
class Transform;
class WaypointGroup;

// What the framework learns of the player when it chooses targets for an agent: where the
// player stands and how low. The agent knows which object is the player; the framework does not.
struct PlayerStance {
    const Transform* placement = nullptr;  // none: there is no player to target
    bool crouched = false;
    bool prone = false;
};

// The orders a spawner gives an NPC it has just copied, before the copy becomes active.
struct SpawnOrders {
    Ref<NPCSpawner> spawner;
    bool huntPlayer = false;
    Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;  // counted from 1
};

// The behaviour of one NPC (an enemy soldier or a companion) as the framework sees it. The game
// implements it on the NPC's root object; the registry, the character damage, the spawners, the
// move triggers, the player's use action and the NPC attack read and order the NPC through it,
// so the framework never depends on the game's own agent.
class NPCAgent : public Component {
public:
    // Sides: 1 the player's allies, 2 and 3 two hostile sides; any other side fights no NPC.
    static constexpr int kAllySide = 1;
    // Whether an agent of side `side` fights agents of side `other`.
    static bool Hostile(int side, int other);

    // ---- What the agent is ----
    virtual int Side() const = 0;
    // Height of its eyes above its origin, which others aim at.
    virtual float EyeHeight() const = 0;
    virtual bool HuntsPlayer() const = 0;
    virtual bool HasHeardPlayer() const = 0;
    // Share of the range at which a crouching player is noticed (prone: three quarters of it).
    virtual float SneakRangeFactor() const = 0;
    virtual PlayerStance Player() const = 0;
    // Whether the agent can take part in a fight now: its object active, the agent enabled and
    // its character alive.
    bool CanFight() const;

    // ---- Targets (the registry's choice, hits) ----
    // The player becomes the target, aimed at the chest.
    virtual void TargetPlayer() = 0;
    // Another agent becomes the target; with aimAtIt the last known aim point moves onto it too.
    virtual void TargetAgent(NPCAgent& other, bool aimAtIt) = 0;

    // ---- Hits (the character damage) ----
    virtual void RecordHitTime() = 0;
    virtual bool IgnoresFriendlyFire() const = 0;
    // Whether a hit has already chosen the target of the current fight.
    virtual bool TargetChosenByHit() const = 0;
    virtual void SetTargetChosenByHit() = 0;
    virtual void SetAttackedByPlayer() = 0;
    // The character died: the agent stops moving, acting and speaking for good.
    virtual void CharacterDied() = 0;

    // ---- Orders ----
    // Before the copy becomes active.
    virtual void TakeSpawnOrders(const SpawnOrders& orders) = 0;
    // After it became active: the spawn sequence.
    virtual void StartSpawnSequence() = 0;
    // Moves its home (its guard post) to position; with runToPos it runs there as an ordered
    // move.
    virtual void GoToPosition(Vector3 position, bool runToPos) = 0;
    // Ends a turn under way, if any.
    virtual void CancelTurn() = 0;
    // Turns towards position for at most turnSeconds.
    virtual void TurnTowards(Vector3 position, float rotationSpeed, float turnSeconds,
                             bool attacking) = 0;
    // The player's use action on this agent.
    virtual void CommandNPC() = 0;
    virtual bool AcceptsUseOrders() const = 0;
    // Followers: an ally that follows the player or is on an ordered move, and does not lead.
    virtual bool FollowsPlayer() const = 0;
    virtual bool OnOrderedMove() const = 0;
    virtual bool LeadsPlayer() const = 0;
    virtual void StopFollowing() = 0;
    // Speaks its move-to line if it has one; false when it has none.
    virtual bool SpeakMoveToLine() = 0;
    // Closer than this to a point counts as being there.
    virtual float ArrivalDistance() const = 0;
    // A move trigger has sent it on its way.
    virtual void SetFollowed(bool followed) = 0;

    // ---- Aim (the NPC attack) ----
    // Last known aim point on the target.
    virtual Vector3 AimPoint() const = 0;
    virtual float TargetEyeHeight() const = 0;
    // Layers its sight and shots test.
    virtual std::uint32_t SightMask() const = 0;
    // The target's agent when the target is an NPC, else none.
    virtual NPCAgent* TargetAgentNow() const = 0;

private:
    // The character beside the agent, looked up once (CanFight asks often).
    mutable Ref<CharacterDamage> character_;
    mutable bool characterLookedUp_ = false;
};

}  // namespace platform
