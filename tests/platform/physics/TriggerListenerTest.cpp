/*
 * Drives colliders and a walking character through a trigger box and checks which enter and exit
 * messages arrive, on which side, and in what order. Each listener appends a line to one vector
 * owned by the fixture, so a single comparison covers both the content and the order of the
 * reports. Overlap changes caused by movement are checked after a world frame, while deactivating
 * or disabling is checked with no frame in between.
 */
#include "platform/physics/TriggerListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsTestSupport.h"

namespace platform {
namespace {

using physicstest::PhysicsWorld;

// Writes "label:enter:other" and "label:exit:other" to a shared log.
class TriggerLog final : public Component, public TriggerListener {
public:
    // Must be set before the first report, since Note() dereferences it unchecked; the fixture
    // sets it in the AddComponent callback.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider& other) {
        log->push_back(gameObject().Name() + ":" + what + ":" + other.gameObject().Name());
    }
};

// A trigger box "Zone" around x = 5 and a character "Walker" that can walk through it.
class TriggerListenerTest : public ::testing::Test {
protected:
    TriggerListenerTest() {
        w.Floor();
        zone = w.Box({5, 1, 0}, {2, 2, 2});
        zone->gameObject().SetName("Zone");
        zone->isTrigger = true;
        zone->PlacementChanged();
        zone->gameObject().AddComponent<TriggerLog>([this](TriggerLog& l) { l.log = &log; });
        walker = w.Character({0, 0, 0});
        walker->gameObject().SetName("Walker");
        walker->gameObject().AddComponent<TriggerLog>([this](TriggerLog& l) { l.log = &log; });
    }
    // Teleport alone is not enough for the tests: the frame that follows is what lets the new
    // overlap be noticed and logged.
    void PlaceWalker(float x) {
        walker->Teleport({x, 0, 0});
        w.Frames(1);
    }

    std::vector<std::string> log;  // outlives the world, whose teardown may still report
    PhysicsWorld w;
    BoxCollider* zone;
    CharacterController* walker;
};

TEST_F(TriggerListenerTest, WalkingThroughEntersOnceAndLeavesOnce) {
    for (int i = 0; i < 200; ++i) {
        w.Frames(1);
        walker->Move({0.06f, -0.01f, 0});
    }
    // The loop steps the world before it moves, so the 200th move still needs a frame of its own.
    // In total the walker is asked to go 200 * 0.06 = 12 along x, well past the zone.
    w.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone:enter:Walker", "Walker:enter:Zone",
                                             "Zone:exit:Walker", "Walker:exit:Zone"}));
    // The character walked through: triggers do not block.
    EXPECT_GT(walker->transform().Position().x, 10);
}

TEST_F(TriggerListenerTest, DeactivatingOrDestroyingWhatIsInsideLeavesOnce) {
    PlaceWalker(5);
    ASSERT_EQ(2u, log.size());
    log.clear();
    walker->gameObject().SetActive(false);
    // The walker is inactive, so only the zone hears of it, at once.
    EXPECT_EQ(log, std::vector<std::string>{"Zone:exit:Walker"});
    // Further frames must not report the same exit a second time.
    w.Frames(3);
    EXPECT_EQ(1u, log.size());

    log.clear();
    walker->gameObject().SetActive(true);
    w.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone:enter:Walker", "Walker:enter:Zone"}));

    // Destroyed, it is still active while it goes, so both sides hear of it, once.
    log.clear();
    w.world.Destroy(&walker->gameObject());
    w.Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone:exit:Walker", "Walker:exit:Zone"}));
}

TEST_F(TriggerListenerTest, DisablingTheTriggerTellsWhatWasInside) {
    PlaceWalker(5);
    log.clear();
    // No frame runs before the check, so both exits have to be delivered inside SetEnabled().
    zone->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone:exit:Walker", "Walker:exit:Zone"}));
    log.clear();
    w.Frames(2);
    EXPECT_TRUE(log.empty());
    zone->SetEnabled(true);
    w.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone:enter:Walker", "Walker:enter:Zone"}));
}

TEST_F(TriggerListenerTest, IgnoredPairsAndStaticCollidersNeverTrigger) {
    BoxCollider* crate = w.Box({5, 0.5f, 0}, {0.5f, 0.5f, 0.5f});  // static, inside the zone
    crate->gameObject().AddComponent<TriggerLog>([this](TriggerLog& l) { l.log = &log; });
    // Ignored before the walker is placed, so the pair has no overlap to end.
    Physics::IgnoreCollision(*zone, *walker);
    PlaceWalker(5);
    w.Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerListenerTest, AMovingColliderTriggersAndTriggersOnlyMeetQueriesWhenAsked) {
    SphereCollider* ball = w.Sphere({0, 1, 0}, 0.3f);
    ball->gameObject().SetName("Ball");
    ball->moving = true;
    ball->PlacementChanged();
    ball->transform().SetPosition({5, 1, 0});
    w.Frames(1);
    // The ball carries no listener, so only the zone's side is logged.
    EXPECT_EQ(log, std::vector<std::string>{"Zone:enter:Ball"});
    // The ray runs from y = 5 down to y = 1.5 and stops above the ball, whose top is at 1.3, so
    // the zone is the only thing it can meet.
    EXPECT_FALSE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, 3.5f));
    EXPECT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, 3.5f, Layers::kDefaultRaycast,
                                 QueryTriggers::Collide));
}

}  // namespace
}  // namespace platform
