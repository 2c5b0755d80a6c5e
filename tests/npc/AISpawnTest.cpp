/*
 * Follows an agent from waking to death by counting its running sequences by name, so a loop that
 * was lost or started twice shows up as a number other than one. Agents reach the world in two
 * ways: placed directly through Agent, or copied by an NPCSpawner from the object Template makes.
 * The spawn, reactivation and set-up rules are checked against both where they could differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npc/AITestWorld.h"
#include "npc/SoldierFigure.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/shooter/NPCSpawner.h"

// An agent's set-up: onto the mesh or not, the spawn draw, one set of behaviour per agent,
// reactivation, speed and animation, and death.
namespace npctest {
namespace {

using platform::Vector3;

// LogCount looks for this text in the log, so it has to change together with the message the agent
// writes.
constexpr const char* kNoMesh =
    "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition "
    "NPC closer to navmesh.";

class AISpawnTest : public testing::Test, public AIWorld {
protected:
    AISpawnTest() { BuildMesh(); }

    // Makes the object a spawner copies. configure runs last, so it can override the faction, and
    // it runs on the template, not on each copy. Unlike Agent, this sets no randomSource, so a
    // spawned copy is not wired to the draws queued with Force.
    GameObject& Template(const std::function<void(npc::AI&)>& configure = {}) {
        GameObject* enemy = world().CreateTemplate("Enemy");
        enemy->SetLayer(kNPCLayer);
        enemy->AddComponent<platform::CharacterDamage>();
        enemy->AddComponent<platform::NPCAttack>();
        enemy->AddComponent<platform::NavMeshAgent>();
        enemy->AddComponent<npc::AI>([&](npc::AI& a) {
            a.factionNum = 2;
            if (configure) configure(a);
        });
        return *enemy;
    }
    // The agent's loops: one at a time (an attack runs beside the loop that waits for it).
    static int Behaviours(const npc::AI& ai) {
        // The attack is checked here but left out of the sum, because it may run beside StandWatch
        // or another loop. A failed EXPECT marks the calling test as failed and still lets the sum
        // be returned.
        EXPECT_LE(ai.RunningSequences("AttackTarget"), 1);
        int n = 0;
        for (const char* name : {"Patrol", "StandWatch", "SpawnNPC"})
            n += ai.RunningSequences(name);
        return n;
    }
};

TEST_F(AISpawnTest, AnNPCOffTheMeshSaysSoOnceAndStaysInert) {
    // The floor reaches 30 m from the centre, so this agent stands 50 m outside it. The other one
    // is still above the floor, but the mesh ends short of the floor's edge.
    npc::AI& lost = Agent("Lost", {80, 0, 0}, 0);
    npc::AI& near = Agent("Near", {29.9f, 0, 0}, 0);  // 0.8 m past the edge: snapped on
    RunFor(2);
    // Two seconds are many frames, so a count of one shows that the message is not repeated on
    // each of them, and that the snapped agent did not log it.
    EXPECT_EQ(LogCount(kNoMesh), 1);
    EXPECT_EQ(Behaviours(lost) + lost.RunningSequences("AttackTarget") +
                  lost.RunningSequences("PlayFootSteps"),
              0);
    EXPECT_EQ(near.RunningSequences("StandWatch"), 1);
    EXPECT_EQ(near.RunningSequences("PlayFootSteps"), 1);
}

TEST_F(AISpawnTest, TheSpawnDrawRemovesOnlyPlacedNPCsNeverSpawnedOnes) {
    // One draw for each placed agent. Kept has 0.5 against a chance of 1 and stays; Dropped has
    // 0.5 against 0.4 and goes. The spawned Enemy has a chance of 0 and must stay all the same.
    Force({0.5f, 0.5f});
    npc::AI& kept = Agent("Kept", {0, 0, 0}, 0, [](npc::AI& a) { a.randomSpawnChance = 1; });
    Agent("Dropped", {3, 0, 0}, 0, [](npc::AI& a) { a.randomSpawnChance = 0.4f; });
    GameObject& enemy = Template([](npc::AI& a) { a.randomSpawnChance = 0; });
    world().CreateObject("Gate")->AddComponent<platform::NPCSpawner>(
        [&](platform::NPCSpawner& s) { s.npcTemplate = &enemy; });
    RunFor(1);
    EXPECT_NE(world().FindObject("Kept"), nullptr);
    EXPECT_EQ(world().FindObject("Dropped", true), nullptr);
    EXPECT_NE(world().FindObject("Enemy"), nullptr) << "a spawned NPC counts towards the target";
    std::vector<std::string> listed;
    // Entries can be empty, so they are skipped before the name is read; the names that remain
    // must come in the order the agents joined.
    for (const auto& agent : registry().Npcs)
        if (agent) listed.push_back(agent->gameObject().Name());
    EXPECT_EQ(listed, (std::vector<std::string>{"Kept", "Enemy"}));
    EXPECT_EQ(kept.RunningSequences("StandWatch"), 1);
}

TEST_F(AISpawnTest, ASpawnedNPCRunsOneSetOfSequencesEvenWhenItsTemplateWasNotSpawned) {
    // The Model child gives objectWithAnims a target, so the UpdateModelYaw loop counted below has
    // a model to work on.
    GameObject& enemy = Template([this](npc::AI& a) {
        GameObject* model = world().CreateObject("Model", &a.gameObject());
        a.objectWithAnims = &model->transform();
    });
    world().CreateObject("Gate")->AddComponent<platform::NPCSpawner>(
        [&](platform::NPCSpawner& s) { s.npcTemplate = &enemy; });
    RunFor(1);
    npc::AI* ai = world().FindObject("Enemy")->GetComponent<npc::AI>();
    ASSERT_NE(ai, nullptr);
    // The template never sets this flag, so the copy must have got it on its way through the
    // spawner.
    EXPECT_TRUE(ai->spawned);
    EXPECT_EQ(ai->RunningSequences("PlayFootSteps"), 1);
    EXPECT_EQ(ai->RunningSequences("UpdateModelYaw"), 1);
    EXPECT_EQ(Behaviours(*ai), 1);
}

TEST_F(AISpawnTest, AnNPCDeactivatedMidShotBehavesAgainOnReactivationWithItsTwoEmitters) {
    PlacePlayer({0, 0, 8}, 180);
    npc::AI& ai = Agent("Soldier", {0, 0, 0}, 0, [](npc::AI& a) { a.runSpeed = 0; });
    // Steps until an attack is under way. The limit of 600 steps keeps an agent that never attacks
    // from hanging the test, and the ASSERT then stops it.
    for (int i = 0; i < 600 && Probe(ai).AttackFinished(); ++i) Step();
    ASSERT_FALSE(Probe(ai).AttackFinished()) << "in the middle of a shot";
    ai.gameObject().SetActive(false);
    RunFor(1);
    ai.gameObject().SetActive(true);
    // No frame runs between the reactivation and these checks, so the flags left by the
    // interrupted shot must be reset by the activation itself, not by a later pass of a loop.
    EXPECT_TRUE(Probe(ai).AttackFinished());
    EXPECT_FALSE(Probe(ai).Turning());
    const int shots = ai.GetComponent<platform::NPCAttack>()->ShotsFired();
    RunFor(4);
    EXPECT_GT(ai.GetComponent<platform::NPCAttack>()->ShotsFired(), shots) << "it fights again";
    EXPECT_EQ(Behaviours(ai), 1);
    EXPECT_EQ(ai.RunningSequences("PlayFootSteps"), 1);
    std::vector<platform::AudioSource*> emitters;
    ai.gameObject().GetComponents(emitters);
    // A set-up that added its emitters again on the second activation would leave more than two.
    EXPECT_EQ(emitters.size(), 2u);

    // A spawned one restarts too.
    GameObject& enemy = Template();
    world().CreateObject("Gate")->AddComponent<platform::NPCSpawner>(
        [&](platform::NPCSpawner& s) { s.npcTemplate = &enemy; });
    RunFor(0.5);
    npc::AI* spawned = world().FindObject("Enemy")->GetComponent<npc::AI>();
    spawned->gameObject().SetActive(false);
    // Off and on with no frame between: if the old loops outlived the deactivation, they would be
    // counted together with the new ones.
    spawned->gameObject().SetActive(true);
    RunFor(0.5);
    EXPECT_EQ(Behaviours(*spawned), 1);
}

// One row: the speed and path the agent is given, then the animation state and step interval
// expected after SetSpeed. An interval of -1 goes with the rows in which the agent is not moving.
struct SpeedCase {
    const char* name;
    float speed;
    bool hasPath;
    int animState;
    float stepInterval;
    bool shooting = false;
};

TEST_F(AISpawnTest, SetSpeedMapsSpeedToTheAnimationAndTheFootstepInterval) {
    const std::vector<SpeedCase> cases = {
        {"running", 6, true, npc::AI::kRun, 0.6f},
        {"walking", 1, true, npc::AI::kWalk, 0.8f},
        {"slow", 0.2f, true, npc::AI::kWalk, 0.8f},
        {"no path", 6, false, npc::AI::kIdle, -1},
        {"standing", 0, true, npc::AI::kIdle, -1},
        {"standing while shooting", 0, true, npc::AI::kAttack, -1, true},
    };
    npc::AI& ai = Agent("Soldier", {0, 0, 0}, 0, [](npc::AI& a) {
        a.runStepTime = 0.6f;
        a.walkStepTime = 0.8f;
        npc::SoldierParts parts = npc::BuildSoldierFigure(a.gameObject(), npc::LookOfSide(2));
        a.objectWithAnims = &parts.model->transform();
    });
    RunFor(1.2);
    // With its loops stopped, the agent does not call SetSpeed by itself between the rows.
    ai.StopAllSequences();
    platform::Animator& animator = *ai.AnimatorComponent.Get();
    platform::NavMeshAgent& nav = *ai.GetComponent<platform::NavMeshAgent>();
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hasPath)
            nav.SetDestination({0, 0, 10});
        else
            nav.ResetPath();
        // Overwrites the result of the row before. Walking and slow expect the same state, so
        // without this a SetSpeed that did nothing would pass the second of them. The shooting row
        // starts in kAttack and must not fall back to idle.
        animator.SetInteger(npc::AI::kAnimState, c.shooting ? npc::AI::kAttack : 7);
        if (c.shooting) ai.attackTime = Now() + 2;
        ai.SetSpeed(c.speed);
        EXPECT_EQ(animator.GetInteger(npc::AI::kAnimState), c.animState);
        EXPECT_EQ(Probe(ai).StepInterval(), c.stepInterval);
        // Puts the attack time back before the clock's start, so a row added after the shooting
        // one would not count as shooting.
        ai.attackTime = -16;
    }
}

TEST_F(AISpawnTest, ADeadSoldierStopsForGoodAndItsFigureFalls) {
    PlacePlayer({0, 0, 8}, 180);
    npc::AI& ai = Agent("Soldier", {0, 0, 0}, 0, [](npc::AI& a) {
        npc::SoldierParts parts = npc::BuildSoldierFigure(a.gameObject(), npc::LookOfSide(2));
        a.objectWithAnims = &parts.model->transform();
    });
    auto* character = ai.GetComponent<platform::CharacterDamage>();
    // Longer than the 1.5 seconds run after the shot, so the body is still there when its hips are
    // looked up.
    character->removeBodyDelay = 5;
    RunFor(2);
    platform::HitInfo shot;
    shot.damage = 1000;
    shot.fromPlayer = true;
    character->ApplyDamage(shot);
    // These checks follow the shot with no frame between, so the agent must be disabled, its loops
    // ended and its registry entry removed within ApplyDamage.
    EXPECT_FALSE(ai.Enabled());
    EXPECT_EQ(Behaviours(ai) + ai.RunningSequences("PlayFootSteps"), 0);
    EXPECT_TRUE(registry().Npcs.empty());
    const auto stop = platform::SoundRecorder::Current()->Last(
        platform::SoundQuery().Emitter(ai.vocalFx.Get()).Kind(platform::SoundEvent::Kind::Stop));
    EXPECT_TRUE(stop.has_value()) << "its voice is cut";
    for (const auto& collider : ai.colliders) EXPECT_FALSE(collider->Enabled());
    RunFor(1.5);
    const platform::Animator& animator = *ai.AnimatorComponent.Get();
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Death"));
    EXPECT_LT(world().FindObject("Hips")->transform().Position().y, 0.4f) << "lying on the ground";
}

TEST_F(AISpawnTest, WithoutAnNPCManagerAnAgentStillBehaves) {
    // Must come before the agent is made, so that there is no active manager to find when it
    // wakes.
    world().FindObject("NPC Manager")->SetActive(false);
    PlacePlayer({0, 0, 8}, 180);
    npc::AI& ai = Agent("Soldier", {0, 0, 0}, 0);
    RunFor(3);
    EXPECT_EQ(ai.NPCRegistryComponent.Get(), nullptr);
    EXPECT_EQ(Behaviours(ai), 1);
}

}  // namespace
}  // namespace npctest
