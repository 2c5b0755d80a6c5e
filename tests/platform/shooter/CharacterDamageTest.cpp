/*
 * Drives CharacterDamage through ApplyDamage and checks what one hit sets off: hit points fall,
 * HitTaken is raised, and the hit that crosses zero also raises the static OnNPCKilled and then
 * Died. The fixture records each kill event in a vector, so the tests can count kills and compare
 * their flags. The later tests follow a death outwards, to the body that is removed or replaced,
 * to the NPC's agent and to the NPCRegistry. World steps of kFrame supply the passing time, and
 * thirty of them make half a second.
 */
#include "platform/shooter/CharacterDamage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/World.h"
#include "platform/shooter/FakeAgent.h"
#include "platform/shooter/NPCRegistry.h"

// Hit points, the NPC-killed event, what a hit tells the NPC's agent and what a death does.
namespace platform {
namespace {

using coretest::kFrame;
using ::testing::ElementsAre;

// One recorded OnNPCKilled event. The defaulted equality is what lets EXPECT_EQ and ElementsAre
// compare whole records, so a flag added here joins every comparison by itself.
struct Kill {
    bool isGoodNPC;
    bool isHeadshot;
    bool operator==(const Kill&) const = default;
};

// Member order matters here: world refers into test, and the killed callback writes to kills.
// Members are destroyed in reverse order, so the subscription goes before the vector and the world
// it depends on.
class CharacterDamageTest : public testing::Test {
protected:
    testsupport::TestWorld test;
    World& world = test.world();
    std::vector<Kill> kills;
    // The event is static, so this one subscription hears the death of whichever NPC a test
    // creates, without being attached to it.
    Subscription killed =
        CharacterDamage::OnNPCKilled.Subscribe([this](bool isGoodNPC, bool isHeadshot) {
            kills.push_back({isGoodNPC, isHeadshot});
        });

    // The defaults give an enemy with 100 hit points, the starting figure behind the sums in most
    // tests below.
    CharacterDamage* MakeNPC(std::string name = "Soldier", float hitPoints = 100,
                             bool isGoodNPC = false) {
        return world.CreateObject(std::move(name))
            ->AddComponent<CharacterDamage>([&](CharacterDamage& d) {
                d.hitPoints = hitPoints;
                d.isGoodNPC = isGoodNPC;
            });
    }
};

struct Hit {
    float damage;
    bool isHeadshot;
};

struct KillCase {
    const char* name;
    // Zero is a valid start here: such an NPC has nothing to cross, so it never counts as killed.
    float startHitPoints;
    bool isGoodNPC;
    std::vector<Hit> hits;
    // Hits after this index must leave the event count at one, which is why several rows go on
    // hitting a dead NPC.
    int fatalHit;  // index of the hit that must raise the event, -1 for none
    Kill expected;
};

// A kill is the crossing from above zero to zero or below, not the state of having no hit points.
// In the small hits row 100 falls to 70, 40 and 10, and the fourth hit takes it to -10, so index 3
// is fatal and its headshot flag is the one reported. The ally row goes from 50 to 40 to -5, fatal
// at index 1.
TEST_F(CharacterDamageTest, RaisesTheKillEventOnceAtTheHitThatCrossesZero) {
    const std::vector<KillCase> cases = {
        {"exactly to zero", 100, false, {{40, false}, {60, false}, {10, false}}, 1, {false, false}},
        {"overkill in one hit", 100, false, {{250, false}, {250, true}}, 0, {false, false}},
        {"many small hits",
         100,
         false,
         {{30, false}, {30, false}, {30, false}, {30, true}},
         3,
         {false, true}},
        {"headshot flag of the fatal hit only",
         100,
         false,
         {{50, true}, {60, false}},
         1,
         {false, false}},
        {"ally killed by a headshot",
         50,
         true,
         {{10, false}, {45, true}, {5, true}},
         1,
         {true, true}},
        {"a hit of no damage is no kill", 100, false, {{0, true}}, -1, {}},
        {"placed already at zero, never crosses", 0, false, {{10, false}, {10, true}}, -1, {}},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The world and the subscription are shared by all rows, so without this the kills of
        // earlier rows would be counted again.
        kills.clear();
        CharacterDamage* npc = MakeNPC("Soldier", c.startHitPoints, c.isGoodNPC);
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            npc->ApplyDamage(c.hits[i].damage, c.hits[i].isHeadshot);
            // The test for -1 comes first because otherwise each index would be at or past it, and
            // a row without a kill would expect one from its first hit.
            const bool pastFatal = c.fatalHit >= 0 && static_cast<int>(i) >= c.fatalHit;
            // This must be an ASSERT: kills[0] is read after the loop, and it exists only if the
            // count was right.
            ASSERT_EQ(kills.size(), pastFatal ? 1u : 0u) << "after hit " << i;
            // IsDead follows the event, not the sign of hitPoints: an NPC placed at zero and hit
            // twice is still expected not to be dead.
            EXPECT_EQ(npc->IsDead(), pastFatal);
        }
        if (c.fatalHit >= 0) {
            EXPECT_EQ(kills[0], c.expected);
        }
    }
}

// The first hit leaves 100 - 120 = -20. Were the second one still counted, hitPoints would read
// -50 and hitsSeen 2.
TEST_F(CharacterDamageTest, HitsAfterDeathChangeNothing) {
    CharacterDamage* npc = MakeNPC();
    int hitsSeen = 0;
    Subscription hits = npc->HitTaken.Subscribe([&](const HitInfo&) { ++hitsSeen; });
    npc->ApplyDamage(120, false);
    npc->ApplyDamage(30, true);
    EXPECT_EQ(npc->hitPoints, -20);
    EXPECT_EQ(hitsSeen, 1);
    EXPECT_EQ(kills.size(), 1u);
}

// Both handlers call ApplyDamage again while the first call is still running. The NPC has to be
// marked dead before either event goes out, or the nested hits would recurse or add a second kill.
// The nested hits are headshots and the outer one is not, so the single {false, false} also shows
// which hit was credited.
TEST_F(CharacterDamageTest, AHitFromInsideTheKillEventDoesNotKillTwice) {
    CharacterDamage* npc = MakeNPC();
    Subscription again =
        CharacterDamage::OnNPCKilled.Subscribe([npc](bool, bool) { npc->ApplyDamage(100, true); });
    Subscription fromHit = npc->HitTaken.Subscribe([npc](const HitInfo&) {
        npc->ApplyDamage(100, true);  // a chain reaction on the same body
    });
    npc->ApplyDamage(100, false);
    EXPECT_THAT(kills, ElementsAre(Kill{false, false}));
}

// HitTaken is raised after the damage is taken off and after death is decided: the first hit shows
// 100 - 30 = 70, and the second shows 70 - 80 = -10 with IsDead already true.
TEST_F(CharacterDamageTest, EachHitIsObservedWithItsDetailsAndTheFatalOneSeesTheDeath) {
    CharacterDamage* npc = MakeNPC();
    std::vector<std::string> seen;
    Subscription hits = npc->HitTaken.Subscribe([&](const HitInfo& hit) {
        seen.push_back(std::to_string(static_cast<int>(hit.damage)) +
                       (hit.fromPlayer ? " player" : "") + (npc->IsDead() ? " dead" : "") + " hp " +
                       std::to_string(static_cast<int>(npc->hitPoints)));
    });
    std::vector<std::string> deaths;
    // The fixture's own subscription fills kills, so its size at this moment tells whether
    // OnNPCKilled came before Died.
    Subscription died = npc->Died.Subscribe([&](const HitInfo& hit) {
        deaths.push_back(kills.size() == 1 ? "after the kill event" : "before the kill event");
        EXPECT_TRUE(hit.isHeadshot);
    });
    HitInfo shot;
    shot.damage = 30;
    shot.fromPlayer = true;
    npc->ApplyDamage(shot);
    // The same HitInfo is reused, so fromPlayer stays set for the second shot.
    shot.damage = 80;
    shot.isHeadshot = true;
    npc->ApplyDamage(shot);
    EXPECT_THAT(seen, ElementsAre("30 player hp 70", "80 player dead hp -10"));
    EXPECT_THAT(deaths, ElementsAre("after the kill event"));
    // The initial value is kept apart from hitPoints, which is -10 by now.
    EXPECT_EQ(npc->InitialHitPoints(), 100);
}

// Instantiate copies the hit points but not the subscriptions. Each copy then loses its own: 60 -
// 60 = 0 kills the first, 60 - 20 = 40 leaves the second alive, and the template keeps 60.
TEST_F(CharacterDamageTest, ACopyOfAnNPCStartsWithNoObserversAndItsOwnHitPoints) {
    GameObject* templateObject = world.CreateTemplate("Enemy");
    CharacterDamage* original =
        templateObject->AddComponent<CharacterDamage>([](CharacterDamage& d) { d.hitPoints = 60; });
    int originalHits = 0;
    Subscription watch = original->HitTaken.Subscribe([&](const HitInfo&) { ++originalHits; });

    auto* first = world.Instantiate(*templateObject)->GetComponent<CharacterDamage>();
    auto* second = world.Instantiate(*templateObject)->GetComponent<CharacterDamage>();
    first->ApplyDamage(60, false);
    second->ApplyDamage(20, false);
    EXPECT_EQ(originalHits, 0);
    EXPECT_EQ(first->HitTaken.SubscriberCount(), 0u);
    EXPECT_TRUE(first->IsDead());
    EXPECT_FALSE(second->IsDead());
    EXPECT_EQ(second->hitPoints, 40);
    EXPECT_EQ(original->hitPoints, 60);
    EXPECT_EQ(kills.size(), 1u);
}

TEST_F(CharacterDamageTest, TheDeadBodyStaysForItsDelayThenGoes) {
    CharacterDamage* npc = MakeNPC();
    npc->removeBodyDelay = 0.5f;
    // The body is watched through a Ref because npc itself must not be used once the object is
    // destroyed. The Ref tests false from then on.
    Ref<GameObject> body(&npc->gameObject());
    world.Step(kFrame);
    npc->ApplyDamage(100, false);
    // A delay of 0.5 is thirty frames: after 29 the body is still there and active, and the next
    // step removes it.
    for (int i = 0; i < 29; ++i) world.Step(kFrame);
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->ActiveSelf());
    world.Step(kFrame);
    EXPECT_FALSE(body);
}

// With a deadReplacement the body is switched off inside ApplyDamage itself, before any step, and
// destroyed by the end of the next one. The replacement takes over its position and rotation.
TEST_F(CharacterDamageTest, AReplacementTakesTheBodysPlaceAtOnce) {
    GameObject* corpse = world.CreateTemplate("Corpse");
    CharacterDamage* npc = MakeNPC();
    npc->deadReplacement = corpse;
    npc->transform().SetPosition({4, 0, -2});
    npc->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Ref<GameObject> body(&npc->gameObject());
    world.Step(kFrame);

    npc->ApplyDamage(100, false);
    EXPECT_FALSE(body->ActiveSelf());
    GameObject* placed = world.FindObject("Corpse");
    ASSERT_NE(placed, nullptr);
    // The template was never moved from its default place, so this position can only belong to the
    // copy placed at the body.
    EXPECT_EQ(placed->transform().Position(), Vector3(4, 0, -2));
    EXPECT_NEAR(placed->transform().EulerAngles().y, 90, 1e-3f);
    world.Step(kFrame);
    EXPECT_FALSE(body);
    EXPECT_NE(world.FindObject("Corpse"), nullptr);
}

// Who a hurt agent turns on: the hit's attacker, once it is badly hurt (before the hit).
struct RetargetCase {
    const char* name;
    // The limit is strict: 64 makes the agent turn on its attacker, 65 does not.
    float hitPointsBefore;
    const char* attacker;  // "player", "foe" (side 3), "friend" (own side), "unknown"
    const char* expected;  // "none", "player", "Foe"
    bool chosenAfter;
    // The flags from here on have defaults, so a row lists them only as far as the last one it
    // needs.
    bool explosion = false;
    bool alreadyChosen = false;
    bool hunts = false;
    bool ignoresFriendlyFire = false;
};

// Each row brings the NPC to a given level with a hit from nowhere, then lands a second hit of 1
// with the row's attacker. The level that counts is the one before that second hit: the row at 65
// drops to 64 with it and still keeps its target.
TEST_F(CharacterDamageTest, ABadlyHurtAgentTurnsOnItsAttackerOncePerFight) {
    const std::vector<RetargetCase> cases = {
        {"still fit enough", 66, "player", "none", false},
        {"at the line is not below it", 65, "player", "none", false},
        {"below the line, shot by the player", 64, "player", "player", true},
        {"below the line, shot by a foe", 50, "foe", "Foe", true},
        {"a friend's stray shot", 50, "friend", "none", false},
        {"a hit of unknown origin", 50, "unknown", "none", false},
        {"an explosion names no one", 50, "player", "none", false, true},
        {"a hit already chose this fight", 50, "player", "none", true, false, true},
        {"a hunter keeps after the player", 50, "foe", "none", false, false, false, true},
        {"friendly fire ignored", 50, "player", "none", false, false, false, false, true},
    };
    for (const RetargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A world of its own for each row keeps targets, flags and game time from carrying over.
        World caseWorld;
        GameObject* npc = caseWorld.CreateObject("Soldier");
        auto* damage = npc->AddComponent<CharacterDamage>();
        auto* agent = npc->AddComponent<shootertest::FakeAgent>([&](shootertest::FakeAgent& a) {
            a.targetChosenByHit = c.alreadyChosen;
            a.hunts = c.hunts;
            a.ignoresFriendlyFire = c.ignoresFriendlyFire;
        });
        GameObject* foe = caseWorld.CreateObject("Foe");
        foe->AddComponent<shootertest::FakeAgent>([](shootertest::FakeAgent& a) { a.side = 3; });
        GameObject* friendly = caseWorld.CreateObject("Friend");
        // The soldier and the friend both keep FakeAgent's default side, which is what makes them
        // friends.
        friendly->AddComponent<shootertest::FakeAgent>();
        for (int i = 0; i < 30; ++i) caseWorld.Step(kFrame);

        damage->ApplyDamage(100 - c.hitPointsBefore, false);  // from nowhere: no retarget
        ASSERT_EQ(agent->target, "none");
        HitInfo hit;
        hit.damage = 1;
        hit.isExplosion = c.explosion;
        const std::string attacker = c.attacker;
        // For an unknown attacker neither fromPlayer nor attacker gets set, so the agent has no
        // one to turn on.
        hit.fromPlayer = attacker == "player";
        if (attacker == "foe") hit.attacker = foe;
        if (attacker == "friend") hit.attacker = friendly;
        damage->ApplyDamage(hit);
        EXPECT_EQ(agent->target, c.expected);
        EXPECT_EQ(agent->targetChosenByHit, c.chosenAfter);
        // A player's hit that is an explosion, is ignored as friendly fire or comes after a choice
        // was made must not set this flag either.
        EXPECT_EQ(agent->attackedByPlayer, std::string(c.expected) == "player");
        if (agent->target == "Foe") {
            // A target taken from a hit is handed over with aimAtIt false, whereas the registry's
            // own query passes true.
            EXPECT_FALSE(agent->aimedAtTarget);
        }
        EXPECT_NEAR(agent->hitTime, 0.5f, 1e-4f);  // every hit is noted
    }
}

TEST_F(CharacterDamageTest, DeathStopsTheAgentAndTakesItOffTheRegistry) {
    auto* registry = world.CreateObject("NPC Manager")->AddComponent<NPCRegistry>();
    GameObject* npc = world.CreateObject("Soldier");
    auto* damage = npc->AddComponent<CharacterDamage>();
    auto* agent = npc->AddComponent<shootertest::FakeAgent>();
    registry->AddAgent(*agent);
    // Starts at -1 so that an event that never came differs from one raised before the agent was
    // told, which gives 0.
    int diedBeforeEvent = -1;
    Subscription died =
        damage->Died.Subscribe([&](const HitInfo&) { diedBeforeEvent = agent->died ? 1 : 0; });
    damage->ApplyDamage(100, false);
    EXPECT_TRUE(agent->died);
    EXPECT_EQ(diedBeforeEvent, 1);
    EXPECT_TRUE(registry->Npcs.empty());
    EXPECT_FALSE(agent->CanFight());
}

}  // namespace
}  // namespace platform
