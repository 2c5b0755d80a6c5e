/*
 * Builds small worlds of NPCs and agents and checks how NPCRegistry lists them, picks targets and
 * passes on move orders. The member and live lists are read from objects that merely carry a
 * CharacterDamage, while target queries and follower orders work on agents handed to AddAgent
 * first. FakeAgent records what it is told (its target, home and calls), so the tests run one
 * registry call and then read the agent back. Deaths are caused through ApplyDamage and counted by
 * an event subscription in the fixture.
 */
#include "platform/shooter/NPCRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/CoreTestSupport.h"
#include "platform/core/World.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/FakeAgent.h"

// Which NPCs count as living members, killing them from a list, the agents' target choice and
// the order to the player's followers.
namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NPCRegistryTest : public testing::Test {
protected:
    // Declaration order matters here: world refers into test, and the callback writes to kills, so
    // both must be initialised before what uses them.
    testsupport::TestWorld test;
    World& world = test.world();
    int kills = 0;
    Subscription killed = CharacterDamage::OnNPCKilled.Subscribe([this](bool, bool) { ++kills; });

    // Hit points stay at the component's default, and the tests below count on 100 damage being
    // enough to kill such an NPC.
    CharacterDamage* MakeNPC(std::string name, bool isGoodNPC = false) {
        return world.CreateObject(std::move(name))
            ->AddComponent<CharacterDamage>([&](CharacterDamage& d) { d.isGoodNPC = isGoodNPC; });
    }
};

// Keeps the order of the list, so the ElementsAre checks pin down the order of the members as well
// as their presence.
std::vector<std::string> Names(const std::vector<Ref<CharacterDamage>>& members) {
    std::vector<std::string> names;
    for (const Ref<CharacterDamage>& m : members) names.push_back(m->gameObject().Name());
    return names;
}

TEST_F(NPCRegistryTest, ListsLivingActiveNPCsWhicheverWasCreatedFirst) {
    MakeNPC("Early");
    // The registry is created between two NPCs, so it has to pick up one that was there before it
    // and others that come later.
    auto* registry = world.CreateObject("NPC Manager")->AddComponent<NPCRegistry>();
    CharacterDamage* late = MakeNPC("Late");
    CharacterDamage* ally = MakeNPC("Ally", true);
    EXPECT_THAT(Names(registry->Members()), ElementsAre("Early", "Late", "Ally"));

    late->ApplyDamage(100, false);
    EXPECT_THAT(Names(registry->Members()), ElementsAre("Early", "Ally"));

    ally->gameObject().SetActive(false);
    EXPECT_THAT(Names(registry->Members()), ElementsAre("Early"));
    // Leaving the list through inactivity is reversible: the ally is a member again without being
    // registered anew.
    ally->gameObject().SetActive(true);
    EXPECT_THAT(Names(registry->Members()), ElementsAre("Early", "Ally"));
}

TEST_F(NPCRegistryTest, LiveNPCsAreFoundWithoutARegistry) {
    MakeNPC("A");
    MakeNPC("B")->ApplyDamage(100, false);
    MakeNPC("C")->gameObject().SetActive(false);
    MakeNPC("E")->hitPoints = 0;  // placed without hit points: nothing left to kill
    MakeNPC("D", true);
    std::vector<CharacterDamage*> live;
    NPCRegistry::CollectLiveNPCs(live);
    std::vector<std::string> names;
    for (CharacterDamage* npc : live) names.push_back(npc->gameObject().Name());
    EXPECT_THAT(names, ElementsAre("A", "D"));
    // The search above must not have created a registry as a side effect.
    EXPECT_EQ(NPCRegistry::Find(), nullptr);

    // What the list already held stays; a list kept by its caller is filled again without a
    // heap allocation (the autoplay bot asks every frame).
    NPCRegistry::CollectLiveNPCs(live);
    // The second call appended the same two NPCs, giving A, D, A, D, so entries 0 and 2 are the
    // same pointer.
    ASSERT_EQ(live.size(), 4u);
    EXPECT_EQ(live[0], live[2]);
    // The skip leaves the test at this point, after the checks that need no counting.
    if (!testsupport::AllocationCounter::Available())
        GTEST_SKIP() << "allocations are counted under ASan";
    // Clearing a vector keeps its capacity, which already held four pointers, so refilling it with
    // two needs no new memory.
    EXPECT_EQ(testsupport::AllocationCounter::During([&] {
                  live.clear();
                  NPCRegistry::CollectLiveNPCs(live);
              }),
              0);
    EXPECT_EQ(live.size(), 2u);
}

TEST_F(NPCRegistryTest, KillingEveryListedNPCRaisesOneEventEach) {
    auto* registry = world.CreateObject("NPC Manager")->AddComponent<NPCRegistry>();
    for (int i = 0; i < 4; ++i) MakeNPC("Soldier" + std::to_string(i));
    // A copy of its own, so the deaths in the loop below cannot change the vector being walked.
    std::vector<Ref<CharacterDamage>> members = registry->Members();
    for (const Ref<CharacterDamage>& npc : members) npc->ApplyDamage(npc->hitPoints, true);
    EXPECT_EQ(kills, 4);
    EXPECT_THAT(registry->Members(), IsEmpty());
}

// One agent at the origin choosing among the player and other agents.
struct Other {
    // Compared with QueryCase::expected when this agent should be the one chosen.
    const char* name;
    int side;
    float x;
    const char* state = "fit";  // "dead", "inactive", "disabled"
};
// One row of the table. The flags come last with defaults, so a row names them only up to the last
// one it needs.
struct QueryCase {
    const char* name;
    int side;
    // The player's distance, laid along z, while the others stand along x; only distances count in
    // the choice.
    float playerX;  // 0: no player
    std::vector<Other> others;
    const char* expected;
    bool crouched = false;
    bool prone = false;
    bool heard = false;
    bool hunts = false;
};

TEST_F(NPCRegistryTest, TheTargetQueryPrefersAStrictlyCloserNoticedPlayerElseTheNearestFoe) {
    // The range R is 30 in every row. Crouching shrinks it for the player to 0.4 * 30 = 12, so
    // 11.9 is noticed and 12.1 is not; lying prone shrinks it to 0.3 * 30 = 9. A foe at exactly 30
    // is already out of range. With foes at 7, 6 and -6, the last two tie at distance 6 and the
    // one added first wins.
    const std::vector<QueryCase> cases = {
        {"player in range", 2, 10, {}, "player"},
        {"player beyond range", 2, 31, {}, "none"},
        {"crouching player inside 0.4 R", 2, 11.9f, {}, "player", true},
        {"crouching player beyond 0.4 R", 2, 12.1f, {}, "none", true},
        {"prone player inside 0.3 R", 2, 8.9f, {}, "player", false, true},
        {"prone player beyond 0.3 R", 2, 9.1f, {}, "none", false, true},
        {"heard crouching player keeps full range", 2, 20, {}, "player", true, false, true},
        {"an ally never picks the player", 1, 5, {}, "none"},
        {"a nearer foe wins", 2, 10, {{"Foe", 1, 8}}, "Foe"},
        {"a tie goes to the foe", 2, 10, {{"Foe", 3, 10}}, "Foe"},
        {"a farther foe loses", 2, 10, {{"Foe", 1, 12}}, "player"},
        {"the same side is no foe", 2, 10, {{"Friend", 2, 5}}, "player"},
        {"the nearest of two foes, first on a tie",
         1,
         0,
         {{"Far", 2, 7}, {"Near", 3, 6}, {"AlsoNear", 2, -6}},
         "Near"},
        {"side 3 fights side 2", 3, 0, {{"Two", 2, 20}}, "Two"},
        {"side 3 spares side 3", 3, 0, {{"Three", 3, 20}}, "none"},
        {"side 2 spares side 2", 2, 0, {{"Two", 2, 3}}, "none"},
        {"an odd side fights no one", 5, 0, {{"Two", 2, 3}}, "none"},
        {"a foe out of range is ignored", 1, 0, {{"Foe", 2, 30}}, "none"},
        {"dead, inactive and disabled foes do not count",
         2,
         10,
         {{"Dead", 1, 3, "dead"}, {"Away", 1, 4, "inactive"}, {"Off", 1, 5, "disabled"}},
         "player"},
        {"a hunter takes the player from anywhere",
         2,
         200,
         {{"Foe", 1, 8}},
         "player",
         false,
         false,
         false,
         true},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row, so agents and players of earlier rows cannot be picked.
        World caseWorld;
        auto* registry = caseWorld.CreateObject("NPC Manager")->AddComponent<NPCRegistry>();
        GameObject* playerObject = nullptr;
        if (c.playerX != 0) {
            playerObject = caseWorld.CreateObject("Player");
            playerObject->transform().SetPosition({0, 0, c.playerX});
        }
        auto* self = caseWorld.CreateObject("Self")->AddComponent<shootertest::FakeAgent>(
            [&](shootertest::FakeAgent& a) {
                a.side = c.side;
                a.player = playerObject ? &playerObject->transform() : nullptr;
                a.playerCrouched = c.crouched;
                a.playerProne = c.prone;
                a.heardPlayer = c.heard;
                a.hunts = c.hunts;
            });
        // The asking agent is in the list too, at distance 0, and must never come out as its own
        // target.
        registry->AddAgent(*self);
        for (const Other& o : c.others) {
            GameObject* object = caseWorld.CreateObject(o.name);
            object->transform().SetPosition({o.x, 0, 0});
            object->AddComponent<CharacterDamage>();
            auto* other = object->AddComponent<shootertest::FakeAgent>(
                [&](shootertest::FakeAgent& a) { a.side = o.side; });
            registry->AddAgent(*other);
            // The state changes only after AddAgent, so refusing unfit agents at registration
            // would not be enough to pass.
            const std::string state = o.state;
            if (state == "dead") object->GetComponent<CharacterDamage>()->ApplyDamage(1000, false);
            if (state == "inactive") object->SetActive(false);
            if (state == "disabled") other->SetEnabled(false);
        }
        registry->FindClosestTarget(self->gameObject(), *self, {}, 30, c.side);
        EXPECT_EQ(self->target, c.expected);
        // A chosen foe must also be aimed at; the player and "none" are exempt from this check.
        if (self->target != "none" && self->target != "player") {
            EXPECT_TRUE(self->aimedAtTarget);
        }
    }
}

TEST_F(NPCRegistryTest, AQueryWithNothingToChooseKeepsTheTarget) {
    auto* registry = world.CreateObject("NPC Manager")->AddComponent<NPCRegistry>();
    auto* self = world.CreateObject("Self")->AddComponent<shootertest::FakeAgent>();
    registry->AddAgent(*self);
    // Adding the same agent twice must leave a single entry.
    registry->AddAgent(*self);
    EXPECT_EQ(registry->Npcs.size(), 1u);
    // Set beforehand, so that a query which cleared or replaced the target would show.
    self->target = "Earlier";
    registry->FindClosestTarget(self->gameObject(), *self, {}, 30, 2);
    EXPECT_EQ(self->target, "Earlier");
}

TEST_F(NPCRegistryTest, MoveFollowersOrdersFollowingAlliesAndTheFirstWithALineSpeaks) {
    auto* registry = world.CreateObject("NPC Manager")->AddComponent<NPCRegistry>();
    // Side 1 is set before configure runs, so a case can override it, as Enemy does.
    auto make = [&](const char* name, auto&& configure) {
        auto* agent = world.CreateObject(name)->AddComponent<shootertest::FakeAgent>(
            [&](shootertest::FakeAgent& a) {
                a.side = 1;
                configure(a);
            });
        registry->AddAgent(*agent);
        return agent;
    };
    auto* silent = make("Silent", [](auto& a) { a.follows = true; });
    auto* speaker = make("Speaker", [](auto& a) {
        a.follows = true;
        a.hasMoveToLine = true;
    });
    // Already under a move order and no longer following, yet it still takes the new one.
    auto* second = make("Second", [](auto& a) {
        a.orderedMove = true;
        a.hasMoveToLine = true;
    });
    auto* leader = make("Leader", [](auto& a) {
        a.follows = true;
        a.leads = true;
    });
    auto* guard = make("Guard", [](auto&) {});
    auto* enemy = make("Enemy", [](auto& a) {
        a.side = 2;
        a.follows = true;
    });

    // Silent, Speaker and Second make three; the leader, the guard and the agent of side 2 are
    // passed over.
    EXPECT_EQ(registry->MoveFollowers({4, 0, 9}), 3);
    for (auto* ordered : {silent, speaker, second}) {
        EXPECT_EQ(ordered->home, Vector3(4, 0, 9)) << ordered->gameObject().Name();
        EXPECT_TRUE(ordered->orderedMove);
        EXPECT_FALSE(ordered->follows);
    }
    // The order to run comes before the spoken line. Silent was added earlier but has no line, so
    // the turn to speak passes to Speaker.
    EXPECT_THAT(speaker->calls, ElementsAre("run-to", "move-to line"));
    // Second has a line as well but stays quiet, because one voice answers each order.
    EXPECT_THAT(second->calls, ElementsAre("run-to"));
    for (auto* left : {leader, guard, enemy}) EXPECT_THAT(left->calls, IsEmpty());
}

}  // namespace
}  // namespace platform
