/*
 * Wraps a reference to one live agent and reads its fields at the moment of each call, so two
 * calls on either side of a sequence step can disagree. TargetKind goes through the agent's own
 * target tests, and so names the target just as the combat code sees it.
 */
#pragma once

#include "npc/AI.h"

namespace npc {

// Read access to an agent's private state, for the script driver's checks, tests and debug
// displays. It changes nothing.
class AIProbe {
public:
    // Only the reference is kept, so the agent must outlive the probe.
    explicit AIProbe(const AI& ai) : ai_(ai) {}

    bool AttackFinished() const { return ai_.attackFinished; }
    bool Turning() const { return ai_.turning; }
    bool PursueTarget() const { return ai_.pursueTarget; }
    bool SightBlocked() const { return ai_.sightBlocked; }
    bool AlertTaunt() const { return ai_.alertTaunt; }
    bool CountBackwards() const { return ai_.countBackwards; }
    bool CollisionState() const { return ai_.collisionState; }
    bool AnimInit() const { return ai_.animInit; }
    float SpeedAmt() const { return ai_.speedAmt; }
    float StepInterval() const { return ai_.stepInterval; }
    float YawAmt() const { return ai_.yawAmt; }
    float SpawnTime() const { return ai_.spawnTime; }
    float LastRunTime() const { return ai_.lastRunTime; }
    int JokeCount() const { return ai_.jokeCount; }
    float ShootAngle() const { return ai_.shootAngle; }
    float TargetDistance() const { return ai_.targetDistance; }
    platform::Vector3 StartPosition() const { return ai_.startPosition; }
    platform::Vector3 TargetPos() const { return ai_.targetPos; }
    const platform::Transform* CurWayPoint() const { return ai_.curWayPoint.Get(); }
    const platform::Weapon* HeardWeapon() const { return ai_.WeaponBehaviorComponent.Get(); }
    const platform::AudioSource* FootstepsFx() const { return ai_.footstepsFx.Get(); }
    // Refers to the agent's own list, which CanSeeTarget clears and refills with at most one hit;
    // copy it to keep a result.
    const std::vector<platform::RaycastHit>& Hits() const { return ai_.hits; }

    // What the target is: "none", "player", "lean" (the player's lean point) or "npc".
    const char* TargetKind() const {
        if (!ai_.target) return "none";
        if (ai_.TargetIsPlayer()) return "player";
        if (ai_.TargetIsLeanPoint()) return "lean";
        // This is the fallback, not a test: an agent that has been switched off still reads as
        // "npc" until the target is cleared.
        return "npc";
    }

private:
    const AI& ai_;
};

}  // namespace npc
