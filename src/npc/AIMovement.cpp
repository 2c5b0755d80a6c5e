// Movement when not fighting: the patrol and guard loops, following the player, ordered moves,
// the player's orders and the route order.

#include <algorithm>

#include "npc/AI.h"
#include "platform/physics/Physics.h"

namespace npc {

using platform::Vector3;
namespace Wait = platform::Wait;

namespace {
constexpr float kPassSeconds = 0.3f;
constexpr float kAttackedRangeSeconds = 6;
constexpr float kAttackedRangeFactor = 6;
constexpr float kWalkAgainAfterRunSeconds = 2;
constexpr float kOrderGateSeconds = 0.5f;
constexpr float kJokePressSeconds = 0.5f;
constexpr float kOrderTurnSpeed = 10;
constexpr float kOrderTurnSeconds = 2;
// A goal this close to the last one sent to the navigation agent is the same goal.
constexpr float kSameGoalMetres = 1;
}  // namespace

void AI::TravelToPoint(Vector3 position) {
    if (!attackFinished) return;
    if (platform::NavMeshAgent* nav = agent.Get()) {
        const bool planned = nav->SetDestination(position);
        nav->SetStopped(false);
        nav->speed = speedAmt;
        travelGoal_ = position;
        // Without a way there the agent stays put: where it stands is as near as it gets.
        travelEnd_ = planned ? nav->Destination() : transform().Position();
        travelEndKnown_ = true;
    }
    SetSpeed(speedAmt);
}

float AI::DistanceToGoal(Vector3 point) const {
    const Vector3 at = transform().Position();
    const float straight = Vector3::Distance(at, point);
    // Where the mesh stops short of the point (up a wall, on a roof with no way up), the end of
    // the path to it is as near as the agent can get: it arrives there rather than running on
    // the spot for ever.
    if (travelEndKnown_ && Vector3::Distance(travelGoal_, point) < kSameGoalMetres &&
        Vector3::Distance(travelEnd_, point) >= pickNextDestDist)
        return std::min(straight, Vector3::Distance(at, travelEnd_));
    return straight;
}

bool AI::PassPrologue(platform::SequenceHandle& attack) {
    const float now = Now();
    attackRangeAmt = now < attackedTime + kAttackedRangeSeconds ? attackRange * kAttackedRangeFactor
                                                                : attackRange;

    // NPCs and the player pass through each other.
    if (!collisionState) {
        const platform::GameObject* player = playerObj.Get();
        platform::Collider* body = PlayerBody();
        if (player && player->ActiveInHierarchy() && body) {
            for (const platform::Ref<platform::Collider>& collider : colliders)
                if (platform::Collider* c = collider.Get())
                    platform::Physics::IgnoreCollision(*c, *body, true);
            collisionState = true;
        }
    }

    CanSeeTarget();
    if ((target && targetVisible) || heardPlayer || heardTarget) {
        attack = StartSequence("AttackTarget", AttackTarget());
        return true;
    }
    if (platform::NPCRegistry* registry = NPCRegistryComponent.Get())
        registry->FindClosestTarget(gameObject(), *this, transform().Position(), attackRangeAmt,
                                    factionNum);
    return false;
}

void AI::FollowRule(bool initializeAnim) {
    const platform::Transform* player = playerTransform.Get();
    if (!player) return;
    const float dp = DistanceToGoal(player->Position());
    if (dp <= pickNextDestDist) {
        StopMoving();
        return;
    }
    const float now = Now();
    if (dp > 2 * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = now;
    } else if (now > lastRunTime + kWalkAgainAfterRunSeconds) {
        speedAmt = walkSpeed;
    } else if (speedAmt <= 0) {
        // Still in the running spell after a stop: run on rather than stand for it.
        speedAmt = runSpeed;
    }
    if (initializeAnim) InitializeAnim();
    TravelToPoint(player->Position());
}

platform::Sequence AI::Patrol() {
    for (int i = 0; i < passPhaseFrames_; ++i) co_await Wait::Frame();
    for (;;) {
        if (huntPlayer) {
            StartSequence("SpawnNPC", SpawnNPC());
            co_return;
        }
        platform::WaypointGroup* route = waypointGroup.Get();
        platform::Transform* waypoint = curWayPoint.Get();
        if (!waypoint || !route) {
            StartSequence("StandWatch", StandWatch());
            co_return;
        }
        const Vector3 w = waypoint->Position();
        const float d = DistanceToGoal(w);
        const int i = route->IndexOf(waypoint);
        const int count = route->Count();

        const bool lastOfOnce = patrolOnce && i == count - 1;
        if ((lastOfOnce || count == 1) && d < pickNextDestDist) {
            speedAmt = 0;
            startPosition = w;
            StartSequence("StandWatch", StandWatch());
            co_return;
        }
        if (!lastOfOnce && d < pickNextDestDist) {
            curWayPoint = PickNextWaypoint(i);
            if (spawned) walkOnPatrol = true;
        }

        if (platform::SequenceHandle attack; PassPrologue(attack)) {
            co_await attack;
        } else if (attackTime < Now()) {
            if (orderedMove && !followPlayer) {
                if (DistanceToGoal(startPosition) <= pickNextDestDist) {
                    StopMoving();
                    StartSequence("StandWatch", StandWatch());
                    co_return;
                }
                speedAmt = runSpeed;
                TravelToPoint(startPosition);
            } else if (!orderedMove && followPlayer) {
                FollowRule(false);
            } else {
                speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                TravelToPoint(w);
            }
        }
        co_await Wait::Seconds(kPassSeconds);
    }
}

platform::Sequence AI::StandWatch() {
    for (int i = 0; i < passPhaseFrames_; ++i) co_await Wait::Frame();
    for (;;) {
        if (huntPlayer) {
            StartSequence("SpawnNPC", SpawnNPC());
            co_return;
        }
        if (platform::SequenceHandle attack; PassPrologue(attack)) co_await attack;
        if (attackTime < Now()) {
            if (!followPlayer || orderedMove) {
                if (DistanceToGoal(startPosition) > pickNextDestDist) {
                    speedAmt = orderedMove ? runSpeed : walkSpeed;
                    InitializeAnim();
                    TravelToPoint(startPosition);
                } else {
                    StopMoving();
                }
            } else {
                FollowRule(true);
            }
        }
        // The first move of the agent's life gets one quick pass, so its animation follows at
        // once; the flag goes down with it.
        if (animInit) {
            animInit = false;
            co_await Wait::Frame();
        } else {
            co_await Wait::Seconds(kPassSeconds);
        }
    }
}

platform::Transform* AI::PickNextWaypoint(int i) {
    platform::WaypointGroup* route = waypointGroup.Get();
    if (!route) return nullptr;
    // A current waypoint that is not on the route leads forwards from the start.
    if (i < 0) {
        countBackwards = false;
        return route->At(0);
    }
    if (countBackwards) {
        if (i != 0) return route->At(i - 1);
        countBackwards = false;
        return route->At(1);
    }
    if (i < route->Count() - 1) return route->At(i + 1);
    countBackwards = true;
    return route->At(i - 1);
}

void AI::GoToPosition(Vector3 position, bool runToPos) {
    startPosition = position;
    orderedMove = runToPos;
    CancelTurn();
}

void AI::StartTurn(Vector3 position, float rotationSpeed, float turnTimer, bool attacking) {
    StopSequence("RotateTowards");
    turning = false;
    cancelRotate = false;
    StartSequence("RotateTowards", RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

void AI::PlayOrderLine(const Clip& first, const Clip& second) {
    if (!first && !second) return;
    const platform::AudioClip* joke = jokeFx.get();
    if (joke && jokePlaying + joke->Length() >= Now()) return;
    // An even chance between two lines; a pair with one line set always plays that one.
    const Clip& line =
        first && second ? (Draw01() > 0.5f ? first : second) : (first ? first : second);
    PlayVoice(line, 0, false, 1);
}

void AI::CommandNPC() {
    const float now = Now();
    if (factionNum == kAllySide && followOnUse && now > commandedTime + kOrderGateSeconds) {
        orderedMove = false;
        cancelRotate = false;
        commandedTime = now;
        if (attackFinished && !turning) {
            if (const platform::Transform* player = playerTransform.Get())
                StartTurn(player->Position(), kOrderTurnSpeed, kOrderTurnSeconds, false);
        }
        if (followPlayer) {
            PlayOrderLine(stayFx1, stayFx2);
            startPosition = transform().Position();
            followPlayer = false;
        } else {
            PlayOrderLine(followFx1, followFx2);
            followPlayer = true;
        }
    }

    if (jokeFx && factionNum == kAllySide && followOnUse) {
        if (jokeCount == 0) talkedTime = now;
        const float t0 = talkedTime;
        if (now < t0 + kJokePressSeconds) {
            talkedTime = now;
            ++jokeCount;
            if (jokeCount > jokeActivate) {
                const Clip& joke = jokeFx2 && Draw01() <= 0.5f ? jokeFx2 : jokeFx;
                PlayVoice(joke, 0, false, 1);
                jokePlaying = now;
                jokeCount = 0;
            }
        } else {
            jokeCount = 0;
        }
    }
}

}  // namespace npc
