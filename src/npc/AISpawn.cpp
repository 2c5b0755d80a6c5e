// The agent's set-up, its spawn onto the navigation mesh, speed and animation state, sides, and
// what the shooter framework reads and orders through NPCAgent.

#include <algorithm>
#include <cmath>

#include "npc/AI.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "player/CameraControl.h"

namespace npc {

using platform::Vector3;
namespace Wait = platform::Wait;

namespace {
constexpr float kSpawnWaitSeconds = 0.1f;
constexpr float kAgentAcceleration = 60;
constexpr float kHunterAttackRange = 2048;
constexpr float kAttackedLongAgo = -16;
// Passes of the perception loops every 0.3 s are spread over this many frames.
constexpr int kPassSpreadFrames = 18;
constexpr const char* kNoNavMesh =
    "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition "
    "NPC closer to navmesh.";
}  // namespace

float AI::Now() const {
    return platform::Time::GameTime();
}

float AI::Draw01() {
    return randomSource ? std::clamp(randomSource(), 0.0f, 1.0f) : platform::Random::Value();
}

float AI::DrawRange(float min, float max) {
    return min + (max - min) * Draw01();
}

int AI::DrawIndex(int count) {
    if (count <= 0) return 0;
    return std::min(count - 1, static_cast<int>(Draw01() * static_cast<float>(count)));
}

void AI::SetAnimState(int state) {
    if (platform::Animator* animator = AnimatorComponent.Get())
        animator->SetInteger(kAnimState, state);
}

void AI::ResolvePlayer() {
    // The player and its pieces hang off the main camera's rig. Asked again at start and after
    // the spawn wait, since the player may become active after the agents.
    const platform::Camera* camera = platform::Camera::Main(gameObject().world());
    const player::CameraControl* control =
        camera ? camera->GetComponent<player::CameraControl>() : nullptr;
    if (!control) return;
    playerObj = control->playerObj;
    platform::GameObject* player = playerObj.Get();
    playerTransform = player ? &player->transform() : nullptr;
    FPSWalker = player ? player->GetComponent<platform::PlayerMovement>() : nullptr;
    platform::GameObject* weapons = control->weaponObj.Get();
    PlayerWeaponsComponent =
        weapons ? weapons->GetComponentInChildren<platform::WeaponInventory>(true) : nullptr;
}

void AI::OnEnable() {
    platform::Transform& own = transform();
    myTransform = &own;
    upVec = Vector3::Up();
    startPosition = own.Position();
    timeout = 0;
    attackedTime = kAttackedLongAgo;
    if (const platform::AudioClip* joke = jokeFx.get()) jokePlaying = -2 * joke->Length();
    collisionState = false;
    // A sequence stopped by the deactivation may have left a shot or a turn half done.
    attackFinished = true;
    turning = false;
    cancelRotate = false;

    // The two emitters are added once; later activations give them their settings again.
    if (!footstepsFx) footstepsFx = AddEmitter(footStepVol);
    if (!vocalFx) vocalFx = AddEmitter(vocalVol);
    ConfigureEmitter(*footstepsFx, footStepVol);
    ConfigureEmitter(*vocalFx, vocalVol);

    searchMask = kSearchMask;
    hits.reserve(1);  // the deciding hit of a sight ray
    if (!objectWithAnims) objectWithAnims = &own;
    AnimatorComponent = objectWithAnims->gameObject().GetComponent<platform::Animator>();
    ResolvePlayer();
    NPCAttackComponent = GetComponent<platform::NPCAttack>();
    CharacterDamageComponent = GetComponent<platform::CharacterDamage>();
    std::vector<platform::Collider*> found;
    gameObject().GetComponentsInChildren<platform::Collider>(found, true);
    colliders.assign(found.begin(), found.end());
    attackRangeAmt = attackRange;
    SetAnimState(kIdle);

    // A spawner starts the spawn sequence of the NPCs it makes; on a later activation every
    // agent starts over, since the deactivation stopped whatever it was doing.
    if (!spawned || activatedBefore_) {
        StopAllSequences();
        StartSequence("SpawnNPC", SpawnNPC());
    }
    activatedBefore_ = true;
}

void AI::Start() {
    NPCMgrObj = platform::FindObject("NPC Manager");
    NPCRegistryComponent = NPCMgrObj ? NPCMgrObj->GetComponent<platform::NPCRegistry>() : nullptr;
    if (platform::NPCRegistry* registry = NPCRegistryComponent.Get()) {
        registry->AddAgent(*this);
        passPhaseFrames_ = static_cast<int>(registry->Npcs.size() - 1) % kPassSpreadFrames;
    }
    ResolvePlayer();
    agent = GetComponent<platform::NavMeshAgent>();

    // The spawn draw is for NPCs placed in the scene: one made by a spawner is already counted
    // towards the mission's kill target, and removing it would leave the target out of reach.
    if (!spawned && Draw01() > randomSpawnChance) {
        if (platform::NPCRegistry* registry = NPCRegistryComponent.Get())
            registry->RemoveAgent(*this);
        platform::GameObject& body = gameObject();
        body.SetActive(false);
        platform::Destroy(&body);
    }
}

void AI::OnDisable() {}

void AI::StopBehaviour() {
    // The sequences SpawnNPC starts: a second spawn sequence replaces them rather than adding a
    // second set.
    for (const char* name : {"PlayFootSteps", "UpdateModelYaw", "Patrol", "StandWatch",
                             "AttackTarget", "Shoot", "RotateTowards"})
        StopSequence(name);
    attackFinished = true;
    turning = false;
    cancelRotate = false;
}

platform::Sequence AI::SpawnNPC() {
    co_await Wait::Seconds(kSpawnWaitSeconds);
    ResolvePlayer();
    platform::NavMeshAgent* nav = GetComponent<platform::NavMeshAgent>();
    agent = nav;
    if (!nav) {
        platform::Log::Write(kNoNavMesh);
        co_return;
    }
    nav->SetEnabled(false);
    nav->SetEnabled(true);
    nav->speed = runSpeed;
    nav->acceleration = kAgentAcceleration;
    if (!nav->IsOnNavMesh()) {
        co_await Wait::Frame();
        nav = agent.Get();
        if (!nav || !nav->IsOnNavMesh()) {
            platform::Log::Write(kNoNavMesh);
            co_return;
        }
    }

    StopBehaviour();
    spawnTime = Now();
    StartSequence("PlayFootSteps", PlayFootSteps());
    if (objectWithAnims.Get() != &transform()) StartSequence("UpdateModelYaw", UpdateModelYaw());

    if (huntPlayer) {
        factionNum = 2;
        SetTargetPlayer();
        attackRange = kHunterAttackRange;
        if (const platform::Transform* player = playerTransform.Get())
            lastVisibleTargetPosition = player->Position() + player->Up() * targetEyeHeight;
        const platform::SequenceHandle attack = StartSequence("AttackTarget", AttackTarget());
        speedAmt = runSpeed;
        if (const platform::Transform* player = playerTransform.Get())
            TravelToPoint(player->Position());
        // A hunter whose attack loop ends (its target vanished) keeps a loop: the guard loop
        // hands it straight back to a new hunt.
        co_await attack;
        StartSequence("StandWatch", StandWatch());
        co_return;
    }

    platform::WaypointGroup* route = waypointGroup.Get();
    platform::Transform* first = route ? route->At(firstWaypoint - 1) : nullptr;
    if (!standWatch && first) {
        curWayPoint = first;
        speedAmt = runSpeed;
        startPosition = first->Position();
        TravelToPoint(first->Position());
        StartSequence("Patrol", Patrol());
        co_return;
    }
    TravelToPoint(startPosition);
    StartSequence("StandWatch", StandWatch());
}

void AI::SetSpeed(float speed) {
    const platform::NavMeshAgent* nav = agent.Get();
    const bool hasPath = nav && nav->HasPath();
    if (speed > walkSpeed && hasPath) {
        SetAnimState(kRun);
        stepInterval = runStepTime;
    } else if (speed > 0 && hasPath) {
        SetAnimState(kWalk);
        stepInterval = walkStepTime;
    } else {
        stepInterval = -1;
        if (attackFinished && attackTime < Now()) SetAnimState(kIdle);
    }
}

void AI::InitializeAnim() {
    if (animInit || animInitialized) {
        animInit = false;
    } else {
        animInit = true;
        animInitialized = true;
    }
}

void AI::ChangeFaction(int factionChange) {
    ClearTarget();
    factionNum = factionChange;
}

void AI::StopMoving() {
    speedAmt = 0;
    if (platform::NavMeshAgent* nav = agent.Get()) nav->SetStopped(true);
    SetSpeed(0);
    if (attackFinished && attackTime < Now()) SetAnimState(kIdle);
}

// ---- NPCAgent ----

platform::PlayerStance AI::Player() const {
    platform::PlayerStance stance;
    const platform::GameObject* player = playerObj.Get();
    if (!player || !player->ActiveInHierarchy()) return stance;
    stance.placement = playerTransform.Get();
    if (const platform::PlayerMovement* movement = FPSWalker.Get()) {
        stance.crouched = movement->crouched;
        stance.prone = movement->prone;
    }
    return stance;
}

void AI::TargetPlayer() {
    SetTargetPlayer();
}

void AI::TargetAgent(platform::NPCAgent& other, bool aimAtIt) {
    AI* otherAI = dynamic_cast<AI*>(&other);
    TargetAIComponent = otherAI;
    targetEyeHeight = other.EyeHeight();
    target = &other.transform();
    pursueTarget = false;
    if (aimAtIt)
        lastVisibleTargetPosition =
            other.transform().Position() + other.transform().Up() * other.EyeHeight();
}

void AI::RecordHitTime() {
    attackedTime = Now();
}

void AI::CharacterDied() {
    if (platform::NavMeshAgent* nav = agent.Get()) {
        nav->SetStopped(true);
        nav->SetEnabled(false);
    }
    StopAllSequences();
    if (platform::AudioSource* voice = vocalFx.Get()) voice->Stop();
    // The body no longer blocks shots, sight or the way.
    for (const platform::Ref<platform::Collider>& collider : colliders)
        if (platform::Collider* c = collider.Get()) c->SetEnabled(false);
    SetEnabled(false);
}

void AI::TakeSpawnOrders(const platform::SpawnOrders& orders) {
    NPCSpawnerComponent = orders.spawner;
    spawned = true;
    huntPlayer = orders.huntPlayer;
    waypointGroup = orders.waypointGroup;
    firstWaypoint = orders.firstWaypoint;
    walkOnPatrol = false;
    standWatch = false;
}

void AI::StartSpawnSequence() {
    StopSequence("SpawnNPC");
    StartSequence("SpawnNPC", SpawnNPC());
}

void AI::CancelTurn() {
    // Only a turn under way is cancelled; a request left standing would end the next turn
    // before its first frame.
    if (turning) cancelRotate = true;
}

void AI::TurnTowards(Vector3 position, float rotationSpeed, float turnSeconds, bool attacking) {
    StartTurn(position, rotationSpeed, turnSeconds, attacking);
}

bool AI::AcceptsUseOrders() const {
    return factionNum == kAllySide && followOnUse && IsActiveAndEnabled();
}

}  // namespace npc
