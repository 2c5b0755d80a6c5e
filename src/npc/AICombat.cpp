// Combat: the attack loop, one shot, turning towards a point and the visible model's yaw.

#include <cmath>

#include "npc/AI.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace npc {

using platform::Quaternion;
using platform::Vector3;
namespace Wait = platform::Wait;

namespace {
// The loop waits this whole time, not the remainder: an attack begun 0.4 s after loading makes its
// first pass at about 1.4 s.
constexpr float kYoungSceneSeconds = 1;
constexpr float kPassSeconds = 0.3f;
constexpr float kSearchSeconds = 6;
constexpr float kAttackTurnSpeed = 20;
constexpr float kAttackTurnSeconds = 2;
constexpr float kHoldAfterShotSeconds = 2;
constexpr float kRecoverySpread = 0.75f;
constexpr float kMinAimProduct = 1e-15f;
constexpr float kModelYawDegreesPerSecond = 180;
// A turn has nothing left to face once the point is this close on the ground plane.
constexpr float kFacingEpsilon = 1e-4f;
}  // namespace

// PassPrologue starts this sequence and the patrol or watch loop awaits it, so each co_return
// hands movement back to that loop. A pass checks the target, speaks, drops a target out of range,
// looks through CanSeeTarget, then shoots or searches.
platform::Sequence AI::AttackTarget() {
    for (;;) {
        if (platform::Time::SinceSceneLoad() < kYoungSceneSeconds)
            co_await Wait::Seconds(kYoungSceneSeconds);

        const AI* targetAgent = TargetAIComponent.Get();
        if (!target || (targetAgent && !targetAgent->IsActiveAndEnabled() && !huntPlayer)) {
            TargetAIComponent = nullptr;
            timeout = 0;
            heardPlayer = false;
            heardTarget = false;
            damaged = false;
            co_return;
        }

        const float now = Now();
        // Where alert clips exist, taunts wait until one has played, so the alert line opens the
        // fight.
        if (now > lastTauntTime + tauntDelay && Draw01() < tauntChance &&
            (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
            PlayVoice(PickClip(tauntSnds), tauntVol, true, 1);
            lastTauntTime = now;
        }
        // alertTaunt holds this to one line until the search below gives up and clears it.
        // Stamping lastTauntTime keeps a taunt from following at once.
        if (!alertTaunt && !alertSnds.empty()) {
            PlayVoice(PickClip(alertSnds), alertVol, true, 1);
            lastTauntTime = now;
            alertTaunt = true;
        }

        const float a = Vector3::Distance(transform().Position(), target->Position());
        if (huntPlayer) {
            InitializeAnim();
            SetTargetPlayer();
            speedAmt = runSpeed;
            if (const platform::Transform* player = playerTransform.Get())
                TravelToPoint(player->Position());
        } else {
            if (heardPlayer && (TargetIsPlayer() || TargetIsLeanPoint())) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget();
            }
            if (heardTarget) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget();
            }
            // With attackRange 20 the fight ends beyond 20, or beyond 120 if PassPrologue found a
            // recent attack and widened the range sixfold.
            if (a > attackRangeAmt) {
                ClearTarget();
                speedAmt = walkSpeed;
                co_return;
            }
        }
        // SetTargetPlayer can leave target empty when no player is found, and the lines below
        // dereference it.
        if (!target) co_return;

        if (pursueTarget && LeanPoint())
            lastVisibleTargetPosition = LeanPoint()->Position();
        else
            lastVisibleTargetPosition = target->Position() + target->Up() * targetEyeHeight;

        CanSeeTarget();

        if (targetVisible) {
            // Each sighting renews the search time: a target last seen at 10 s is given up on the
            // first unseen pass from 16 s on, unless CanSeeTarget hears it firing and extends
            // that.
            timeout = Now() + kSearchSeconds;
            if (a <= shootRange) {
                // StartTurn would restart the sequence, so a running turn is left alone;
                // RotateTowards follows a moving target by itself.
                if (!turning)
                    StartTurn(lastVisibleTargetPosition, kAttackTurnSpeed, kAttackTurnSeconds,
                              true);
                speedAmt = 0;
                SetSpeed(0);
                if (platform::NavMeshAgent* nav = agent.Get()) nav->speed = 0;
            } else if (!huntPlayer) {
                SearchTarget();
            }
            InitializeAnim();
            speedAmt = runSpeed;

            const Vector3 eye = transform().Position() + upVec * eyeHeight;
            Vector3 toAim = lastVisibleTargetPosition - eye;
            // Without the height, a target on a ledge straight ahead measures 0 degrees and can
            // pass the shootAngle test.
            toAim.y = 0;
            const Vector3 forward = transform().Forward();
            const float product = forward.Magnitude() * toAim.Magnitude();
            // A target directly overhead leaves a zero-length vector, which has no angle, so it
            // counts as faced.
            const float aimAngle = product < kMinAimProduct ? 0 : Vector3::Angle(forward, toAim);
            if (a < shootRange && aimAngle < shootAngle) {
                if (attackFinished) {
                    co_await StartSequence("Shoot", Shoot());
                } else {
                    speedAmt = 0;
                    SetSpeed(0);
                    if (platform::NavMeshAgent* nav = agent.Get()) nav->SetStopped(true);
                }
            }
        } else if (!huntPlayer && attackFinished) {
            if (timeout <= Now()) {
                heardPlayer = false;
                heardTarget = false;
                alertTaunt = false;
                StopMoving();
                ClearTarget();
                co_return;
            }
            InitializeAnim();
            speedAmt = runSpeed;
            SetSpeed(runSpeed);
            SearchTarget();
        }

        if (animInit) {
            animInit = false;
            co_await Wait::Frame();
        } else {
            co_await Wait::Seconds(kPassSeconds);
        }
    }
}

// attackFinished is down from the first line to the end of the recovery. TravelToPoint and
// SearchTarget return early while it is down, so neither sends the agent walking in mid-shot.
// AttackTarget awaits the whole sequence before its next look.
platform::Sequence AI::Shoot() {
    attackFinished = false;
    speedAmt = 0;
    SetSpeed(0);
    if (platform::NavMeshAgent* nav = agent.Get()) nav->SetStopped(true);
    SetAnimState(kAttack);
    if (platform::Animator* animator = AnimatorComponent.Get())
        animator->SetTrigger(kAttackTrigger);

    co_await Wait::Seconds(delayShootTime);
    if (platform::NPCAttack* weapon = NPCAttackComponent.Get()) weapon->Fire();
    if (cancelAttackTaunt)
        if (platform::AudioSource* voice = vocalFx.Get()) voice->Stop();
    // This time lies in the future on purpose: Patrol and StandWatch hold still until it passes,
    // and CanSeeTarget in other agents takes it as a sign of nearby firing.
    attackTime = Now() + kHoldAfterShotSeconds;

    // With delayShootTime 0.2 and shotDuration 1, the shot falls at 0.2 s and the next may start
    // 1.4 to 2.15 s after the sequence began.
    co_await Wait::Seconds(delayShootTime +
                           DrawRange(shotDuration, shotDuration + kRecoverySpread));
    attackFinished = true;
    SetAnimState(kIdle);
}

platform::Sequence AI::RotateTowards(Vector3 position, float rotationSpeed, float turnTimer,
                                     bool attacking) {
    const float start = Now();
    SetSpeed(0);
    if (platform::NavMeshAgent* nav = agent.Get()) nav->SetStopped(true);
    while (Now() < start + turnTimer && !cancelRotate) {
        turning = true;
        // The point faced this frame. Only an attacking turn moves the aim point, so an order's
        // turn towards the player never redirects a shot.
        Vector3 facing = position;
        // The lean point overwrites position, so if the player stops leaning the turn keeps the
        // last one as its fallback. The branch below changes only facing and leaves position as it
        // was.
        if (pursueTarget && LeanPoint()) {
            position = LeanPoint()->Position();
            facing = position;
        } else if (attacking && target && (TargetIsPlayer() || TargetIsFitAgent())) {
            facing = target->Position() + target->Up() * targetEyeHeight;
        }
        if (attacking) lastVisibleTargetPosition = facing;

        platform::Transform& own = transform();
        const float dx = facing.x - own.Position().x;
        const float dz = facing.z - own.Position().z;
        if (std::fabs(dx) < kFacingEpsilon && std::fabs(dz) < kFacingEpsilon) break;
        const Quaternion wanted = Quaternion::LookRotation({dx, 0, dz});
        // The step is a share of the angle still left, so the turn slows as it closes: at speed 20
        // and a 0.02 s frame it covers 40 percent.
        const Quaternion turned =
            Quaternion::Slerp(own.Rotation(), wanted, rotationSpeed * platform::Time::DeltaTime());
        own.SetRotation(Quaternion::Euler(0, turned.EulerAngles().y, 0));
        co_await Wait::Frame();
    }
    // Timeout, cancel and the early break all end here, which also uses up the cancel request. A
    // sequence stopped from outside never gets this far, so StartTurn clears both flags itself.
    turning = false;
    cancelRotate = false;
}

platform::Sequence AI::UpdateModelYaw() {
    // Forces the first write even if the yaw is already right. It stays false for a model not
    // parented to the agent, which is therefore rewritten each frame to follow the agent's
    // rotation.
    bool placed = false;
    for (;;) {
        const float wanted = stepInterval > 0 ? movingYaw : idleYaw;
        const float before = yawAmt;
        yawAmt = platform::Mathf::MoveTowards(
            yawAmt, wanted, kModelYawDegreesPerSecond * platform::Time::DeltaTime());
        // The model is turned when its yaw changes (a still yaw leaves its placement alone).
        if (platform::Transform* model = objectWithAnims.Get();
            model && (!placed || yawAmt != before)) {
            const Quaternion yaw = Quaternion::Euler(0, yawAmt, 0);
            if (model->Parent() == &transform())
                model->SetLocalRotation(yaw);
            else
                model->SetRotation(transform().Rotation() * yaw);
            placed = model->Parent() == &transform();
        }
        co_await Wait::Frame();
    }
}

}  // namespace npc
