/*
 * Steps a world frame by frame and checks how many NPCs an NPCSpawner has created by then, where
 * they stand and in what order each one is set up. A spawner creates at most one NPC a frame in
 * these tests, at the transform the static PlacementProvider returns or else at its own. Its
 * count, delay, frozen game time and the limit on living NPCs each hold it back in a different
 * way. The results are read from SpawnedCount, the OnNPCSpawned event, the log lines and the calls
 * recorded by FakeAgent.
 */
#include "platform/shooter/NPCSpawner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/FakeAgent.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/WaypointGroup.h"

// How many NPCs a spawner creates, when, and where the game's placement puts them.
namespace platform {
namespace {

using coretest::kFrame;
using ::testing::ElementsAre;

// Stands in for the game's spawn handler: sets the spawners' counts before the first frame.
class CountSetter final : public Component {
public:
    std::vector<Ref<NPCSpawner>> spawners;
    // Paired with spawners by index, so it needs at least as many entries.
    std::vector<int> counts;
    // The spawners are created before this component, so they must not settle on a count before
    // every Start has run.
    void Start() override {
        for (std::size_t i = 0; i < spawners.size(); ++i) spawners[i]->NPCCount = counts[i];
    }
};

// Each test gets a fresh world with an Enemy template. Spawners may still be changed after
// MakeSpawner returns, because nothing is created before the first step.
class NPCSpawnerTest : public testing::Test {
protected:
    testsupport::TestWorld test;
    World& world = test.world();
    GameObject* enemy = nullptr;

    NPCSpawnerTest() {
        enemy = world.CreateTemplate("Enemy");
        // The copies need this component to be counted as living NPCs and to be killed.
        enemy->AddComponent<CharacterDamage>();
    }

    NPCSpawner* MakeSpawner(std::string name, int count, Vector3 position = {}) {
        GameObject* object = world.CreateObject(std::move(name));
        object->transform().SetPosition(position);
        return object->AddComponent<NPCSpawner>([&](NPCSpawner& s) {
            s.npcTemplate = enemy;
            s.NPCCount = count;
        });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // Counts all living NPCs in the world, not those of one spawner. The template is not among
    // them.
    int LiveEnemies() const {
        std::vector<CharacterDamage*> live;
        NPCRegistry::CollectLiveNPCs(live);
        return static_cast<int>(live.size());
    }
    static std::vector<std::string> SpawnLines() {
        std::vector<std::string> lines;
        for (const std::string& line : Log::History())
            if (line.starts_with("Spawn at")) lines.push_back(line);
        return lines;
    }
};

TEST_F(NPCSpawnerTest, CreatesItsCountOneAFrameAtThePlacementsTheGameChooses) {
    NPCSpawner* spawner = MakeSpawner("North", 3);
    GameObject* east = world.CreateObject("East");
    east->transform().SetPosition({10, 0, 5});
    east->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* west = world.CreateObject("West");
    west->transform().SetPosition({-10, 0, 5});
    int asked = 0;
    // The first and third requests get East and the second gets West. A count of three requests at
    // the end also shows that a finished spawner stops asking.
    NPCSpawner::PlacementProvider = [&](NPCSpawner& asking) -> Transform* {
        EXPECT_EQ(&asking, spawner);
        return &(++asked % 2 == 1 ? east : west)->transform();
    };
    std::vector<Vector3> created;
    Subscription spawned =
        NPCSpawner::OnNPCSpawned.Subscribe([&](NPCSpawner& from, GameObject& npc) {
            EXPECT_EQ(&from, spawner);
            created.push_back(npc.transform().Position());
        });

    EXPECT_EQ(spawner->SpawnedCount(), 0);
    Frames(1);
    EXPECT_EQ(spawner->SpawnedCount(), 1);
    // Leaves more frames than the two still needed, so a spawner that overran its count would be
    // caught.
    Frames(9);
    EXPECT_EQ(spawner->SpawnedCount(), 3);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(LiveEnemies(), 3);
    EXPECT_TRUE(spawner->Finished());
    EXPECT_THAT(SpawnLines(), ElementsAre("Spawn at East", "Spawn at West", "Spawn at East"));
    EXPECT_THAT(created, ElementsAre(Vector3(10, 0, 5), Vector3(-10, 0, 5), Vector3(10, 0, 5)));
    // A copy carries its template's name. The one found is the first created, and it took the
    // rotation of East as well as its position.
    GameObject* first = world.FindObject("Enemy");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->transform().EulerAngles().y, 90, 1e-3f);
}

// The counts are lowered from 5 to 3, 3 and 4 during the first frame. Spawners that used their old
// values would end with 15 NPCs instead of 10.
TEST_F(NPCSpawnerTest, CountsSetBeforeTheFirstFrameAreTheOnesThatCount) {
    NPCSpawner* a = MakeSpawner("A", 5);
    NPCSpawner* b = MakeSpawner("B", 5);
    NPCSpawner* c = MakeSpawner("C", 5);
    world.CreateObject("Spawn Handler")->AddComponent<CountSetter>([&](CountSetter& s) {
        s.spawners = {a, b, c};
        s.counts = {3, 3, 4};
    });
    Frames(20);
    EXPECT_EQ(a->SpawnedCount(), 3);
    EXPECT_EQ(b->SpawnedCount(), 3);
    EXPECT_EQ(c->SpawnedCount(), 4);
    EXPECT_EQ(LiveEnemies(), 10);
}

// Gate is created before the provider is set but does not spawn until the first step, so it meets
// the same null answer as Yard. Dock then covers the case of no provider at all. Each log line
// names the spawner when its own place is used.
TEST_F(NPCSpawnerTest, WithoutAPlacementItUsesItsOwn) {
    MakeSpawner("Gate", 1, {3, 0, 7});
    NPCSpawner::PlacementProvider = [](NPCSpawner&) -> Transform* { return nullptr; };
    MakeSpawner("Yard", 1, {-3, 0, 1});
    Frames(1);
    EXPECT_THAT(SpawnLines(), ElementsAre("Spawn at Gate", "Spawn at Yard"));
    NPCSpawner::PlacementProvider = nullptr;
    MakeSpawner("Dock", 1, {0, 0, 9});
    Frames(2);
    EXPECT_THAT(SpawnLines(), ElementsAre("Spawn at Gate", "Spawn at Yard", "Spawn at Dock"));
}

// A delay of 0.5 is thirty frames, so the first NPC comes in frame 1 and the second in frame 31.
// The hundred frames at time scale 0 do not count towards the wait, and the third needs a full
// thirty more after that.
TEST_F(NPCSpawnerTest, TheSpawnDelayPacesItInGameTime) {
    NPCSpawner* spawner = MakeSpawner("North", 3);
    spawner->spawnDelay = 0.5f;
    Frames(1);
    EXPECT_EQ(spawner->SpawnedCount(), 1);
    Frames(29);
    EXPECT_EQ(spawner->SpawnedCount(), 1);
    Frames(1);
    EXPECT_EQ(spawner->SpawnedCount(), 2);
    world.SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(spawner->SpawnedCount(), 2);
    world.SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(spawner->SpawnedCount(), 3);
}

// Even the first NPC, which has no delay to wait for, is held back until game time moves again.
TEST_F(NPCSpawnerTest, NothingIsCreatedWhileTheGameIsFrozen) {
    NPCSpawner* spawner = MakeSpawner("North", 2);
    world.SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(spawner->SpawnedCount(), 0);
    world.SetTimeScale(1);
    Frames(2);
    EXPECT_EQ(spawner->SpawnedCount(), 2);
}

// One a frame for ten frames gives ten, well past the count of 2, and such a spawner never reports
// itself finished while it runs on.
TEST_F(NPCSpawnerTest, UnlimitedSpawningGoesPastItsCount) {
    NPCSpawner* spawner = MakeSpawner("North", 2);
    spawner->unlimitedSpawning = true;
    Frames(10);
    EXPECT_EQ(spawner->SpawnedCount(), 10);
    EXPECT_FALSE(spawner->Finished());
}

// The limit applies to NPCs alive now, not to the total. LiveCount falls inside ApplyDamage
// without a step, so the next frame already fills the gap: three created, two alive.
TEST_F(NPCSpawnerTest, ALimitOnLivingNPCsWaitsForADeathBeforeTheNext) {
    NPCSpawner* spawner = MakeSpawner("North", 2);
    spawner->unlimitedSpawning = true;
    spawner->maxActiveNPCs = 2;
    Frames(10);
    EXPECT_EQ(spawner->SpawnedCount(), 2);
    EXPECT_EQ(spawner->LiveCount(), 2);

    world.FindObject("Enemy")->GetComponent<CharacterDamage>()->ApplyDamage(100, false);
    EXPECT_EQ(spawner->LiveCount(), 1);
    Frames(1);
    EXPECT_EQ(spawner->SpawnedCount(), 3);
    EXPECT_EQ(spawner->LiveCount(), 2);
}

TEST_F(NPCSpawnerTest, WithoutATemplateItCreatesNothingAndSaysSoOnce) {
    NPCSpawner* spawner = MakeSpawner("North", 2);
    // Clears the template after creation but before any step, so the spawner first notices it
    // while running.
    spawner->npcTemplate = nullptr;
    Frames(5);
    EXPECT_EQ(spawner->SpawnedCount(), 0);
    int complaints = 0;
    for (const std::string& line : Log::History())
        if (line.find("no NPC template") != std::string::npos) ++complaints;
    EXPECT_EQ(complaints, 1);
}

// A copy is made inactive, receives its orders, and only then wakes, so OnEnable can already rely
// on them. The spawn sequence follows. The hunter is then sent running to the player's position,
// while the patrol with a waypoint group gets no position of its own. Any turn is cancelled last.
TEST_F(NPCSpawnerTest, AnAgentGetsItsOrdersBeforeItWakesThenStartsAndGetsItsHome) {
    auto* route = world.CreateObject("Route")->AddComponent<WaypointGroup>();
    GameObject* player = world.CreateObject("Player");
    player->transform().SetPosition({20, 0, 30});
    enemy->AddComponent<shootertest::FakeAgent>(
        [&](shootertest::FakeAgent& a) { a.player = &player->transform(); });

    NPCSpawner* patrols = MakeSpawner("Patrols", 1, {1, 0, 2});
    patrols->waypointGroup = route;
    patrols->firstWaypoint = 3;
    NPCSpawner* hunts = MakeSpawner("Hunts", 1, {5, 0, 6});
    hunts->huntPlayer = true;
    std::vector<shootertest::FakeAgent*> made;
    Subscription spawned = NPCSpawner::OnNPCSpawned.Subscribe([&](NPCSpawner&, GameObject& npc) {
        made.push_back(npc.GetComponent<shootertest::FakeAgent>());
    });
    Frames(1);

    ASSERT_EQ(made.size(), 2u);
    for (shootertest::FakeAgent* agent : made) {
        EXPECT_TRUE(agent->ordersTaken);
        EXPECT_FALSE(agent->activeWhenOrdered);
        // Exactly one OnEnable: a copy that woke first and was then switched off for its orders
        // would count two.
        EXPECT_EQ(agent->enables, 1);
        EXPECT_TRUE(agent->enabledAfterOrders);
        EXPECT_EQ(agent->spawnSequences, 1);
        EXPECT_TRUE(agent->gameObject().ActiveInHierarchy());
    }
    EXPECT_EQ(made[0]->orders.spawner.Get(), patrols);
    EXPECT_FALSE(made[0]->orders.huntPlayer);
    // The copy holds a reference to the same group in the scene, not a group of its own.
    EXPECT_EQ(made[0]->orders.waypointGroup.Get(), route);
    EXPECT_EQ(made[0]->orders.firstWaypoint, 3);
    EXPECT_THAT(made[0]->calls, ElementsAre("orders", "spawn", "cancel-turn"));
    EXPECT_TRUE(made[1]->orders.huntPlayer);
    EXPECT_THAT(made[1]->calls, ElementsAre("orders", "spawn", "run-to", "cancel-turn"));
    EXPECT_EQ(made[1]->home, Vector3(20, 0, 30));
    EXPECT_TRUE(enemy->ActiveSelf());  // the template keeps its own flag
}

// The template here is an ordinary object that is running in the world. Switching it off to get an
// inactive copy would show as a second OnEnable on the original.
TEST_F(NPCSpawnerTest, ALiveOriginalIsCopiedWithoutBeingDeactivated) {
    GameObject* original = world.CreateObject("Veteran");
    auto* originalAgent = original->AddComponent<shootertest::FakeAgent>();
    NPCSpawner* spawner = MakeSpawner("Gate", 1, {3, 0, 3});
    spawner->npcTemplate = original;
    Frames(2);
    EXPECT_EQ(originalAgent->enables, 1);
    std::vector<shootertest::FakeAgent*> agents;
    world.FindComponents(agents);
    ASSERT_EQ(agents.size(), 2u);
    // Picks the copy by comparing pointers, so the test does not depend on the order in which
    // components are found.
    shootertest::FakeAgent* copy = agents[0] == originalAgent ? agents[1] : agents[0];
    EXPECT_TRUE(copy->ordersTaken);
    EXPECT_FALSE(copy->activeWhenOrdered);
    // However the copy was kept inactive while it was set up, it must end at the top level, with
    // no holder object left in the world.
    EXPECT_EQ(copy->transform().Parent(), nullptr);
    EXPECT_EQ(copy->transform().Position(), Vector3(3, 0, 3));
    EXPECT_EQ(world.FindObject("NPCSpawner holder", true), nullptr);
}

}  // namespace
}  // namespace platform
