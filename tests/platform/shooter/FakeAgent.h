/*
 * Implements NPCAgent with no behaviour of its own, so that tests can steer the framework and read
 * back what it did. Queries return public fields that a test sets, and orders write into fields or
 * append a word to calls, which keeps their order. A few fields serve both ways, as when
 * GoToPosition sets orderedMove and a later OnOrderedMove returns it. The starting values of the
 * recorded fields are mostly ones a real order would change, so an order that never came can be
 * told apart.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/shooter/NPCAgent.h"
#include "platform/shooter/NPCSpawner.h"

namespace platform::shootertest {

// An agent whose answers are plain fields and whose orders are written down, to watch what the
// framework asks of and tells an NPC.
class FakeAgent final : public NPCAgent {
public:
    // Agents left at the default share a side and so are not foes of each other.
    int side = 2;
    float eyeHeight = 0.4f;
    bool hunts = false;
    bool heardPlayer = false;
    // Multiplies the search range against a crouching player: with a range of 30 he is noticed
    // within 12.
    float sneakFactor = 0.4f;
    Ref<Transform> player;
    bool playerCrouched = false;
    bool playerProne = false;
    bool ignoresFriendlyFire = false;
    bool targetChosenByHit = false;
    bool attackedByPlayer = false;
    bool follows = false;
    // Both an answer and a record: a test may set it beforehand, and GoToPosition overwrites it.
    bool orderedMove = false;
    bool leads = false;
    bool acceptsUse = false;
    bool hasMoveToLine = false;
    bool followed = false;

    // What it was told.
    std::string target = "none";  // "player" or the target agent's object name
    bool aimedAtTarget = false;
    // Game time does not reach -1, so this value means no hit was recorded.
    float hitTime = -1;
    bool died = false;
    SpawnOrders orders;
    bool ordersTaken = false;
    // Starts true so that a false proves the orders arrived while the object was still inactive.
    bool activeWhenOrdered = true;
    int spawnSequences = 0;
    int enables = 0;
    // Set again on each OnEnable, so it tells about the latest one. Together with enables == 1 it
    // shows that the agent did not wake before its orders.
    bool enabledAfterOrders = false;
    Vector3 home;
    Vector3 turnedTo;
    float turnSpeed = 0;
    // Starts true so that a false can only come from a TurnTowards call.
    bool turnAttacking = true;
    // Holds only the orders whose sequence matters to the tests. Other calls, such as targeting or
    // StopFollowing, leave no word here, so an empty list does not mean that nothing was called.
    std::vector<std::string> calls;

    int Side() const override { return side; }
    float EyeHeight() const override { return eyeHeight; }
    bool HuntsPlayer() const override { return hunts; }
    bool HasHeardPlayer() const override { return heardPlayer; }
    float SneakRangeFactor() const override { return sneakFactor; }
    // The transform is null when no player was set or the player's object is gone.
    PlayerStance Player() const override { return {player.Get(), playerCrouched, playerProne}; }
    void TargetPlayer() override { target = "player"; }
    void TargetAgent(NPCAgent& other, bool aimAtIt) override {
        target = other.gameObject().Name();
        aimedAtTarget = aimAtIt;
    }
    void RecordHitTime() override { hitTime = Time::GameTime(); }
    bool IgnoresFriendlyFire() const override { return ignoresFriendlyFire; }
    bool TargetChosenByHit() const override { return targetChosenByHit; }
    void SetTargetChosenByHit() override { targetChosenByHit = true; }
    void SetAttackedByPlayer() override { attackedByPlayer = true; }
    void CharacterDied() override { died = true; }
    // Reads the active state at the moment of the call, since it will have changed by the time a
    // test can look.
    void TakeSpawnOrders(const SpawnOrders& given) override {
        orders = given;
        ordersTaken = true;
        activeWhenOrdered = gameObject().ActiveInHierarchy();
        calls.push_back("orders");
    }
    void OnEnable() override {
        ++enables;
        enabledAfterOrders = ordersTaken;
    }
    void StartSpawnSequence() override {
        ++spawnSequences;
        calls.push_back("spawn");
    }
    // The two words in calls tell a run order from a plain home position, and a plain one also
    // clears orderedMove.
    void GoToPosition(Vector3 position, bool runToPos) override {
        home = position;
        orderedMove = runToPos;
        calls.push_back(runToPos ? "run-to" : "home");
    }
    void CancelTurn() override { calls.push_back("cancel-turn"); }
    // The unnamed third number is accepted but not recorded.
    void TurnTowards(Vector3 position, float speed, float, bool attacking) override {
        calls.push_back("turn");
        turnedTo = position;
        turnSpeed = speed;
        turnAttacking = attacking;
    }
    void CommandNPC() override { calls.push_back("command"); }
    bool AcceptsUseOrders() const override { return acceptsUse; }
    bool FollowsPlayer() const override { return follows; }
    bool OnOrderedMove() const override { return orderedMove; }
    bool LeadsPlayer() const override { return leads; }
    void StopFollowing() override { follows = false; }
    // The result tells the caller whether a line was spoken. On false it can go on to ask the next
    // follower.
    bool SpeakMoveToLine() override {
        if (hasMoveToLine) calls.push_back("move-to line");
        return hasMoveToLine;
    }
    // MoveTriggerTest places its agent inside this distance to make it arrive.
    float ArrivalDistance() const override { return 2.5f; }
    void SetFollowed(bool moved) override { followed = moved; }
    Vector3 AimPoint() const override { return {}; }
    float TargetEyeHeight() const override { return 0; }
    std::uint32_t SightMask() const override { return ~0u; }
    NPCAgent* TargetAgentNow() const override { return nullptr; }
};

}  // namespace platform::shootertest
