/*
 * Steers agents through patrols, guard posts, following and the player's orders in a simulated
 * world, and checks where they go, how fast, and which lines they speak. The fixture builds the
 * mesh over open ground, lays out waypoint routes and records which waypoint an agent heads for
 * from frame to frame. The tests with walls make their own world instead, because the walls must
 * stand before the mesh is built. Where orders are given, the world first runs for 1.5 s to bring
 * the agents past their spawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npc/AITestWorld.h"
#include "platform/input/Input.h"
#include "platform/shooter/NPCSpawner.h"
#include "platform/shooter/WaypointGroup.h"

// Patrols, guard posts, following the player, ordered moves and the player's orders.
namespace npctest {
namespace {

using platform::Vector3;

class AIMovementTest : public testing::Test, public AIWorld {
protected:
    AIMovementTest() { BuildMesh(); }

    // Builds a root with one child for each point and lists them in the given order, so a
    // waypoint's index in the group is its index in points. An empty list gives a group without
    // waypoints. The counter keeps the roots' names apart when a test makes several routes.
    platform::WaypointGroup& Route(const std::vector<Vector3>& points) {
        GameObject* root = world().CreateObject("Route" + std::to_string(++routes_));
        auto* group = root->AddComponent<platform::WaypointGroup>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject* point = world().CreateObject("Waypoint" + std::to_string(i), root);
            point->transform().SetPosition(points[i]);
            group->wayPoints.emplace_back(&point->transform());
        }
        return *group;
    }
    // Gives -1 while the agent has not picked a waypoint yet, as the start of the once-only patrol
    // shows.
    int IndexOfCurrent(const npc::AI& ai, const platform::WaypointGroup& route) {
        return route.IndexOf(Probe(ai).CurWayPoint());
    }
    // The waypoints an agent heads for, in order, over the time given (repeats folded).
    std::vector<int> Visits(const npc::AI& ai, const platform::WaypointGroup& route,
                            float seconds) {
        std::vector<int> visits;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            // Read before the step, so the first entry is the agent's state at the call. Only
            // neighbouring repeats are folded: 1, 1, 2, 2, 1 becomes 1, 2, 1, and the way back
            // stays visible.
            const int now = IndexOfCurrent(ai, route);
            if (visits.empty() || visits.back() != now) visits.push_back(now);
            Step();
        }
        return visits;
    }

private:
    int routes_ = 0;
};

TEST_F(AIMovementTest, TheRouteIsWalkedBackAndForthAndStaysInRange) {
    platform::WaypointGroup& route = Route({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}});
    npc::AI& ai = Agent("Walker", {20, 0, 20}, 0, [&](npc::AI& a) { a.waypointGroup = &route; });
    // A running patrol would pick waypoints of its own and could change the direction between the
    // checks.
    ai.StopAllSequences();
    // One pick: from and backwards are the state before it, to and backwardsAfter the index and
    // direction expected after it. Inside this test the name hides the fixture's Step method, and
    // no frames are run here.
    struct Step {
        int from;
        bool backwards;
        int to;
        bool backwardsAfter;
    };
    // The last index is 3. Going forwards from 3 turns round to 2, and going backwards from 0
    // turns round to 1. Arriving at an end does not turn the agent yet: 1 to 0 is still backwards.
    // From -1, no waypoint so far, the route starts at 0 and forwards, whichever way the agent was
    // counting.
    const std::vector<Step> steps = {
        {0, false, 1, false}, {2, false, 3, false},  {3, false, 2, true},  {1, true, 0, true},
        {0, true, 1, false},  {-1, false, 0, false}, {-1, true, 0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.from) + (s.backwards ? " backwards" : " forwards"));
        // Walking backwards is the agent's own state: reach it by walking to the end first.
        while (Probe(ai).CountBackwards() != s.backwards) ai.PickNextWaypoint(s.backwards ? 3 : 0);
        EXPECT_EQ(route.IndexOf(ai.PickNextWaypoint(s.from)), s.to);
        EXPECT_EQ(Probe(ai).CountBackwards(), s.backwardsAfter);
    }

    // A route without waypoints yields null, both for an agent that has none yet and for one that
    // asks from index 0.
    platform::WaypointGroup& empty = Route({});
    ai.waypointGroup = &empty;
    EXPECT_EQ(ai.PickNextWaypoint(-1), nullptr);
    EXPECT_EQ(ai.PickNextWaypoint(0), nullptr);
}

TEST_F(AIMovementTest, ASpawnedPatrolRunsToItsFirstWaypointThenWalksTheRoute) {
    platform::WaypointGroup& route = Route({{-6, 0, 10}, {0, 0, 10}, {6, 0, 10}});
    GameObject* enemy = world().CreateTemplate("Enemy");
    enemy->SetLayer(kNPCLayer);
    enemy->AddComponent<platform::CharacterDamage>();
    enemy->AddComponent<platform::NPCAttack>();
    enemy->AddComponent<platform::NavMeshAgent>();
    enemy->AddComponent<npc::AI>([](npc::AI& a) {
        a.factionNum = 2;
        a.walkSpeed = 3;
    });
    GameObject* gate = world().CreateObject("Gate");
    gate->transform().SetPosition({-6, 0, -10});
    gate->AddComponent<platform::NPCSpawner>([&](platform::NPCSpawner& s) {
        s.npcTemplate = enemy;
        s.waypointGroup = &route;
        // Counts from one, so 2 means the waypoint at index 1, as the check after the spawn shows.
        s.firstWaypoint = 2;
    });
    RunFor(0.5);
    std::vector<npc::AI*> agents;
    world().FindComponents(agents);
    ASSERT_EQ(agents.size(), 1u);
    npc::AI& ai = *agents[0];
    EXPECT_EQ(IndexOfCurrent(ai, route), 1);
    // Until it reaches its first waypoint the agent runs to it with walkOnPatrol off; the flag is
    // on once it walks the route, as checked below.
    EXPECT_FALSE(ai.walkOnPatrol);
    EXPECT_EQ(ai.GetComponent<platform::NavMeshAgent>()->speed, ai.runSpeed);
    EXPECT_EQ(ai.RunningSequences("Patrol"), 1);
    EXPECT_EQ(ai.RunningSequences("PlayFootSteps"), 1);

    // The 12 s must cover a run of about 21 m from the gate and then two legs of 6 m at 3 m a
    // second, after which the agent heads for index 0.
    const std::vector<int> visits = Visits(ai, route, 12);
    EXPECT_TRUE(ai.walkOnPatrol);
    ASSERT_GE(visits.size(), 4u);
    EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 4), (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(ai.RunningSequences("Patrol"), 1) << "one loop, not two";
}

TEST_F(AIMovementTest, AOnceOnlyRouteEndsInAWatchAtItsLastWaypoint) {
    platform::WaypointGroup& route = Route({{0, 0, 3}, {0, 0, 7}, {4, 0, 7}});
    npc::AI& ai = Agent("Walker", {0, 0, 0}, 0, [&](npc::AI& a) {
        a.waypointGroup = &route;
        a.patrolOnce = true;
        a.walkSpeed = 3;
    });
    // Starts at -1 because recording begins before the agent's first frame, then shows each
    // waypoint once with no way back.
    EXPECT_EQ(Visits(ai, route, 10), (std::vector<int>{-1, 0, 1, 2}));
    EXPECT_EQ(ai.RunningSequences("Patrol"), 0);
    EXPECT_EQ(ai.RunningSequences("StandWatch"), 1);
    // The place to be guarded moves to the last waypoint, so the watch is kept there and not where
    // the agent began.
    EXPECT_LT(Vector3::Distance(Probe(ai).StartPosition(), {4, 0, 7}), 1e-3f);
}

TEST_F(AIMovementTest, AOneWaypointRouteOrAGuardFlagMeansStandingWatch) {
    platform::WaypointGroup& single = Route({{0, 0, 5}});
    npc::AI& lone = Agent("Lone", {0, 0, 0}, 0, [&](npc::AI& a) { a.waypointGroup = &single; });
    platform::WaypointGroup& route = Route({{10, 0, 5}, {10, 0, 10}});
    npc::AI& guard = Agent("Guard", {10, 0, 0}, 0, [&](npc::AI& a) {
        a.waypointGroup = &route;
        // The flag wins over the route: with two waypoints at hand the guard still stays where it
        // was placed.
        a.standWatch = true;
    });
    npc::AI& missing = Agent("Missing", {-10, 0, 0}, 0, [&](npc::AI& a) {
        a.waypointGroup = &route;
        a.firstWaypoint = 7;  // no such waypoint
    });
    RunFor(8);
    EXPECT_EQ(lone.RunningSequences("StandWatch"), 1);
    EXPECT_LT(Vector3::Distance(lone.transform().Position(), {0, 0, 5}), 2.5f);
    EXPECT_EQ(guard.RunningSequences("StandWatch"), 1);
    // A limit of 0.1 means the guard has not walked off, and the same goes for the agent with the
    // missing waypoint. The lone agent did walk to its post, and may stop up to 2.5 m short of it.
    EXPECT_LT(Vector3::Distance(guard.transform().Position(), {10, 0, 0}), 0.1f);
    EXPECT_EQ(missing.RunningSequences("StandWatch"), 1);
    EXPECT_LT(Vector3::Distance(missing.transform().Position(), {-10, 0, 0}), 0.1f);
}

TEST_F(AIMovementTest, ACompanionStopsNearThePlayerRunsWhenFarAndWalksAfterTwoSeconds) {
    PlacePlayer({0, 0, 0}, 0);
    npc::AI& ally = Agent("Ally", {0, 0, 12}, 180, [](npc::AI& a) {
        a.factionNum = 1;
        a.followPlayer = true;
        a.walkSpeed = 2;
    });
    RunFor(0.8);
    EXPECT_EQ(Probe(ally).SpeedAmt(), ally.runSpeed) << "farther than 5: it runs";
    // Kept for the check after the loop, since the choice between running and walking depends on
    // how long ago the last run was.
    const float ranAt = Probe(ally).LastRunTime();
    for (int i = 0; i < 240; ++i) {
        Step();
        // Stops inside the 5 m beyond which the ally runs, at a distance where only the recent run
        // can keep it running.
        if (Vector3::Distance(ally.transform().Position(), {}) < 4.5f) break;
    }
    // The check applies only while the two seconds since the noted run are not over; after a
    // longer approach it is skipped, as walking would then be right too.
    if (Now() < ranAt + 1.9f) {
        EXPECT_EQ(Probe(ally).SpeedAmt(), ally.runSpeed) << "still running";
    }
    RunFor(4);
    EXPECT_LE(Vector3::Distance(ally.transform().Position(), {}), 3.2f);
    EXPECT_EQ(Probe(ally).SpeedAmt(), 0) << "stopped by the player";

    // Within 5 and long after its last run: it walks.
    platform::PlayerMover::Place(playerObject(), ally.transform().Position() + Vector3(0, 0, -4),
                                 0);
    // Four metres is more than the 3.2 within which it stood and less than the 5 beyond which it
    // runs.
    RunFor(0.4);
    EXPECT_EQ(Probe(ally).SpeedAmt(), ally.walkSpeed);

    // Far again: it runs, catches up and stops; moved off a little just after that run, it
    // runs on rather than stand for the rest of the two seconds.
    platform::PlayerMover::Place(playerObject(), ally.transform().Position() + Vector3(0, 0, -10),
                                 0);
    bool stopped = false;
    for (int i = 0; i < 180 && !stopped; ++i) {
        Step();
        stopped = Probe(ally).SpeedAmt() == 0;
    }
    ASSERT_TRUE(stopped);
    // The last check needs the two seconds to be still open when it is made: 1.6 s plus the 0.35 s
    // run below is 1.95 s.
    ASSERT_LT(Now(), Probe(ally).LastRunTime() + 1.6f);
    platform::PlayerMover::Place(playerObject(), ally.transform().Position() + Vector3(0, 0, -4),
                                 0);
    RunFor(0.35);
    EXPECT_EQ(Probe(ally).SpeedAmt(), ally.runSpeed);
}

TEST_F(AIMovementTest, FollowAndStayOrdersWithTheirLinesAndTheirHalfSecondGate) {
    PlacePlayer({0, 0, 0}, 0);
    npc::AI& ally = Agent("Ally", {0, 0, 4}, 180, [](npc::AI& a) {
        a.factionNum = 1;
        a.followOnUse = true;
        a.followFx2 = Clip("follow2");  // only the second of the pair
        a.stayFx1 = Clip("stay1");
        a.stayFx2 = Clip("stay2");
    });
    npc::AI& enemy = Agent("Enemy", {8, 0, 4}, 180, [](npc::AI& a) {
        a.factionNum = 2;
        a.followOnUse = true;
    });
    RunFor(1.5);

    Force({0.9f});  // any draw: a pair of one line always plays it
    ally.CommandNPC();
    EXPECT_TRUE(ally.followPlayer);
    EXPECT_EQ(Plays("follow2"), 1u);
    RunFor(0.3);
    ally.CommandNPC();  // too soon: ignored
    EXPECT_TRUE(ally.followPlayer);
    // Now 0.3 + 0.3 = 0.6 s have passed since the accepted order. The refused one did not restart
    // the half second, or this press would be refused as well.
    RunFor(0.3);
    // The choice between the two stay lines is a real one, so the draw is forced again: 0.9 takes
    // the first.
    Force({0.9f});
    ally.CommandNPC();
    EXPECT_FALSE(ally.followPlayer);
    EXPECT_EQ(Plays("stay1"), 1u) << "above 0.5 the first line";
    // An order to stay makes the ally's present place the one it guards.
    EXPECT_LT(Vector3::Distance(Probe(ally).StartPosition(), ally.transform().Position()), 1e-3f);

    // This is its first order and followOnUse is set, so neither the half second nor the flag is
    // what refuses it; the faction is.
    enemy.CommandNPC();
    EXPECT_FALSE(enemy.followPlayer) << "only allies take orders";
}

TEST_F(AIMovementTest, TheJokePlaysOnTheThirtyFourthQuickPressAndSilencesOrderLines) {
    PlacePlayer({0, 0, 0}, 0);
    npc::AI& ally = Agent("Ally", {0, 0, 3}, 180, [](npc::AI& a) {
        a.factionNum = 1;
        a.followOnUse = true;
        // Long enough to be still heard at the order given 0.8 s after it starts, and over by the
        // one after that.
        a.jokeFx = Clip("joke", 3);
        // Both lines of a pair are the same clip, so the counts do not depend on which one is
        // drawn.
        a.followFx1 = a.followFx2 = Clip("follow");
        a.stayFx1 = a.stayFx2 = Clip("stay");
    });
    RunFor(1.5);
    ally.CommandNPC();
    RunFor(1);  // a slow press: the count starts again
    // The slow press itself does not count: the run of quick presses starts after it.
    for (int press = 0; press <= 34; ++press) {
        // Presses 0.2 s apart fall within the half second in which orders are refused, yet each of
        // them counts towards the joke.
        ally.CommandNPC();
        EXPECT_EQ(Plays("joke"), press == 34 ? 1u : 0u) << "press " << press;
        Step(12);  // 0.2 s
    }
    const std::size_t lines = Plays("follow") + Plays("stay");
    // Waits out the half second after the last press, so that the next one is taken as an order
    // and only its line is held back.
    RunFor(0.6);
    ally.CommandNPC();  // while the joke is heard: the order, without its line
    EXPECT_EQ(Plays("follow") + Plays("stay"), lines);
    RunFor(3);
    ally.CommandNPC();
    EXPECT_EQ(Plays("follow") + Plays("stay"), lines + 1);
}

TEST_F(AIMovementTest, AnOrderedMoveRunsThereAndAnEarlierCancelDoesNotSwallowTheNextTurn) {
    PlacePlayer({0, 0, 0}, 0);
    npc::AI& ally = Agent("Ally", {0, 0, 4}, 0, [](npc::AI& a) {
        a.factionNum = 1;
        a.followOnUse = true;
    });
    RunFor(1.5);
    ally.GoToPosition({8, 0, 8}, true);  // no turn under way: nothing to cancel
    // A cancel left standing with no turn to use it up would end the turn ordered below as soon as
    // it began.
    EXPECT_FALSE(ally.cancelRotate);
    RunFor(4);
    EXPECT_LT(Vector3::Distance(ally.transform().Position(), {8, 0, 8}), 2.5f);
    EXPECT_TRUE(ally.orderedMove);

    ally.CommandNPC();  // turns towards the player
    EXPECT_EQ(ally.RunningSequences("RotateTowards"), 1);
    // The sequence is running as soon as the order is given, but the turning flag is checked only
    // after a frame.
    Step();
    EXPECT_TRUE(Probe(ally).Turning());
    RunFor(2.1);
    const Vector3 toPlayer = playerObject().transform().Position() - ally.transform().Position();
    // The height difference is dropped, so the angle compares directions on the ground only.
    EXPECT_LT(Vector3::Angle(ally.transform().Forward(), {toPlayer.x, 0, toPlayer.z}), 5.0f);
    EXPECT_FALSE(ally.orderedMove) << "an order ends the ordered move";
}

TEST_F(AIMovementTest, TheRegistrysMoveOrderSendsFollowersAndOneSpeaks) {
    PlacePlayer({0, 0, 0}, 0);
    // Captures the fixture to add agents that differ in name and place alone; sharing one clip
    // lets the test count lines over both.
    auto follower = [this](const char* name, Vector3 at) -> npc::AI& {
        return Agent(name, at, 0, [](npc::AI& a) {
            a.factionNum = 1;
            a.followPlayer = true;
            a.moveToFx1 = Clip("moveto");
        });
    };
    npc::AI& first = follower("First", {2, 0, 3});
    npc::AI& second = follower("Second", {-2, 0, 3});
    RunFor(1.5);
    // Returns how many followers were sent. Both go, but a single line is played for the group.
    EXPECT_EQ(registry().MoveFollowers({0, 0, 15}), 2);
    EXPECT_EQ(Plays("moveto"), 1u);
    const auto line =
        platform::SoundRecorder::Current()->Last(platform::SoundQuery().Clip("moveto"));
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->spatialBlend, 0) << "the move-to line is heard flat";
    RunFor(5);
    for (npc::AI* ai : {&first, &second}) {
        // Being sent somewhere ends the following, or they would come back to the player.
        EXPECT_FALSE(ai->followPlayer);
        // Both are sent to one and the same point, so each is allowed to end up to 3 m from it.
        EXPECT_LT(Vector3::Distance(ai->transform().Position(), {0, 0, 15}), 3.0f);
    }
}

// A follower sent at a wall by the player's use order, wherever up the wall the view rests,
// runs to the wall's foot on the player's side and stands there; it does not run on the spot
// beneath a point it cannot reach, nor ignore the order.
TEST(AIMovementCases, AFollowerSentAtAWallGoesToItsFootAndStandsThere) {
    for (const float height : {1.0f, 3.2f, 6.0f}) {
        SCOPED_TRACE(height);
        AIWorld w;
        // The wall is 8 m high and its near face is at z 9.5, so all three heights looked at lie
        // on it.
        w.Wall({0, 4, 10}, {16, 8, 1});
        w.BuildMesh();
        w.PlacePlayer({0, 0, 0}, 0);
        npc::AI& ally = w.Agent("Ally", {2, 0, 1}, 0, [](npc::AI& a) {
            a.factionNum = 1;
            a.followPlayer = true;
        });
        w.RunFor(1.5);
        platform::PlayerMover::FaceTowards(w.playerObject(), {0, height, 9.5f});
        // The order goes through the input, as a player would give it, so finding the place that
        // is looked at is tested too.
        platform::Input::Press("Use");
        w.RunFor(8);
        EXPECT_TRUE(ally.orderedMove);
        const Vector3 at = ally.transform().Position();
        // The player looks straight along z, so the goal is near x 0 although the ally starts at x
        // 2.
        EXPECT_NEAR(at.x, 0, 1.5f);
        EXPECT_NEAR(at.z, 9, 1);
        EXPECT_LT(AIWorld::Probe(ally).StepInterval(), 0) << "no steps: it stands";
        // The negative step interval and the stopped agent together rule out running on the spot.
        EXPECT_TRUE(ally.agent->IsStopped());
    }
}

// An ordered move onto a deck with no way up ends beside it, as near as the mesh goes.
TEST(AIMovementCases, AnOrderedMoveToAPlaceOutOfReachEndsAsNearAsTheMeshGoes) {
    AIWorld w;
    // The deck covers z 7 to 13 with its top at 3 m and upright sides, so no walkable way leads
    // up.
    w.Wall({0, 1.5f, 10}, {6, 3, 6});
    w.BuildMesh();
    w.PlacePlayer({10, 0, -10}, 0);
    npc::AI& ally = w.Agent("Ally", {0, 0, 0}, 0, [](npc::AI& a) { a.factionNum = 1; });
    w.RunFor(1.5);
    ally.GoToPosition({0, 3, 10}, true);
    w.RunFor(6);
    const Vector3 at = ally.transform().Position();
    // Half a metre before the side at z 7; the goal itself is at z 10.
    EXPECT_NEAR(at.z, 6.5f, 1) << "at the deck's side";
    EXPECT_LT(AIWorld::Probe(ally).StepInterval(), 0) << "no steps: it stands";
    EXPECT_TRUE(ally.agent->IsStopped());
}

}  // namespace
}  // namespace npctest
