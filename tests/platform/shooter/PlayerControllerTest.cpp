/*
 * Runs a PlayerController in a test world and checks its hit points, its events and its hold on
 * the time scale. Damage, healing and pausing are called directly and take effect within the call,
 * while the delayed death event and the use button need the world to be stepped. Time moves by
 * fixed frames, so a delay is checked as an exact number of steps. Most tests share a fixture with
 * one player; the use-button test builds a new world and rig for each case.
 */
#include "platform/shooter/PlayerController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/FakeAgent.h"
#include "platform/shooter/HealthReadout.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/shooter/PlayerRigSupport.h"

// The player's hit points, healing, the health readouts and the delayed player-died event.
namespace platform {
namespace {

using coretest::kFrame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A HUD label as the game makes one: keeps what the player writes.
class Label final : public Component, public HealthReadout {
public:
    // Every value is kept in order, not just the latest, so a test can also tell a missing or
    // repeated write.
    std::vector<float> written;
    void SetHealthValue(float roundedHitPoints) override { written.push_back(roundedHitPoints); }
};

class PlayerControllerTest : public testing::Test {
protected:
    // The order of these members matters: the world comes from test, and the player from the
    // world. The subscription stands after the vector its callback writes to, so it is destroyed
    // first.
    testsupport::TestWorld test;
    World& world = test.world();
    std::vector<std::uint64_t> diedInFrame;
    // This event belongs to the class, not to one player, so it is subscribed to without an
    // instance. The frame number is stored to show when it was raised as well as how often.
    Subscription died = PlayerController::OnPlayerDied.Subscribe(
        [this] { diedInFrame.push_back(world.FrameCount()); });
    PlayerController* player = world.CreateObject("Player")->AddComponent<PlayerController>();

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
};

// The death falls in frame 1 and the delay lasts 60 frames: after 59 more, at frame 60, nothing
// has been raised, and frame 61 raises it.
TEST_F(PlayerControllerTest, PlayerDiedIsRaisedOnceASecondOfGameTimeAfterTheDeath) {
    Frames(1);
    std::vector<const char*> order;
    Subscription atDeath = player->Died.Subscribe([&] { order.push_back("died"); });
    Subscription later =
        PlayerController::OnPlayerDied.Subscribe([&] { order.push_back("raised"); });

    player->ApplyDamage(150);
    EXPECT_TRUE(player->IsDead());
    // The player's own Died event has already come here, before any further frame is stepped.
    EXPECT_THAT(order, ElementsAre("died"));
    Frames(59);
    EXPECT_THAT(diedInFrame, IsEmpty());
    Frames(1);
    EXPECT_THAT(diedInFrame, ElementsAre(61u));

    player->ApplyDamage(50);  // hits on the dead body start no second death
    Frames(120);
    EXPECT_THAT(diedInFrame, ElementsAre(61u));
    EXPECT_THAT(order, ElementsAre("died", "raised"));
    // 100 - 150 = -50, and the later hit of 50 leaves it there: a dead player loses no more hit
    // points.
    EXPECT_EQ(player->hitPoints, -50);
}

// Only running frames count towards the delay: 30 before the freeze and 30 after it make the 60,
// however many pass at scale 0.
TEST_F(PlayerControllerTest, TheDelayWaitsWhileTheGameIsFrozen) {
    Frames(1);
    player->ApplyDamage(100);
    Frames(30);
    world.SetTimeScale(0);
    Frames(300);
    EXPECT_THAT(diedInFrame, IsEmpty());
    world.SetTimeScale(1);
    Frames(29);
    EXPECT_THAT(diedInFrame, IsEmpty());
    Frames(1);
    EXPECT_EQ(diedInFrame.size(), 1u);
}

TEST_F(PlayerControllerTest, NothingIsRaisedWhenThePlayerGoesBeforeTheSecondIsUp) {
    Frames(1);
    player->ApplyDamage(100);
    Frames(10);
    world.Destroy(&player->gameObject());
    // Twice the delay, so an event that was merely late would be caught too.
    Frames(120);
    EXPECT_THAT(diedInFrame, IsEmpty());
}

// The limit is one hit point, not zero: a hit of 99 leaves exactly 1 and the player lives, while
// 99.5 leaves 0.5 and kills.
TEST_F(PlayerControllerTest, AHitLeavingLessThanOneHitPointKills) {
    struct Case {
        float damage;
        bool dies;
    };
    for (Case c : {Case{98.5f, false}, Case{99, false}, Case{99.5f, true}, Case{100, true}}) {
        SCOPED_TRACE(c.damage);
        auto* p = world.CreateObject("Player")->AddComponent<PlayerController>();
        p->ApplyDamage(c.damage);
        EXPECT_EQ(p->IsDead(), c.dies);
    }
}

// Raising the maximum gives no hit points by itself: 100 - 30 + 20 = 90. The large heal is then
// cut to 120, and once the player is dead at 120 - 200 = -80 healing changes nothing.
TEST_F(PlayerControllerTest, HealingStopsAtTheMaximumAndNotAfterDeath) {
    player->maximumHitPoints = 120;
    player->ApplyDamage(30);
    player->HealPlayer(20);
    EXPECT_EQ(player->hitPoints, 90);
    player->HealPlayer(1000, true);
    EXPECT_EQ(player->hitPoints, 120);
    player->HealPlayer(5);
    EXPECT_EQ(player->hitPoints, 120);

    player->ApplyDamage(200);
    player->HealPlayer(120);
    EXPECT_EQ(player->hitPoints, -80);
}

TEST_F(PlayerControllerTest, ReadoutsGetTheRoundedHitPointsAfterEveryDamageAndHeal) {
    GameObject* hud = world.CreateObject("HUD");
    Label* top = hud->AddComponent<Label>();
    Label* bottom = world.CreateObject("Bottom")->AddComponent<Label>();
    Component* notAReadout = world.CreateObject("Other")->AddComponent<PlayerController>();
    // A component that is no label stands between the two, and must not keep the value from
    // reaching the one after it.
    player->healthLabels = {top, notAReadout, bottom};
    std::vector<float> changes;
    Subscription watch = player->HealthChanged.Subscribe([&](float hp) { changes.push_back(hp); });

    player->ApplyDamage(2.5f);  // 97.5 shows as 98
    // A half goes to the even neighbour, so 97.5 rises to 98 but 96.5 falls to 96; rounding halves
    // up would give 97 here.
    player->ApplyDamage(1);     // 96.5 shows as 96
    player->HealPlayer(0.75f);  // 97.25 shows as 97
    player->ApplyDamage(100);   // -2.75 shows as -3
    EXPECT_THAT(top->written, ElementsAre(98, 96, 97, -3));
    EXPECT_EQ(bottom->written, top->written);
    // Listeners to the event get the exact hit points; only the readouts get rounded ones.
    EXPECT_THAT(changes, ElementsAre(97.5f, 96.5f, 97.25f, -2.75f));
}

// The handler reads the hit points already lowered: 60 after the hit of 40, -10 after the hit of
// 70. The killing hit is still reported, the one after it is not.
TEST_F(PlayerControllerTest, EachHitOnTheLivingPlayerIsObservedAfterItLands) {
    std::vector<float> seen;
    Subscription hits = player->Damaged.Subscribe([&](const HitInfo& hit) {
        seen.push_back(hit.damage);
        seen.push_back(player->hitPoints);
    });
    HitInfo hit;
    hit.damage = 40;
    hit.hasAttackerPosition = true;
    player->ApplyDamage(hit);
    player->ApplyDamage(70);
    player->ApplyDamage(5);
    EXPECT_THAT(seen, ElementsAre(40, 60, 70, -10));
}

TEST(PlayerUseTest, TheUseButtonCommandsTheAllyInViewThatTakesOrders) {
    struct Case {
        const char* what;
        int side;
        bool accepts, enabled;
        float distance;  // ahead of the player (behind it when negative)
        bool wallBetween, commanded;
        float cameraBehind = 0;  // a third-person camera this far behind the eyes
    };
    const Case cases[] = {
        {"an ally that takes orders", 1, true, true, 2, false, true},
        {"an enemy", 2, true, true, 2, false, false},
        {"an ally that takes none", 1, false, true, 2, false, false},
        {"a disabled ally", 1, true, false, 2, false, false},
        {"an ally out of reach", 1, true, true, 5, false, false},
        {"an ally behind a wall", 1, true, true, 2, true, false},
        // The reach is measured from the player's eyes, not from a camera behind them.
        {"an ally in reach, seen in third person", 1, true, true, 2, false, true, 2.5f},
        {"an ally out of reach, seen in third person", 1, true, true, 3.5f, false, false, 2.5f},
        {"an ally between the camera and the player", 1, true, true, -1.2f, false, false, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestWorld test;
        World& world = test.world();
        shootertest::PlayerRig rig(world);
        GameObject* npc = world.CreateObject("Ally");
        npc->transform().SetPosition({0, 0, c.distance});
        auto* agent = npc->AddComponent<shootertest::FakeAgent>([&](shootertest::FakeAgent& a) {
            a.side = c.side;
            a.acceptsUse = c.accepts;
        });
        // The collider sits on a child of the agent's object, so the use ray meets "Body" and the
        // agent has to be found from there. The capsule reaches from the floor to 1.8 m, across
        // the aim height of 1.5 m.
        GameObject* body = world.CreateObject("Body", npc);
        body->AddComponent<CapsuleCollider>([](CapsuleCollider& b) {
            b.center = {0, 0.9f, 0};
            b.height = 1.8f;
            b.radius = 0.3f;
        });
        agent->SetEnabled(c.enabled);
        if (c.wallBetween) {
            GameObject* wall = world.CreateObject("Wall");
            // For an ally at 2 m the wall stands at 1.2 m, in front of the body's near side at 1.7
            // m.
            wall->transform().SetPosition({0, 1, c.distance - 0.8f});
            wall->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {3, 3, 0.1f}; });
        }
        std::vector<std::string> used;
        Subscription heard = rig.controller->Used.Subscribe(
            [&](GameObject& object) { used.push_back(object.Name()); });
        rig.camera->transform().SetLocalPosition({0, 0, -c.cameraBehind});
        world.Step(kFrame);
        // The player faces forward even when the distance is negative, so the ally at -1.2 stays
        // behind the eyes and in front of the camera at -2.5.
        PlayerMover::FaceTowards(*rig.root, {0, 1.5f, std::fabs(c.distance)});
        Input::Press("Use");
        world.Step(kFrame);
        world.Step(kFrame);
        const bool commanded =
            std::find(agent->calls.begin(), agent->calls.end(), "command") != agent->calls.end();
        EXPECT_EQ(commanded, c.commanded);
        // Used names whatever object was hit within reach, commanded or not: an enemy's body and
        // the wall are reported as well.
        if (c.distance > 0 && c.distance < rig.controller->useRange)
            EXPECT_THAT(used, ElementsAre(c.wallBetween ? "Wall" : "Body"));
        else
            EXPECT_THAT(used, IsEmpty());
    }
}

TEST_F(PlayerControllerTest, TogglePauseRemembersTheTimeScaleAndResumeAlwaysEndsAtOne) {
    int resumed = 0;
    const Subscription heard = player->Resumed.Subscribe([&resumed] { ++resumed; });
    world.SetTimeScale(0.5f);
    player->TogglePause();
    EXPECT_TRUE(player->paused);
    EXPECT_EQ(world.TimeScale(), 0);
    player->TogglePause();
    EXPECT_FALSE(player->paused);
    EXPECT_EQ(world.TimeScale(), 0.5f);
    // The resume routine pauses a running game, and resumes a stopped one at scale 1.
    player->Resume();
    EXPECT_TRUE(player->paused);
    EXPECT_EQ(world.TimeScale(), 0);
    // Still zero although TogglePause has already ended one pause: that way out does not raise
    // Resumed.
    EXPECT_EQ(resumed, 0);
    player->Resume();
    EXPECT_FALSE(player->paused);
    // This pause began at scale 0.5, yet Resume leaves 1, where TogglePause would have brought 0.5
    // back.
    EXPECT_EQ(world.TimeScale(), 1);
    EXPECT_EQ(resumed, 1);
}

}  // namespace
}  // namespace platform
