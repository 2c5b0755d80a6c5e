#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/DebugDraw.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCAgent.h"
#include "platform/shooter/NPCAttack.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/NPCSpawner.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/WaypointGroup.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"

namespace npc {

// The behaviour of one NPC: an enemy soldier or a companion of the player. On the NPC's root
// object beside its navigation agent, colliders, character damage and NPC attack; the visible
// model (objectWithAnims) carries the animation state machine. What it does is a set of timed
// sequences (spawn, patrol or stand watch, attack, shoot, turn, footsteps, model yaw) that
// talk through the fields below. Split over sources by concern: AISpawn (set-up, spawning,
// speed and sides, the framework's view), AIPerception, AIMovement, AICombat and AISound.
class AI final : public platform::NPCAgent, public platform::DebugShapeSource {
public:
    using Clip = std::shared_ptr<const platform::AudioClip>;

    // The animation state machine's parameters.
    static constexpr std::string_view kAnimState = "AnimState";
    static constexpr std::string_view kAttackTrigger = "Attack";
    enum AnimStates { kIdle = 0, kWalk = 1, kRun = 2, kAttack = 3 };
    // Layers 0, 10, 11, 13 and 20: what sight and shots test.
    static constexpr std::uint32_t kSearchMask = 1059841;

    bool spawned = false;
    platform::Ref<platform::GameObject> playerObj;
    platform::Ref<platform::Transform> playerTransform;
    platform::Ref<platform::GameObject> NPCMgrObj;
    platform::Ref<platform::GameObject> weaponObj;  // not used
    platform::Ref<platform::PlayerMovement> FPSWalker;
    platform::Ref<platform::NPCAttack> NPCAttackComponent;
    platform::Ref<platform::WeaponInventory> PlayerWeaponsComponent;

private:
    platform::Ref<platform::Weapon> WeaponBehaviorComponent;

public:
    platform::Ref<platform::CharacterDamage> TargetCharacterDamageComponent;  // not used
    platform::Ref<platform::CharacterDamage> CharacterDamageComponent;
    platform::Ref<platform::NPCSpawner> NPCSpawnerComponent;  // not used by the agent
    platform::Ref<platform::NPCRegistry> NPCRegistryComponent;
    platform::Ref<AI> TargetAIComponent;
    platform::Ref<platform::NavMeshAgent> agent;
    std::vector<platform::Ref<platform::Collider>> colliders;

private:
    bool collisionState = false;

public:
    platform::Ref<platform::Component> AnimationComponent;  // not used
    platform::Ref<platform::Animator> AnimatorComponent;

private:
    float animSpeed = 0;  // not used

public:
    bool recycleNpcObjOnDeath = false;  // not used
    platform::Ref<platform::Transform> objectWithAnims;
    float randomSpawnChance = 1;
    float runSpeed = 6;
    float walkSpeed = 1;
    float walkAnimSpeed = 1;  // not used
    float runAnimSpeed = 1;   // not used

private:
    float speedAmt = 1;
    float lastRunTime = 0;

public:
    float idleYaw = 0;
    float movingYaw = 0;

private:
    float yawAmt = 0;

public:
    int factionNum = 1;
    bool ignoreFriendlyFire = false;
    bool playerAttacked = false;
    float attackedTime = 0;
    platform::Ref<platform::Transform> myTransform;

private:
    platform::Vector3 upVec;

public:
    bool huntPlayer = false;
    bool patrolOnce = false;
    bool walkOnPatrol = true;

private:
    platform::Ref<platform::Transform> curWayPoint;

public:
    platform::Ref<platform::WaypointGroup> waypointGroup;
    int firstWaypoint = 1;
    bool standWatch = false;
    bool followPlayer = false;
    bool followOnUse = false;
    bool leadPlayer = false;
    bool orderedMove = false;
    bool playerFollow = false;  // not used

private:
    bool animInit = false;
    bool animInitialized = false;
    float commandedTime = 0;
    float talkedTime = 0;
    bool countBackwards = false;

public:
    float pickNextDestDist = 2.5f;

private:
    platform::Vector3 startPosition;
    float spawnTime = 0;

public:
    float vocalVol = 0.7f;
    Clip stayFx1, stayFx2;
    Clip followFx1, followFx2;
    Clip moveToFx1, moveToFx2;
    Clip jokeFx, jokeFx2;
    int jokeActivate = 33;

private:
    float jokePlaying = 0;
    int jokeCount = 0;

public:
    std::vector<Clip> tauntSnds;
    bool cancelAttackTaunt = false;

private:
    float lastTauntTime = 0;

public:
    float tauntDelay = 2;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    std::vector<Clip> alertSnds;
    float alertVol = 0.7f;

private:
    bool alertTaunt = false;

public:
    platform::Ref<platform::AudioSource> vocalFx;

private:
    platform::Ref<platform::AudioSource> footstepsFx;

public:
    std::vector<Clip> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1;
    float runStepTime = 1;

private:
    float stepInterval = 0;
    float stepTime = 0;  // not used

public:
    float shootRange = 15;
    float attackRange = 30;
    float listenRange = 30;
    float shotDuration = 0;
    float shootAnimSpeed = 1;  // not used
    float attackRangeAmt = 30;
    float sneakRangeMod = 0.4f;

private:
    float shootAngle = 3;

public:
    float delayShootTime = 0.35f;
    float randShotDelay = 0.75f;  // not used
    float eyeHeight = 0.4f;
    bool drawDebugGizmos = false;
    platform::Ref<platform::Transform> target;
    bool targetVisible = false;

private:
    float lastVisibleTime = 0;  // not used
    platform::Vector3 targetPos;

public:
    float targetRadius = 0;  // not used
    float attackTime = -16;

private:
    bool attackFinished = true;
    bool turning = false;

public:
    bool cancelRotate = false;
    bool followed = false;  // not used by the agent; the move trigger writes it

private:
    float targetDistance = 0;
    platform::Vector3 targetDirection;
    std::vector<platform::RaycastHit> hits;
    bool sightBlocked = false;

public:
    bool playerIsBehind = false;
    float targetEyeHeight = 0;

private:
    bool pursueTarget = false;

public:
    platform::Vector3 lastVisibleTargetPosition;
    float timeout = 0;
    bool heardPlayer = false;
    bool heardTarget = false;
    bool damaged = false;

private:
    bool damagedState = false;  // not used

public:
    float lastDamageTime = 0;  // not used
    std::uint32_t searchMask = 0;
    platform::RaycastHit attackHit;

    // Where the agent's random draws in [0, 1] come from: unset, the world's generator. Tests
    // set it to force a draw.
    std::function<float()> randomSource;

    // ---- Lifecycle ----
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // ---- Operations ----
    platform::Sequence SpawnNPC();
    platform::Sequence Patrol();
    platform::Sequence StandWatch();
    platform::Sequence AttackTarget();
    platform::Sequence Shoot();
    platform::Sequence RotateTowards(platform::Vector3 position, float rotationSpeed,
                                     float turnTimer, bool attacking);
    platform::Sequence UpdateModelYaw();
    platform::Sequence PlayFootSteps();
    void CanSeeTarget();
    void SearchTarget();
    void TravelToPoint(platform::Vector3 position);
    platform::Transform* PickNextWaypoint(int i);
    void CommandNPC() override;
    void GoToPosition(platform::Vector3 position, bool runToPos) override;
    void SetSpeed(float speed);
    void InitializeAnim();
    void ChangeFaction(int factionChange);
    // The editor's debug shapes; drawn only while drawDebugGizmos is true.
    void OnDrawGizmos() override;

    // ---- What the framework reads and orders (NPCAgent) ----
    int Side() const override { return factionNum; }
    float EyeHeight() const override { return eyeHeight; }
    bool HuntsPlayer() const override { return huntPlayer; }
    bool HasHeardPlayer() const override { return heardPlayer; }
    float SneakRangeFactor() const override { return sneakRangeMod; }
    platform::PlayerStance Player() const override;
    void TargetPlayer() override;
    void TargetAgent(platform::NPCAgent& other, bool aimAtIt) override;
    void RecordHitTime() override;
    bool IgnoresFriendlyFire() const override { return ignoreFriendlyFire; }
    bool TargetChosenByHit() const override { return damaged; }
    void SetTargetChosenByHit() override { damaged = true; }
    void SetAttackedByPlayer() override { playerAttacked = true; }
    void CharacterDied() override;
    void TakeSpawnOrders(const platform::SpawnOrders& orders) override;
    void StartSpawnSequence() override;
    void CancelTurn() override;
    void TurnTowards(platform::Vector3 position, float rotationSpeed, float turnSeconds,
                     bool attacking) override;
    bool AcceptsUseOrders() const override;
    bool FollowsPlayer() const override { return followPlayer; }
    bool OnOrderedMove() const override { return orderedMove; }
    bool LeadsPlayer() const override { return leadPlayer; }
    void StopFollowing() override { followPlayer = false; }
    bool SpeakMoveToLine() override;
    float ArrivalDistance() const override { return pickNextDestDist; }
    void SetFollowed(bool moved) override { followed = moved; }
    platform::Vector3 AimPoint() const override { return lastVisibleTargetPosition; }
    float TargetEyeHeight() const override { return targetEyeHeight; }
    std::uint32_t SightMask() const override { return searchMask; }
    platform::NPCAgent* TargetAgentNow() const override { return TargetAIComponent.Get(); }

private:
    friend class AIProbe;

    // ---- Spawn (AISpawn.cpp) ----
    // The player, its movement and weapons, found again through the main camera.
    void ResolvePlayer();
    void StopBehaviour();
    float Now() const;
    float Draw01();
    float DrawRange(float min, float max);
    int DrawIndex(int count);
    void SetAnimState(int state);
    void StopMoving();

    // ---- Perception (AIPerception.cpp) ----
    bool TargetIsPlayer() const;
    bool TargetIsLeanPoint() const;
    bool TargetIsFitAgent() const;
    platform::Transform* LeanPoint() const;
    float PlayerChestHeight() const;
    platform::Collider* PlayerBody() const;
    // Target changes that keep TargetAIComponent and pursueTarget in step with target.
    void SetTargetPlayer();
    void SetTargetLeanPoint();
    void ClearTarget();
    bool PartOf(const platform::GameObject& object, const platform::Transform* root) const;

    // ---- Movement (AIMovement.cpp) ----
    // How far the agent is from point as arrival counts it: the straight distance, or the
    // distance to the end of its path there when the mesh does not reach the point.
    float DistanceToGoal(platform::Vector3 point) const;
    // The shared start of a patrol or stand-watch pass; true when it started an attack (attack).
    bool PassPrologue(platform::SequenceHandle& attack);
    void FollowRule(bool initializeAnim);
    void PlayOrderLine(const Clip& first, const Clip& second);
    void StartTurn(platform::Vector3 position, float rotationSpeed, float turnTimer,
                   bool attacking);

    // ---- Sound (AISound.cpp) ----
    platform::AudioSource* AddEmitter(float volume);
    void ConfigureEmitter(platform::AudioSource& emitter, float volume) const;
    void PlayVoice(const Clip& clip, float volume, bool changeVolume, float spatialBlend);
    const Clip& PickClip(const std::vector<Clip>& clips);

    std::vector<platform::RaycastHit> gizmoHits_;
    bool activatedBefore_ = false;  // the activation set-up has run once
    int passPhaseFrames_ = 0;       // spreads the agents' passes over frames
    // The last point sent to the navigation agent and where its path there ends.
    platform::Vector3 travelGoal_;
    platform::Vector3 travelEnd_;
    bool travelEndKnown_ = false;
};

}  // namespace npc
