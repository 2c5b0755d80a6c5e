/*
 * Walks a MoveTrigger through its whole life in one physics world: entry by a character who is not
 * the player, entry by the player, arrival of the NPC, and a second entry. A FakeAgent stands in
 * for the NPC and does not move by itself, so the test sets its position to play the arrival. The
 * stages build on each other, because calls keeps growing.
 */
#include "platform/shooter/MoveTrigger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestSupport.h"
#include "platform/shooter/FakeAgent.h"
#include "platform/shooter/PlayerController.h"

// A move trigger: the player's entry sends its NPC on an ordered move, and the NPC's arrival
// turns it to the player.
namespace platform {
namespace {

using ::testing::ElementsAre;

TEST(MoveTriggerTest, ThePlayersEntrySendsTheNPCAndItsArrivalTurnsItToThePlayer) {
    physicstest::PhysicsWorld w;
    w.Floor();
    BoxCollider* zone = w.Box({5, 1, 0}, {2, 2, 2});
    zone->isTrigger = true;
    zone->PlacementChanged();
    // The stranger differs from the player only in lacking a PlayerController, so that component
    // is what the trigger must go by.
    CharacterController* stranger = w.Character({-5, 0, 0});
    CharacterController* player = w.Character({0, 0, 0});
    player->gameObject().AddComponent<PlayerController>();
    GameObject* post = w.world.CreateObject("Post");
    post->transform().SetPosition({20, 0, 10});
    auto* agent = w.world.CreateObject("Ally")->AddComponent<shootertest::FakeAgent>(
        [&](shootertest::FakeAgent& a) { a.player = &player->transform(); });
    auto* trigger = zone->gameObject().AddComponent<MoveTrigger>([&](MoveTrigger& t) {
        t.npc = agent;
        t.destination = &post->transform();
    });

    stranger->Teleport({5, 0, 0});  // not the player: nothing
    w.Frames(2);
    EXPECT_FALSE(trigger->Fired());
    player->Teleport({5, 0, 0});
    w.Frames(2);
    ASSERT_TRUE(trigger->Fired());
    EXPECT_THAT(agent->calls, ElementsAre("run-to"));
    EXPECT_EQ(agent->home, Vector3(20, 0, 10));
    EXPECT_TRUE(agent->followed);

    // From (19, 0, 9) to the post at (20, 0, 10) is about 1.41, inside FakeAgent's ArrivalDistance
    // of 2.5. Before this the agent stood at the origin, over 22 away, so no turn was due.
    agent->transform().SetPosition({19, 0, 9});  // within 2.5 of the post
    w.Frames(1);
    EXPECT_THAT(agent->calls, ElementsAre("run-to", "turn"));
    // This is where the player stands now, not the post the NPC was sent to.
    EXPECT_EQ(agent->turnedTo, Vector3(5, 0, 0));
    EXPECT_EQ(agent->turnSpeed, 10);
    EXPECT_FALSE(agent->turnAttacking);

    // The player leaves the zone and enters it again, and a trigger that has fired must not send
    // the NPC a second time.
    player->Teleport({0, 0, 0});
    w.Frames(2);
    player->Teleport({5, 0, 0});
    w.Frames(2);
    EXPECT_THAT(agent->calls, ElementsAre("run-to", "turn")) << "once only";
}

}  // namespace
}  // namespace platform
