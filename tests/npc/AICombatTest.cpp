/*
 * Plays out fights between agents and the player frame by frame in a simulated world, and measures
 * when shots, sounds, turns and changes of target happen. The fixture builds the walkable mesh and
 * gives the player enough hit points to outlast a fight. A test then adds agents, places the
 * player and steps the world, and reads the outcome from the agents' fields, their events, the
 * sound record and the probe.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "npc/AITestWorld.h"
#include "platform/math/Mathf.h"
#include "platform/shooter/NPCSpawner.h"

// The attack loop: turning to aim, shooting, searching and giving up, taunts, hunters.
namespace npctest {
namespace {

using platform::Vector3;

// Yaw above 180 becomes negative, so 357 turns into -3 and the absolute value measures how far the
// agent is from +z on either side.
float Yaw(const npc::AI& ai) {
    float yaw = ai.transform().EulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
}

class AICombatTest : public testing::Test, public AIWorld {
protected:
    AICombatTest() {
        BuildMesh();
        controller().hitPoints = controller().maximumHitPoints = 1e6f;  // a target that lasts
    }
    // Dereferences the lookup without a check, so the agent passed in must carry an NPCAttack.
    platform::NPCAttack& Gun(npc::AI& ai) { return *ai.GetComponent<platform::NPCAttack>(); }
    // Runs frames until the agent has fired (true) or the time is up.
    bool RunUntilFired(npc::AI& ai, float seconds) {
        // Counts from the shots already fired, so a second call waits for a new shot. Sixty steps
        // make one second.
        const int before = Gun(ai).ShotsFired();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            if (Gun(ai).ShotsFired() > before) return true;
        }
        return false;
    }
};

TEST_F(AICombatTest, ASoldierTurnsUntilItAimsWithinThreeDegreesThenFires) {
    // The player stands straight along the world z axis from the soldier, which faces +x: the
    // turn must not end at once for lack of an x difference.
    npc::AI& soldier = Agent("Soldier", {0, 0, 0}, 90, [](npc::AI& a) { a.runSpeed = 0; });
    PlacePlayer({0, 0, 10}, 180);
    // Starts far above the limit of 3, so the check below fails if the shot count rises without
    // the event being raised.
    float yawAtShot = 999;
    platform::Subscription fired = Gun(soldier).Fired.Subscribe([&](const platform::NPCShot&) {
        yawAtShot = std::min(yawAtShot, std::fabs(Yaw(soldier)));
    });
    ASSERT_TRUE(RunUntilFired(soldier, 5));
    EXPECT_LT(yawAtShot, 3.0f);
    EXPECT_NEAR(soldier.transform().Position().x, 0, 0.05f) << "it stood to shoot";
}

TEST_F(AICombatTest, AtExactlyTheShootingRangeItStopsAndTurnsButDoesNotFire) {
    npc::AI& soldier = Agent("Soldier", {0, 0, 0}, 0);
    // At 15 the agent is near enough to stand and hold the player as its target but not to shoot;
    // 14.8 below is near enough for both.
    PlacePlayer({0, 0, 15}, 180);
    EXPECT_FALSE(RunUntilFired(soldier, 4));
    EXPECT_NEAR(soldier.transform().Position().z, 0, 0.05f);
    EXPECT_STREQ(Probe(soldier).TargetKind(), "player");

    platform::PlayerMover::Place(playerObject(), {0, 0, 14.8f}, 180);
    EXPECT_TRUE(RunUntilFired(soldier, 2));
}

TEST_F(AICombatTest, AShotFiresAfterTheDelayAndTheSoldierHoldsStillTwoSecondsAfter) {
    npc::AI& ai = Agent("Shooter", {5, 0, 0}, 0);
    RunFor(1.2);
    // The first second after the spawn is over and the agent's own loops are stopped, so the Shoot
    // sequence started below is the one source of the times measured.
    ai.StopAllSequences();
    // No player is placed in this test, so the aim point is set by hand, straight ahead of the
    // agent.
    ai.lastVisibleTargetPosition = {5, 1.6f, 10};
    Force({1});  // the longest recovery: 0.35 + 0.75
    const float start = Now();
    float firedAt = -1;
    platform::Subscription fired = Gun(ai).Fired.Subscribe([&](const platform::NPCShot&) {
        if (firedAt < 0) firedAt = Now();
    });
    ai.StartSequence("Shoot", ai.Shoot());
    EXPECT_FALSE(Probe(ai).AttackFinished());
    float finishedAt = -1;
    // The cap is 120 steps or 2 s, which leaves room beyond the 1.45 s the attack should take.
    for (int i = 0; i < 120 && finishedAt < 0; ++i) {
        Step();
        ai.SetSpeed(0);  // a standing agent's speed must not reset the attack pose
        if (Probe(ai).AttackFinished()) finishedAt = Now();
    }
    EXPECT_NEAR(firedAt - start, 0.35f, 0.02f);
    // The parts add up to 1.45 s: the delay before the shot, a fixed 0.35 s after it, and the
    // random part at its largest.
    EXPECT_NEAR(finishedAt - start, 0.35f + 0.35f + 0.75f, 0.02f);
    // The stamp lies two seconds past the shot, 2.35 s after the start, so it is still in the
    // future when the attack finishes at 1.45 s.
    EXPECT_NEAR(ai.attackTime, start + 0.35f + 2, 0.02f);
}

TEST_F(AICombatTest, ALostTargetIsSearchedForSixSecondsThenGivenUp) {
    npc::AI& soldier = Agent("Soldier", {0, 0, 0}, 0, [](npc::AI& a) { a.runSpeed = 0; });
    // Leaves the player in plain view at z 5 and hides it at z 12.
    Wall({0, 1, 8}, {12, 4, 0.5f});
    PlacePlayer({0, 0, 5}, 180);
    ASSERT_TRUE(RunUntilFired(soldier, 4));
    platform::PlayerMover::Place(playerObject(), {0, 0, 12}, 180);  // behind the wall
    const float lost = Now();
    float searchUntil = soldier.timeout;
    float givenUp = -1;
    for (int i = 0; i < 9 * 60 && givenUp < 0; ++i) {
        // Read before each step, so after the loop it holds the deadline as it stood before the
        // frame that dropped the target.
        searchUntil = soldier.timeout;
        Step();
        if (!soldier.target) givenUp = Now();
    }
    // Each sighting pushes the search six seconds on; the last one came at the latest when the
    // player went out of sight.
    ASSERT_GT(givenUp, 0);
    EXPECT_LE(searchUntil, lost + 6 + 1e-3f);
    EXPECT_GT(searchUntil, lost + 4);
    EXPECT_GE(givenUp, searchUntil - 1e-3f);
    // The target may not go before the deadline and may outlast it by up to 0.35 s.
    EXPECT_LE(givenUp, searchUntil + 0.35f);
    EXPECT_FALSE(soldier.heardPlayer);
    EXPECT_FALSE(Probe(soldier).AlertTaunt());
    EXPECT_EQ(soldier.TargetAIComponent.Get(), nullptr);
}

TEST_F(AICombatTest, ATargetBeyondTheRangeIsDroppedAndTheNextMoveIsAWalk) {
    npc::AI& soldier = Agent("Soldier", {0, 0, 0}, 0, [](npc::AI& a) { a.runSpeed = 0; });
    PlacePlayer({0, 0, 10}, 180);
    ASSERT_TRUE(RunUntilFired(soldier, 4));
    platform::PlayerMover::Place(playerObject(), {0, 0, 40}, 180);
    // Being out of range ends the chase sooner than being hidden does: 2.5 s is enough here, where
    // a hidden player is searched for over six seconds.
    RunFor(2.5);
    EXPECT_STREQ(Probe(soldier).TargetKind(), "none");
    EXPECT_EQ(soldier.TargetAIComponent.Get(), nullptr);
}

TEST_F(AICombatTest, TheAlertComesFirstAndTauntsFollowAtTheirDelay) {
    Agent("Soldier", {0, 0, 0}, 0, [](npc::AI& a) {
        a.runSpeed = 0;
        a.alertSnds = {Clip("alert")};
        a.tauntSnds = {Clip("taunt")};
        // A fixed draw makes the choice and timing of the voice lines the same in each run.
        a.randomSource = [] { return 0.2f; };
    });
    // Stands in the same fight with a taunt chance of 0. That it sees the player at the end shows
    // its silence comes from the chance and not from lack of a target.
    npc::AI& calm = Agent("Calm", {3, 0, 0}, 0, [](npc::AI& a) {
        a.runSpeed = 0;
        a.tauntSnds = {Clip("never")};
        a.tauntChance = 0;
    });
    PlacePlayer({0, 0, 8}, 180);
    std::vector<std::string> heard;
    // Puts the first taunt at least 100 s after an imaginary one, so that only the gap between two
    // real taunts can bring shortestGap below 100.
    double lastTauntAt = -100;
    double shortestGap = 100;
    for (int i = 0; i < 10 * 60; ++i) {
        // Comparing the counts before and after a step tells which sounds began in that frame; if
        // both begin in the same one, the alert is listed first.
        const std::size_t alerts = Plays("alert"), taunts = Plays("taunt");
        Step();
        if (Plays("alert") > alerts) heard.push_back("alert");
        if (Plays("taunt") > taunts) {
            heard.push_back("taunt");
            shortestGap = std::min(shortestGap, Now() - lastTauntAt);
            lastTauntAt = Now();
        }
    }
    // With exactly one alert among them, three entries mean at least two taunts, so a real gap was
    // measured.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], "alert");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "alert"), 1);
    EXPECT_GE(shortestGap, 2.0);
    EXPECT_EQ(Plays("never"), 0u);
    EXPECT_TRUE(calm.targetVisible);
}

TEST_F(AICombatTest, CancelAttackTauntCutsTheVoiceAtEveryShot) {
    npc::AI& soldier = Agent("Soldier", {0, 0, 0}, 0, [](npc::AI& a) {
        a.runSpeed = 0;
        a.cancelAttackTaunt = true;
    });
    PlacePlayer({0, 0, 8}, 180);
    ASSERT_TRUE(RunUntilFired(soldier, 4));
    // Counts stop events of the soldier's voice emitter alone, so the gun's own sounds cannot
    // satisfy the check.
    const auto stops =
        platform::SoundRecorder::Current()->Count(platform::SoundQuery()
                                                      .Emitter(soldier.vocalFx.Get())
                                                      .Kind(platform::SoundEvent::Kind::Stop));
    EXPECT_GE(stops, 1u);
}

TEST_F(AICombatTest, AHunterRunsToThePlayerFromAnywhereAndKeepsHuntingAfterItLosesThePlayer) {
    GameObject* enemy = world().CreateTemplate("Hunter");
    enemy->SetLayer(kNPCLayer);
    enemy->AddComponent<platform::CapsuleCollider>([](platform::CapsuleCollider& c) {
        c.center = {0, 0.9f, 0};
        c.height = 1.8f;
        c.moving = true;
    });
    enemy->AddComponent<platform::CharacterDamage>();
    enemy->AddComponent<platform::NPCAttack>();
    enemy->AddComponent<platform::NavMeshAgent>();
    enemy->AddComponent<npc::AI>([](npc::AI& a) {
        // The template holds 3 and the spawned hunter is checked for 2 below, which shows that
        // spawning assigns the faction.
        a.factionNum = 3;
        a.eyeHeight = 1.6f;
    });
    GameObject* gate = world().CreateObject("Gate");
    gate->transform().SetPosition({-25, 0, -25});
    // The spawner makes the live agent from the template; the test then finds it by its spawned
    // flag.
    gate->AddComponent<platform::NPCSpawner>([&](platform::NPCSpawner& s) {
        s.npcTemplate = enemy;
        s.huntPlayer = true;
    });
    PlacePlayer({20, 0, 20}, 0);
    RunFor(0.5);
    npc::AI* hunter = nullptr;
    std::vector<npc::AI*> agents;
    world().FindComponents(agents);
    for (npc::AI* a : agents)
        if (a->spawned) hunter = a;
    ASSERT_NE(hunter, nullptr);
    EXPECT_EQ(hunter->factionNum, 2);
    EXPECT_EQ(hunter->attackRange, 2048);
    EXPECT_EQ(hunter->attackRangeAmt, 30);
    // The way from (-25, -25) to (20, 20) is about 64 m, far more than 30 but well inside 2048.
    const float startDistance =
        Vector3::Distance(hunter->transform().Position(), playerObject().transform().Position());
    RunFor(3);
    const float nearer =
        Vector3::Distance(hunter->transform().Position(), playerObject().transform().Position());
    EXPECT_LT(nearer, startDistance - 10);

    // Switching the player off takes the hunter's target away in mid-chase. The sum below must be
    // one whichever loop is left: zero would be an idle agent that cannot resume, and two would be
    // loops that steer against each other.
    playerObject().SetActive(false);
    RunFor(2);
    EXPECT_EQ(hunter->RunningSequences("AttackTarget") + hunter->RunningSequences("SpawnNPC") +
                  hunter->RunningSequences("StandWatch"),
              1)
        << "one loop left";
    playerObject().SetActive(true);
    RunFor(3);
    EXPECT_LT(
        Vector3::Distance(hunter->transform().Position(), playerObject().transform().Position()),
        nearer - 5);
}

TEST_F(AICombatTest, AnOrdersTurnNeverMovesTheAimPointAnAttackingTurnDoes) {
    PlacePlayer({0, 0, 0}, 0);
    npc::AI& ally = Agent("Ally", {0, 0, 4}, 0, [](npc::AI& a) {
        a.factionNum = 1;
        a.followOnUse = true;
    });
    RunFor(1.5);
    ally.StopAllSequences();
    // Lies well off the line to the player, so an order's turn that overwrote the aim point would
    // show.
    const Vector3 enemy{10, 1.6f, 20};
    ally.lastVisibleTargetPosition = enemy;
    ally.CommandNPC();  // turns towards the player
    RunFor(1);
    EXPECT_EQ(ally.lastVisibleTargetPosition, enemy);
    // The ally starts 180 degrees away from the player. The turn ends within 10 degrees of it but
    // not exactly on it, so the lower bound holds as well.
    EXPECT_GT(Vector3::Angle(ally.transform().Forward(), {0, 0, -1}), 0.0f);
    EXPECT_LT(Vector3::Angle(ally.transform().Forward(), {0, 0, -1}), 10.0f);

    // With true as its last argument the turn takes over the given point as the aim point at once,
    // before a frame has run.
    ally.TurnTowards({-5, 1, 9}, 20, 2, true);
    EXPECT_EQ(ally.lastVisibleTargetPosition, Vector3(-5, 1, 9));
}

TEST_F(AICombatTest, TheModelTurnsToItsMovingYawAt180DegreesASecond) {
    npc::AI& soldier = Agent("Soldier", {0, 0, 0}, 0, [this](npc::AI& a) {
        // The model is a child of the agent, so its local yaw can change apart from the direction
        // the body faces.
        GameObject* model = world().CreateObject("Model", &a.gameObject());
        a.objectWithAnims = &model->transform();
        a.movingYaw = 90;
        a.idleYaw = 0;
    });
    RunFor(0.5);
    EXPECT_EQ(soldier.RunningSequences("UpdateModelYaw"), 1);
    EXPECT_NEAR(Probe(soldier).YawAmt(), 0, 1e-3f);
    soldier.GoToPosition({0, 0, 20}, true);  // an ordered move: it runs
    float reached = -1;
    const float start = Now();
    for (int i = 0; i < 120 && reached < 0; ++i) {
        Step();
        if (Probe(soldier).YawAmt() >= 90) reached = Now();
    }
    ASSERT_GT(reached, 0);
    EXPECT_NEAR(soldier.objectWithAnims->LocalEulerAngles().y, 90, 0.1f);
    EXPECT_LE(reached - start, 0.5f + 0.35f);
    // Turning 90 degrees at 180 a second takes 0.5 s and may not take less; the 0.35 s added above
    // allows for a late start of the turn.
    EXPECT_GE(reached - start, 0.5f);
}

// A hunter finds its way to the player through the mesh, out of a room by its door and up a
// ramp onto a deck, and there sees the player and hits it.
TEST(AICombatCases, AHunterComesOutThroughADoorAndUpARampAndHitsThePlayer) {
    struct Case {
        const char* what;
        std::function<void(AIWorld&)> build;
        Vector3 hunter, player;
    };
    // A rise of 3 over a run of 10 gives about 16.7 degrees.
    const float rampDegrees = std::atan2(3.0f, 10.0f) * platform::Mathf::kRad2Deg;
    const Case cases[] = {
        {"out of a room by its door",
         [](AIWorld& w) {
             w.Wall({0, 1.5f, 20}, {12, 3, 0.4f});
             w.Wall({-6, 1.5f, 14}, {0.4f, 3, 12});
             w.Wall({6, 1.5f, 14}, {0.4f, 3, 12});
             // The pieces reach from 6 in to 1.2 on either side, which leaves a gap 2.4 m wide
             // around x 0 as the one way out of the room.
             w.Wall({-3.6f, 1.5f, 8}, {4.8f, 3, 0.4f});  // the door is the gap between these
             w.Wall({3.6f, 1.5f, 8}, {4.8f, 3, 0.4f});
         },
         {0, 0, 16},
         {14, 0, -10}},
        {"up a ramp onto a deck",
         [rampDegrees](AIWorld& w) {
             // The slab is sqrt(3 * 3 + 10 * 10) long, so tilted it covers z 5 to 15, and its top
             // climbs from about ground level to about 3 m, where the deck begins. The negative
             // pitch lifts the far end.
             w.TurnedBox({0, 1.25f, 10}, {4, 0.5f, std::sqrt(109.0f)},
                         platform::Quaternion::Euler(-rampDegrees, 0, 0));
             w.Wall({0, 1.5f, 20}, {4, 3, 10});
         },
         {10, 0, -10},
         {0, 3, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIWorld w;
        c.build(w);
        // Comes after the walls, so that the mesh takes them in and the hunter's route leads
        // through the door or up the ramp.
        w.BuildMesh();
        w.controller().hitPoints = w.controller().maximumHitPoints = 1e6f;
        w.PlacePlayer(c.player, 180);
        w.Agent("Hunter", c.hunter, 0, [](npc::AI& a) { a.huntPlayer = true; });
        w.RunFor(12);
        // The hunter is the one agent in this world, so lost hit points show that it got to a
        // place with a clear shot.
        EXPECT_LT(w.controller().hitPoints, w.controller().maximumHitPoints);
    }
}

}  // namespace
}  // namespace npctest
