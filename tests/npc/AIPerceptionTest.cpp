/*
 * Checks, one look at a time, whether an agent sees or hears the player or another agent, and when
 * it drops or changes its target. An agent is brought past its first second and its loops are
 * stopped, the situation is set up by hand, and CanSeeTarget is called directly, so a result comes
 * from that call and not from a loop in the background. The table tests build a new scene for each
 * row, because looking and listening leave their marks on the agent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "npc/AITestWorld.h"
#include "platform/math/Mathf.h"

// What an agent sees and hears of the player and of other agents.
namespace npctest {
namespace {

using platform::Vector3;

// An agent at the origin facing +z, settled after its spawn, its loops stopped so that each
// check is the test's own.
class Scene : public AIWorld {
public:
    // The mesh is built and the 1.2 s run before the tests add walls or a player, so the agent has
    // met no one when its loops stop. The time takes it past the first second, in which it would
    // notice nothing.
    npc::AI& Settled(Vector3 at = {}, float yaw = 0, int side = 2) {
        BuildMesh();
        npc::AI& ai = Agent("Soldier", at, yaw, [side](npc::AI& a) { a.factionNum = side; });
        RunFor(1.2);
        ai.StopAllSequences();
        return ai;
    }
    // Measured from +z towards +x, the way the settled agent faces by default: 0 is straight ahead
    // and 90 is on the +x side.
    static Vector3 AtAngle(float degrees, float distance) {
        const float r = degrees * platform::Mathf::kDeg2Rad;
        return {std::sin(r) * distance, 0, std::cos(r) * distance};
    }
};

class AIPerceptionTest : public testing::Test, public Scene {};

struct WallPiece {
    Vector3 center;
    Vector3 size;
    int layer = 0;
};
// Both visible and behind are expected results; the flags after them set up the player or the
// agent before the look.
struct SightCase {
    const char* name;
    Vector3 player;
    std::vector<WallPiece> walls;
    bool visible;
    bool behind = false;
    bool sprinting = false;
    bool hitRecently = false;
    bool crouched = false;
};

TEST(AIPerceptionCases, SightIsBlockedByTheNearestSceneryOnASearchLayerAndByFacingAway) {
    // The side view ends between 115 and 118 degrees. The doorway's gap runs from x -0.6 to 0.6,
    // and the line to a player at (2, 10) crosses it at x 1, in the wall. For an eye at 1.6 m and
    // a chest 1.35 m above the feet, the line passes the deck's edge at z 8 about 4 m up to the
    // near player but only 2.7 m up to the far one, below the 3 m top.
    const std::vector<SightCase> cases = {
        {"clear view ahead", {0, 0, 10}, {}, true},
        {"a wall in between", {0, 0, 10}, {{{0, 1, 5}, {4, 4, 0.5f}}}, false},
        {"a wall of another search layer", {0, 0, 10}, {{{0, 1, 5}, {4, 4, 0.5f}, 20}}, false},
        {"a wall off the search layers", {0, 0, 10}, {{{0, 1, 5}, {4, 4, 0.5f}, 5}}, true},
        {"a wall beyond the player", {0, 0, 10}, {{{0, 1, 12}, {4, 4, 0.5f}}}, true},
        {"a wall in front and one behind",
         {0, 0, 10},
         {{{0, 1, 12}, {4, 4, 0.5f}}, {{0, 1, 4}, {4, 4, 0.5f}}},
         false},
        {"out of range", {0, 0, 31}, {}, false},
        {"straight behind", {0, 0, -10}, {}, false, true},
        {"115 degrees off", Scene::AtAngle(115, 10), {}, true},
        {"118 degrees off", Scene::AtAngle(118, 10), {}, false, true},
        {"behind but sprinting", {0, 0, -10}, {}, true, false, true},
        {"behind but the agent was just hit", {0, 0, -10}, {}, true, false, false, true},
        // A doorway: seen through the gap, hidden by the wall beside it.
        {"through a doorway",
         {0, 0, 10},
         {{{-1.8f, 1.5f, 5}, {2.4f, 3, 0.3f}}, {{1.8f, 1.5f, 5}, {2.4f, 3, 0.3f}}},
         true},
        {"off to the side of a doorway",
         {2, 0, 10},
         {{{-1.8f, 1.5f, 5}, {2.4f, 3, 0.3f}}, {{1.8f, 1.5f, 5}, {2.4f, 3, 0.3f}}},
         false},
        // A deck 3 m up: the player near its edge is seen over it, one far back is hidden by it.
        {"on a deck near its edge", {0, 3, 9}, {{{0, 1.5f, 12}, {6, 3, 8}}}, true},
        {"far back on a deck", {0, 3, 20}, {{{0, 1.5f, 15}, {6, 3, 14}}}, false},
        // The player is looked for at its chest, over waist-high cover, and a crouch behind
        // the cover hides it.
        {"standing behind waist-high cover",
         {0, 0, 10},
         {{{0, 0.6f, 9.3f}, {4, 1.2f, 0.4f}}},
         true},
        {"crouching behind waist-high cover",
         {0, 0, 10},
         {{{0, 0.6f, 9.3f}, {4, 1.2f, 0.4f}}},
         false,
         false,
         false,
         false,
         true},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene fresh;
        npc::AI& ai = fresh.Settled();
        for (const WallPiece& w : c.walls) fresh.Wall(w.center, w.size, w.layer);
        fresh.PlacePlayer(c.player, 0);
        fresh.movement().sprinting = c.sprinting;
        if (c.crouched) {
            fresh.movement().crouched = true;
            // The crouch needs a frame to take effect before the look.
            fresh.Step();
        }
        if (c.hitRecently) ai.RecordHitTime();
        // CanSeeTarget judges the target the agent already has, so one is set first.
        ai.TargetPlayer();
        ai.CanSeeTarget();
        EXPECT_EQ(ai.targetVisible, c.visible);
        EXPECT_EQ(ai.playerIsBehind, c.behind);
        EXPECT_EQ(AIWorld::Probe(ai).SightBlocked(), !c.visible);
    }
}

TEST_F(AIPerceptionTest, NothingChangesInTheFirstSecondAfterTheSpawn) {
    BuildMesh();
    npc::AI& ai = Agent("Soldier", {}, 0);
    PlacePlayer({0, 0, 8}, 180);
    RunFor(0.5);
    ai.StopAllSequences();
    // The player is in range and in clear view, so only the time since the spawn can keep it
    // unseen. The second look comes at 0.5 + 0.7 = 1.2 s.
    ai.TargetPlayer();
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.targetVisible);
    RunFor(0.7);
    ai.CanSeeTarget();
    EXPECT_TRUE(ai.targetVisible);
}

// The defaults describe a shot that is heard: loud, fired just now, nothing dropped lately and no
// other target. A row changes what should prevent that.
struct HearingCase {
    const char* name;
    float distance;
    bool heard;
    bool silent = false;
    float shotAgo = 0;
    float droppedAgo = 100;
    bool npcTarget = false;
};

TEST(AIPerceptionCases, APlayersShotIsHeardThroughWallsWithinRangeUnlessSilentOrStale) {
    const std::vector<HearingCase> cases = {
        {"a shot nearby", 20, true},
        {"at the edge of hearing", 29.5f, true},
        {"too far", 31, false},
        {"a silent weapon", 20, false, true},
        {"a shot over two seconds ago", 20, false, false, 2.1f},
        {"just after dropping something", 20, false, false, 0, 2},
        {"busy with another NPC", 20, false, false, 0, 100, true},
    };
    for (const HearingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene fresh;
        npc::AI& ai = fresh.Settled();
        fresh.Wall({0, 1, 3}, {10, 4, 0.5f});  // the player is never in sight
        fresh.PlacePlayer({0, 0, c.distance}, 180);
        fresh.Step();  // the player's weapons take the first gun in hand
        npc::AI* other = nullptr;
        if (c.npcTarget) {
            other = &fresh.Agent("Other", {-5, 0, -5}, 0, [](npc::AI& a) { a.factionNum = 3; });
            // An agent that already has another agent as its target keeps it and pays no heed to
            // the shot.
            ai.TargetAgent(*other, true);
        }
        fresh.movement().dropTime = AIWorld::Now() - c.droppedAgo;
        fresh.PlayerFires(c.silent);
        // Moved back only after firing, which sets the start time; 2.1 s is just past the two
        // seconds for which a shot can be heard.
        fresh.weapon().shotStartTime -= c.shotAgo;
        ai.CanSeeTarget();
        EXPECT_EQ(ai.heardPlayer, c.heard);
        if (c.heard) {
            EXPECT_STREQ(AIWorld::Probe(ai).TargetKind(), "player");
            EXPECT_EQ(ai.TargetAIComponent.Get(), nullptr);
            // Hearing the shot opens the same six-second search as a sighting.
            EXPECT_NEAR(ai.timeout, AIWorld::Now() + 6, 1e-4f);
            // A quarter of the body's height above its middle: the chest.
            EXPECT_NEAR(ai.targetEyeHeight, 1.8f * 0.75f, 1e-4f);
        } else {
            EXPECT_STREQ(AIWorld::Probe(ai).TargetKind(), c.npcTarget ? "npc" : "none");
        }
    }
}

TEST_F(AIPerceptionTest, AnAlertedAgentLooksForALeaningPlayerAtTheLeanPoint) {
    npc::AI& ai = Settled();
    PlacePlayer({0, 0, 10}, 180);
    ai.TargetPlayer();

    movement().leanAmount = -0.5f;
    ai.CanSeeTarget();
    EXPECT_STREQ(AIWorld::Probe(ai).TargetKind(), "player") << "not alerted: the chest is enough";

    // A recent hit is what alerts the agent; the lean alone changed nothing above.
    ai.RecordHitTime();
    ai.CanSeeTarget();
    EXPECT_STREQ(AIWorld::Probe(ai).TargetKind(), "lean");
    // The lean point is looked at directly, with no height added as for the chest.
    EXPECT_EQ(ai.targetEyeHeight, 0);
    EXPECT_TRUE(AIWorld::Probe(ai).PursueTarget());

    // So slight a lean counts as none, and the agent returns to the player's body.
    movement().leanAmount = 0.05f;
    ai.CanSeeTarget();
    EXPECT_STREQ(AIWorld::Probe(ai).TargetKind(), "player");
    EXPECT_FALSE(AIWorld::Probe(ai).PursueTarget());

    movement().leanAmount = 0.5f;
    platform::PlayerMover::Place(playerObject(), {0, 0, 1.5f}, 180);
    ai.CanSeeTarget();
    EXPECT_STREQ(AIWorld::Probe(ai).TargetKind(), "player") << "closer than 2: no lean point";
}

TEST_F(AIPerceptionTest, ACompanionDoesNotSeeAnEnemyThroughThePlayer) {
    npc::AI& ally = Settled({}, 0, 1);
    npc::AI& enemy = Agent("Enemy", {0, 0, 14}, 180, [](npc::AI& a) { a.factionNum = 2; });
    RunFor(0.2);
    // Its loops are stopped so that it stays in line behind the player while the ally looks.
    enemy.StopAllSequences();
    PlacePlayer({0, 0, 7}, 0);
    ally.TargetAgent(enemy, true);
    ally.CanSeeTarget();
    EXPECT_FALSE(ally.targetVisible);

    // Four metres to the side clears the line between the two agents, and nothing else has
    // changed.
    platform::PlayerMover::Place(playerObject(), {4, 0, 7}, 0);
    ally.CanSeeTarget();
    EXPECT_TRUE(ally.targetVisible);
}

TEST_F(AIPerceptionTest, ATargetThatLeavesTheFightIsDroppedAndATargetHeardFiringIsSearched) {
    npc::AI& ai = Settled();
    npc::AI& foe = Agent("Foe", {0, 0, 20}, 180, [](npc::AI& a) { a.factionNum = 3; });
    RunFor(0.2);
    foe.StopAllSequences();
    // Hides the foe, so whatever the agent learns of it comes from hearing.
    Wall({0, 1, 5}, {10, 4, 0.5f});

    ai.TargetAgent(foe, true);
    // A shot stamps this time two seconds ahead, so a value one second from now stands for a shot
    // one second ago.
    foe.attackTime = AIWorld::Now() + 1;  // it fired a moment ago
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.targetVisible);
    EXPECT_TRUE(ai.heardTarget);
    EXPECT_NEAR(ai.timeout, AIWorld::Now() + 6, 1e-4f);

    // A disabled agent is out of the fight, and the look drops it together with what was heard of
    // it.
    foe.SetEnabled(false);
    ai.CanSeeTarget();
    EXPECT_STREQ(AIWorld::Probe(ai).TargetKind(), "none");
    EXPECT_EQ(ai.TargetAIComponent.Get(), nullptr);
    EXPECT_FALSE(ai.heardTarget);
}

TEST_F(AIPerceptionTest, AnNPCFiringOutOfHearingIsNotHeard) {
    npc::AI& ai = Settled();
    npc::AI& foe = Agent("Foe", {0, 0, 29}, 180, [](npc::AI& a) {
        a.factionNum = 3;
        a.listenRange = 40;
    });
    RunFor(0.2);
    foe.StopAllSequences();
    Wall({0, 1, 5}, {10, 4, 0.5f});
    // The listener's own range decides: the foe at 29 is beyond 25, though within the 40 set on
    // the foe.
    ai.listenRange = 25;
    ai.TargetAgent(foe, true);
    foe.attackTime = AIWorld::Now() + 1;
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.heardTarget);
}

TEST_F(AIPerceptionTest, EveryTargetChangeToThePlayerOrNoneForgetsTheTargetAgent) {
    npc::AI& ai = Settled();
    npc::AI& foe = Agent("Foe", {0, 0, 20}, 180, [](npc::AI& a) { a.factionNum = 3; });
    RunFor(0.2);
    foe.StopAllSequences();
    PlacePlayer({5, 0, 5}, 0);

    ai.TargetAgent(foe, true);
    // Joining the foe's faction makes it no longer an enemy, so the target is cleared at once,
    // without a look.
    ai.ChangeFaction(3);
    EXPECT_STREQ(AIWorld::Probe(ai).TargetKind(), "none");
    EXPECT_EQ(ai.TargetAIComponent.Get(), nullptr);

    ai.TargetAgent(foe, true);
    // A hunter's next look swaps another agent for the player, and the reference to that agent
    // must go with it.
    ai.huntPlayer = true;
    ai.CanSeeTarget();
    EXPECT_STREQ(AIWorld::Probe(ai).TargetKind(), "player");
    EXPECT_EQ(ai.TargetAIComponent.Get(), nullptr);
}

}  // namespace
}  // namespace npctest
