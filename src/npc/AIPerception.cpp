// Perception: whom the agent fights, and whether it sees or hears that target.

#include <cmath>

#include "npc/AI.h"

namespace npc {

using platform::Vector3;

namespace {
constexpr float kSettleSeconds = 1;
constexpr float kSearchSeconds = 6;
constexpr float kAlertedAfterHitSeconds = 6;
constexpr float kDropQuietSeconds = 2.5f;
constexpr float kShotHeardSeconds = 2;
constexpr float kLeanMinDistance = 2;
constexpr float kLeanMinAmount = 0.1f;
constexpr float kChestShare = 0.25f;
// The player counts as behind when the direction to it is more than about 116.7 degrees off
// the agent's facing.
constexpr float kBehindDot = -0.45f;
constexpr float kMinAimDistance = 0.00001f;
}  // namespace

platform::Transform* AI::LeanPoint() const {
    const platform::PlayerMovement* movement = FPSWalker.Get();
    platform::GameObject* lean = movement ? movement->leanObject.Get() : nullptr;
    return lean ? &lean->transform() : nullptr;
}

bool AI::TargetIsPlayer() const {
    const platform::Transform* t = target.Get();
    return t && t == playerTransform.Get();
}

bool AI::TargetIsLeanPoint() const {
    const platform::Transform* t = target.Get();
    return t && t == LeanPoint();
}

bool AI::TargetIsFitAgent() const {
    const AI* other = TargetAIComponent.Get();
    return other && other->IsActiveAndEnabled() && target.Get() == &other->transform();
}

platform::Collider* AI::PlayerBody() const {
    // The body capsule: the collider on the player's root (its character controller).
    const platform::GameObject* player = playerObj.Get();
    return player ? player->GetComponent<platform::Collider>() : nullptr;
}

float AI::PlayerChestHeight() const {
    // A quarter of the body's height above its middle. The player's origin is at its feet, so
    // a quarter of the height above the origin would be the knees: low cover would hide a
    // standing player and the shots would go into it.
    const platform::PlayerMovement* movement = FPSWalker.Get();
    if (!movement) return 0;
    const float height = movement->BodyHeight();
    return height * 0.5f + height * kChestShare;
}

// Each change of target keeps TargetAIComponent (an NPC target's agent, else none) and
// pursueTarget (the target is the lean point) true to the new target.
void AI::SetTargetPlayer() {
    if (!playerTransform || !PlayerWeaponsComponent) ResolvePlayer();
    target = playerTransform;
    targetEyeHeight = PlayerChestHeight();
    TargetAIComponent = nullptr;
    pursueTarget = false;
}

void AI::SetTargetLeanPoint() {
    target = LeanPoint();
    targetEyeHeight = 0;
    TargetAIComponent = nullptr;
    pursueTarget = target != nullptr;
}

void AI::ClearTarget() {
    target = nullptr;
    TargetAIComponent = nullptr;
    pursueTarget = false;
}

bool AI::PartOf(const platform::GameObject& object, const platform::Transform* root) const {
    if (!root) return false;
    for (const platform::Transform* t = &object.transform(); t; t = t->Parent())
        if (t == root) return true;
    return false;
}

void AI::CanSeeTarget() {
    const float now = Now();
    if (now < spawnTime + kSettleSeconds) return;
    // A player that became active after the agent's set-up is found on the first look.
    if (!playerTransform) ResolvePlayer();

    // A target that has gone from the fight.
    const AI* targetAgent = TargetAIComponent.Get();
    const platform::Transform* current = target.Get();
    if ((targetAgent && !targetAgent->IsActiveAndEnabled()) ||
        (current && !current->gameObject().ActiveInHierarchy())) {
        ClearTarget();
        targetVisible = false;
        heardTarget = false;
        return;
    }

    const platform::Transform& own = transform();
    const Vector3 eye = own.Position() + upVec * eyeHeight;
    const platform::PlayerMovement* movement = FPSWalker.Get();
    const platform::Transform* player = playerTransform.Get();
    if ((factionNum != kAllySide || playerAttacked) && movement && player) {
        const Vector3 chest = player->Position() + Vector3::Up() * PlayerChestHeight();
        const float d = Vector3::Distance(eye, chest);

        // Hearing the player's shots.
        if (!heardPlayer && !huntPlayer) {
            const bool targetAllowsIt = !target || TargetIsPlayer() || TargetIsLeanPoint();
            const platform::WeaponInventory* inventory = PlayerWeaponsComponent.Get();
            WeaponBehaviorComponent = inventory ? inventory->WeaponInHand() : nullptr;
            const platform::Weapon* weapon = WeaponBehaviorComponent.Get();
            if (now > movement->dropTime + kDropQuietSeconds && d < listenRange && targetAllowsIt &&
                weapon && now < weapon->shotStartTime + kShotHeardSeconds && !weapon->silentShots) {
                if (TargetIsLeanPoint()) {
                    targetEyeHeight = 0;
                    pursueTarget = true;
                } else {
                    SetTargetPlayer();
                }
                timeout = now + kSearchSeconds;
                heardPlayer = true;
                return;
            }
        }

        if (huntPlayer) SetTargetPlayer();

        // A player leaning out from cover is looked for at the lean point by an alerted agent.
        if (d < attackRangeAmt) {
            const float lean = std::fabs(movement->leanAmount);
            if (d > kLeanMinDistance && lean > kLeanMinAmount && TargetIsPlayer() &&
                (now < attackedTime + kAlertedAfterHitSeconds || heardPlayer))
                SetTargetLeanPoint();
            if (TargetIsLeanPoint() && (d < kLeanMinDistance || lean < kLeanMinAmount))
                SetTargetPlayer();
        }
    }

    const bool targetIsPlayer = TargetIsPlayer();
    if (!(targetIsPlayer || TargetIsLeanPoint() || TargetIsFitAgent())) {
        targetVisible = false;
        return;
    }

    const platform::Transform& aimed = *target.Get();
    targetPos = aimed.Position() + aimed.Up() * targetEyeHeight;
    const Vector3 toTarget = targetPos - eye;
    targetDistance = toTarget.Magnitude();
    targetDirection =
        targetDistance > kMinAimDistance ? toTarget / targetDistance : Vector3::Zero();

    if (targetDistance > attackRangeAmt) {
        sightBlocked = true;
        targetVisible = false;
        return;
    }

    // The hits are walked nearest first, past the agent's own body: the first one not of the
    // agent decides, so a wall in front always hides what stands behind it. That one is all the
    // walk needs, and all the ray keeps.
    hits.clear();
    platform::RaycastHit nearest;
    if (platform::Physics::RaycastExcept(eye, targetDirection, nearest, targetDistance, searchMask,
                                         own))
        hits.push_back(nearest);
    sightBlocked = false;

    // An agent that is not alert does not see a player standing behind it.
    if (!huntPlayer && timeout < now && now > attackedTime + kAlertedAfterHitSeconds &&
        targetIsPlayer && !heardPlayer && movement && !movement->sprinting) {
        if (Vector3::Dot(targetDirection, own.Forward()) < kBehindDot) {
            sightBlocked = true;
            playerIsBehind = true;
            targetVisible = false;
            return;
        }
    }
    playerIsBehind = false;

    bool blocked = false;
    const platform::Component* leanCollider = movement ? movement->leanCollider.Get() : nullptr;
    const platform::Collider* body = PlayerBody();
    for (const platform::RaycastHit& hit : hits) {
        const platform::Collider* collider = hit.collider.Get();
        if (!collider) continue;
        if (!PartOf(collider->gameObject(), &aimed)) {
            blocked = true;
            break;
        }
        // A companion the player has not hurt does not see, or shoot, through the player.
        if (factionNum == kAllySide && !playerAttacked &&
            (collider == body || collider == leanCollider)) {
            blocked = true;
            break;
        }
        attackHit = hit;
        break;
    }

    if (!blocked) {
        pursueTarget = TargetIsLeanPoint();
        targetVisible = true;
        return;
    }

    sightBlocked = true;
    // An NPC target heard firing nearby keeps the search going.
    const AI* other = TargetAIComponent.Get();
    if (other && !huntPlayer && other->attackTime > now &&
        Vector3::Distance(own.Position(), other->transform().Position()) < listenRange) {
        timeout = now + kSearchSeconds;
        heardTarget = true;
    }
    targetVisible = false;
}

void AI::SearchTarget() {
    if (!attackFinished) return;
    if (TargetIsPlayer() || TargetIsLeanPoint() || TargetIsFitAgent()) {
        if (!huntPlayer) {
            speedAmt = runSpeed;
            TravelToPoint(target->Position());
        }
        return;
    }
    timeout = 0;
    damaged = false;
}

}  // namespace npc
