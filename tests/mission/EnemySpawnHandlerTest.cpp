/*
 * Checks how the mission's kill target is divided among spawners, where the player starts and
 * where NPCs appear. SpawnTest builds the scene, but the handler does its work in the first frame,
 * so tests compare the state before and after a Step. Once running, the handler also decides the
 * position of each NPC, and spawners fall back to their own position when it is gone.
 */
#include "mission/EnemySpawnHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "mission/MissionTestSupport.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCSpawner.h"

namespace {

using mission::EnemySpawnHandler;
using missiontest::MissionTest;
using platform::NPCSpawner;
using platform::Vector3;

// No expected share in the table equals 9, so an untouched spawner can be told from one that
// received a share.
constexpr int kSceneCount = 9;  // each spawner's own count in the scene

// A mission scene's spawn set-up: spawners "Spawner0".. at x = 10 * i, an inactive player and
// its start points.
class SpawnTest : public MissionTest {
public:
    SpawnTest(int target, int spawnerCount, std::vector<Vector3> startPoints = {{0, 0, 50}})
        : MissionTest({{target, 100}}) {
        // The template carries CharacterDamage so that spawned NPCs can be found through that
        // component.
        soldier_ = world().CreateTemplate("Soldier");
        soldier_->AddComponent<platform::CharacterDamage>();
        for (int i = 0; i < spawnerCount; ++i) {
            platform::GameObject* object = world().CreateObject("Spawner" + std::to_string(i));
            object->transform().SetPosition({10.0f * static_cast<float>(i), 0, 0});
            spawners.push_back(object->AddComponent<NPCSpawner>([this](NPCSpawner& s) {
                s.npcTemplate = soldier_;
                s.NPCCount = kSceneCount;
                s.spawnDelay = 1000;  // one NPC each at the first frame, then quiet
            }));
        }
        player = world().CreateObject("Player");
        // The player starts inactive so that its activation by the handler can be observed.
        player->SetActive(false);
        for (std::size_t i = 0; i < startPoints.size(); ++i) {
            platform::GameObject* point =
                world().CreateObject("PlayerSpawnPoint" + std::to_string(i));
            point->transform().SetPosition(startPoints[i]);
            points.push_back(point);
        }
        // The handler comes last because its callback copies the spawners, the start points and
        // the player, which must all exist by then.
        handler = world()
                      .CreateObject("EnemySpawnHandler")
                      ->AddComponent<EnemySpawnHandler>([this](EnemySpawnHandler& h) {
                          for (NPCSpawner* s : spawners) h.NPCSpawners.emplace_back(s);
                          for (platform::GameObject* p : points)
                              h.PlayerSpawnPoints.emplace_back(p);
                          h.Player = player;
                      });
    }

    std::vector<int> Counts() const {
        std::vector<int> counts;
        for (NPCSpawner* s : spawners) counts.push_back(s->NPCCount);
        return counts;
    }

    std::vector<NPCSpawner*> spawners;
    std::vector<platform::GameObject*> points;
    platform::GameObject* player = nullptr;
    EnemySpawnHandler* handler = nullptr;

private:
    platform::GameObject* soldier_ = nullptr;
};

// The expected list holds one count per spawner after the first frame, and error tells whether
// exactly one "Error" line is logged.
struct ShareCase {
    int target;
    int spawners;
    std::vector<int> expected;
    bool error;
};

TEST(EnemySpawnHandlerTest, SharesTheTargetOverTheFirstThreeSpawnersBeforeTheFirstFrame) {
    // The shares agree with dividing what is left by the spawners still to serve, rounding down.
    // For 11 over three that is 3, then 8 / 2 = 4, then the last 4. A target smaller than the
    // number of sharing spawners would leave one with nothing, so those rows expect an error and
    // unchanged counts.
    const ShareCase cases[] = {
        {3, 3, {1, 1, 1}, false},
        {10, 3, {3, 3, 4}, false},
        {11, 3, {3, 4, 4}, false},
        {12, 3, {4, 4, 4}, false},
        {2, 3, {kSceneCount, kSceneCount, kSceneCount}, true},  // the scene's counts stay
        {10, 5, {3, 3, 4, kSceneCount, kSceneCount}, false},    // only the first three
        // Fewer spawners than shares: shared over those there are, nothing written past them.
        {5, 2, {2, 3}, false},
        {4, 1, {4}, false},
        {1, 2, {kSceneCount, kSceneCount}, true},
        {5, 0, {}, true},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.target) + " over " + std::to_string(c.spawners) +
                     " spawners");
        SpawnTest test(c.target, c.spawners);
        // The parentheses matter: they make one entry of 9 per spawner, where braces would make a
        // list of two numbers.
        EXPECT_EQ(test.Counts(), std::vector<int>(c.spawners, kSceneCount)) << "not before";
        test.Step(1);
        EXPECT_EQ(test.Counts(), c.expected);
        // Three rows expect an error and each counts just one, so the count has to start from zero
        // for each new SpawnTest.
        EXPECT_EQ(MissionTest::LogCount("Error"), c.error ? 1 : 0);
        EXPECT_TRUE(test.player->ActiveSelf()) << "the player is placed in every case";
    }
}

TEST(EnemySpawnHandlerTest, PlacesThePlayerAtOneOfTheStartPointsThenActivatesIt) {
    {
        SpawnTest test(3, 3, {{5, 1, 7}});
        EXPECT_FALSE(test.player->ActiveSelf());
        test.Step(1);
        EXPECT_TRUE(test.player->ActiveSelf());
        EXPECT_EQ(test.player->transform().Position(), Vector3(5, 1, 7));
    }
    const std::vector<Vector3> starts = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    std::set<float> used;
    for (int run = 0; run < 40; ++run) {
        SpawnTest test(3, 3, starts);
        // The seed is set after the scene is built and before the first frame, which is when the
        // start point is drawn. Seeds 0 to 39 give each run its own repeatable draw.
        platform::Random::Seed(static_cast<std::uint64_t>(run));
        test.Step(1);
        const float x = test.player->transform().Position().x;
        EXPECT_TRUE(x == 1 || x == 2 || x == 3) << x;
        used.insert(x);
    }
    EXPECT_EQ(used.size(), 3u) << "every start point is chosen in some run";
}

TEST(EnemySpawnHandlerTest, EveryNPCIsCreatedAtARandomSpawnerOfTheWholeList) {
    SpawnTest test(3, 5);
    // Spawner3 lies outside the first three, so it gets no share, and with no delay or limit it
    // supplies about a hundred NPCs in the hundred frames.
    test.spawners[3]->unlimitedSpawning = true;
    test.spawners[3]->spawnDelay = 0;  // one NPC a frame
    test.Step(100);
    std::set<float> placements;
    std::vector<platform::CharacterDamage*> npcs;
    test.world().FindComponents(npcs);
    for (platform::CharacterDamage* npc : npcs) placements.insert(npc->transform().Position().x);
    EXPECT_GE(npcs.size(), 100u);
    // Spawner i stands at x = 10 * i, so these five values mean that each spawner in the list was
    // used as a position.
    EXPECT_EQ(placements, (std::set<float>{0, 10, 20, 30, 40}));
    EXPECT_TRUE(MissionTest::LogMentions("Spawn at Spawner4"));
    EXPECT_TRUE(MissionTest::LogMentions("Spawn at Spawner0"));
}

TEST(EnemySpawnHandlerTest, WithoutALiveHandlerSpawnersUseTheirOwnPlacement) {
    SpawnTest test(3, 3);
    test.Step(1);
    test.world().Destroy(&test.handler->gameObject());
    // The destruction is given a frame to complete before Instance is read.
    test.Step(1);
    EXPECT_EQ(EnemySpawnHandler::Instance.Get(), nullptr);
    platform::GameObject* late = test.world().CreateObject("LateSpawner");
    late->transform().SetPosition({99, 0, 0});
    late->AddComponent<NPCSpawner>([&](NPCSpawner& s) {
        // The template is borrowed from an existing spawner because the fixture keeps its own
        // pointer private.
        s.npcTemplate = test.spawners[0]->npcTemplate;
        s.NPCCount = 1;
    });
    // Clearing the history here leaves one frame's lines to compare. The earlier spawners are
    // still waiting out their delay of 1000, so the late one is the only one to log.
    platform::Log::ClearHistory();
    test.Step(1);
    EXPECT_THAT(platform::Log::History(), testing::ElementsAre("Spawn at LateSpawner"));
}

}  // namespace
