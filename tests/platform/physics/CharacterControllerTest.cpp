#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsTestSupport.h"

namespace platform {
namespace {

using physicstest::PhysicsWorld;

constexpr float kGravity = 9.81f;

// A character on a floor, moved by hand each frame with gravity like the player's code does.
class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterControllerTest() {
        w.Floor();
        body = w.Character({0, 0, 0});
    }
    // Walks at velocity (metres a second, y ignored) with gravity for seconds at frame dt.
    void Walk(Vector3 velocity, float seconds, double dt = physicstest::kFrame) {
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            w.world.Step(dt);
            float step = w.world.DeltaTime();
            if (body->IsGrounded()) fall = 0;
            fall += kGravity * step;
            body->Move({velocity.x * step, -fall * step, velocity.z * step});
            lowest = std::min(lowest, Feet().y);
            furthest = std::max(furthest, Feet().x);
        }
    }
    Vector3 Feet() const { return body->transform().Position(); }

    PhysicsWorld w;
    CharacterController* body;
    float fall = 0;
    float lowest = 1e9f;
    float furthest = -1e9f;
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndIsGrounded) {
    Walk({}, 0.5f);
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_NEAR(0, Feet().y, 0.03f);
    EXPECT_GE(Feet().y, 0);
    EXPECT_TRUE(body->LastCollisionFlags() & kCollidedBelow);
    EXPECT_FLOAT_EQ(0, body->FallDistance());
}

TEST_F(CharacterControllerTest, NeverPassesThroughAThinWallAtSprintSpeed) {
    w.Box({3, 1, 0}, {0.05f, 2, 10});  // a wall 5 cm thick, its near face at x = 2.975
    for (double dt : {1.0 / 60, 1.0 / 3}) {
        body->Teleport({0, 0, 0});
        furthest = -1e9f;
        Walk({8, 0, 0}, 2, dt);
        EXPECT_LE(furthest, 2.975f - 0.4f + 1e-3f) << "frame time " << dt;
        EXPECT_GT(furthest, 2.975f - 0.4f - 0.05f) << "frame time " << dt;
    }
}

TEST_F(CharacterControllerTest, FallingFastOntoAThinFloorLandsOnIt) {
    w.Box({20, 0.025f, 0}, {4, 0.05f, 4});  // a sheet 5 cm thick with its top at 5 cm
    for (double dt : {1.0 / 60, 1.0 / 3}) {
        body->Teleport({20, 60, 0});
        fall = 50;  // already falling at 50 m/s
        lowest = 1e9f;
        Walk({}, 2, dt);
        EXPECT_GE(lowest, 0.05f - 1e-3f) << "frame time " << dt;
        EXPECT_TRUE(body->IsGrounded());
        EXPECT_NEAR(60 - 0.05f, body->LastLandingDrop(), 0.05f);
    }
}

// A body that starts inside something (placed there) leaves by the shortest way that is clear
// of everything else, and never down through the floor it would stand on.
TEST(CharacterControllerStartTest, ABodyPlacedInsideABoxLeavesTheShortestClearWayNeverDown) {
    struct Case {
        const char* what;
        std::vector<std::pair<Vector3, Vector3>> boxes;  // centre, size
        Vector3 placed;
        Vector3 expected;
    };
    const Case cases[] = {
        // up 3 m beats 6.4 m sideways; down 1.8 m would have dropped it through the 1 m slab
        {"inside a big low block", {{{0, 1.5f, 0}, {12, 3, 12}}}, {0, 0, 0}, {0, 3, 0}},
        {"inside a crate, the side is nearer than the top",
         {{{0, 0.75f, 0}, {2, 1.5f, 2}}},
         {0.5f, 0, 0},
         {1.4f, 0, 0}},
        {"feet deep in the floor slab", {}, {0, -1.5f, 0}, {0, 0, 0}},
        {"in a pillar whose nearest side has a wall against it",
         {{{0, 5, 0}, {2, 10, 2}}, {{-1.5f, 5, 0}, {1, 10, 10}}},
         {-0.2f, 0, 0},
         {-0.2f, 0, 1.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld w;
        w.Floor();
        for (const auto& [centre, size] : c.boxes) w.Box(centre, size);
        CharacterController* body = w.Character(c.placed);
        float fall = 0;
        for (int i = 0; i < 60; ++i) {
            w.world.Step(physicstest::kFrame);
            if (body->IsGrounded()) fall = 0;
            fall += kGravity * w.world.DeltaTime();
            body->Move({0, -fall * w.world.DeltaTime(), 0});
        }
        const Vector3 at = body->transform().Position();
        EXPECT_NEAR(c.expected.x, std::fabs(at.x) < 1e-3f ? 0 : at.x, 0.03f);
        EXPECT_NEAR(c.expected.y, at.y, 0.03f);
        EXPECT_NEAR(c.expected.z, std::fabs(at.z), 0.03f);
        EXPECT_TRUE(body->IsGrounded());
    }
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItMeetsAtAnAngle) {
    w.Box({2, 1, 0}, {1, 2, 20});  // near face at x = 1.5
    Walk({2, 0, 2}, 2);
    EXPECT_NEAR(1.5f - 0.4f, Feet().x, 0.03f);
    EXPECT_GT(Feet().z, 3.5f);  // kept most of its motion along the wall
    EXPECT_TRUE(body->LastCollisionFlags() & kCollidedSides);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToItsStepOffsetAndNoHigher) {
    // stepOffset is 0.3: a 0.25 step is climbed, a 0.45 one is a wall.
    w.Box({3, 0.125f, 0}, {2, 0.25f, 2});
    w.Box({3, 0.225f, 10}, {2, 0.45f, 2});
    Walk({2, 0, 0}, 2);
    EXPECT_NEAR(0.25f, Feet().y, 0.03f);
    EXPECT_GT(Feet().x, 2.5f);
    EXPECT_TRUE(body->IsGrounded());

    body->Teleport({0, 0, 10});
    Walk({2, 0, 0}, 2);
    EXPECT_NEAR(0, Feet().y, 0.03f);
    EXPECT_LT(Feet().x, 2 - 0.4f + 0.01f);
}

// A ramp 4 m wide rising along +x at the given angle from its foot at (1, 0, z).
void Ramp(PhysicsWorld& w, float degrees, float z) {
    float length = 20;
    float rad = degrees * Mathf::kDeg2Rad;
    Vector3 centre(1 + std::cos(rad) * length / 2 + std::sin(rad) * 0.5f,
                   std::sin(rad) * length / 2 - std::cos(rad) * 0.5f, z);
    w.Box(centre, {length, 1, 4}, {0, 0, degrees});
}

TEST_F(CharacterControllerTest, WalksUpSlopesWithinItsLimitAndNotSteeperOnes) {
    Ramp(w, 30, 0);
    Ramp(w, 60, 10);
    Walk({3, 0, 0}, 2);
    EXPECT_GT(Feet().y, 1.5f);  // 5 m along the ramp
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_NEAR(std::cos(30 * Mathf::kDeg2Rad), body->GroundNormal().y, 0.02f);

    body->Teleport({0, 0, 10});
    Walk({3, 0, 0}, 2);
    EXPECT_LT(Feet().y, 0.4f);
    EXPECT_LT(Feet().x, 1.5f);
}

TEST_F(CharacterControllerTest, FollowsTheGroundDownAStepAndTracksAFallOffALedge) {
    w.Box({5, 1, 0}, {6, 2, 4});  // a block 2 m high from x = 2 to 8, climbed onto below
    body->Teleport({3, 2, 0});
    Walk({}, 0.2f);
    ASSERT_TRUE(body->IsGrounded());
    Walk({3, 0, 0}, 2);  // off the far edge at x = 8
    Walk({}, 1);
    EXPECT_GT(Feet().x, 8);
    EXPECT_NEAR(0, Feet().y, 0.03f);
    EXPECT_TRUE(body->IsGrounded());
    // Measured from where its feet left the ground: the rounded bottom rolls a little way
    // over the edge first.
    EXPECT_GT(body->LastLandingDrop(), 1.7f);
    EXPECT_LE(body->LastLandingDrop(), 2.0f);
}

TEST_F(CharacterControllerTest, TracksTheFallWhileAirborne) {
    body->Teleport({0, 10, 0});
    Walk({}, 0.5f);
    EXPECT_FALSE(body->IsGrounded());
    EXPECT_NEAR(10 - Feet().y, body->FallDistance(), 1e-4f);
    EXPECT_GT(body->FallDistance(), 1);
    EXPECT_NEAR(0.5f, body->AirborneSeconds(), 0.02f);
}

TEST_F(CharacterControllerTest, IgnoredCollidersAndItsOwnChildrenDoNotBlockIt) {
    BoxCollider* ignored = w.Box({2, 1, 0}, {0.2f, 2, 4});
    Physics::IgnoreCollision(*body, *ignored);
    GameObject* hitbox = w.world.CreateObject("Head", &body->gameObject());
    hitbox->transform().SetLocalPosition({0, 1.6f, 0.3f});
    hitbox->AddComponent<SphereCollider>([](SphereCollider& c) {
        c.radius = 0.2f;
        c.moving = true;
    });
    Walk({2, 0, 0}, 2);
    EXPECT_NEAR(4, Feet().x, 0.05f);
    // Queries still see the ignored wall.
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, 10));
}

TEST_F(CharacterControllerTest, WhatABodyCarriesMovesWithItForQueriesAtOnce) {
    GameObject* hitbox = w.world.CreateObject("Head", &body->gameObject());
    hitbox->transform().SetLocalPosition({0, 2.2f, 0});  // above the capsule
    hitbox->AddComponent<SphereCollider>([](SphereCollider& c) {
        c.radius = 0.2f;
        c.moving = true;
    });
    const auto headAt = [](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 2.2f, -5}, {0, 0, 1}, hit, 10) &&
               hit.collider->gameObject().Name() == "Head";
    };
    ASSERT_TRUE(headAt(0));  // the scene is in step
    // Moved by its own hand, and nothing else moves before the next query.
    body->Teleport({3, 0, 0});
    EXPECT_TRUE(headAt(3));
    EXPECT_FALSE(headAt(0));
    body->Move({2, 0, 0});
    EXPECT_TRUE(headAt(5));
}

TEST_F(CharacterControllerTest, CollidesOnlyWithTheLayersOfItsMask) {
    w.Box({2, 1, 0}, {0.2f, 2, 4}, {}, 8);
    body->collisionMask = ~Layers::Bit(8);
    Walk({2, 0, 0}, 2);
    EXPECT_NEAR(4, Feet().x, 0.05f);
}

TEST_F(CharacterControllerTest, CharactersBumpIntoEachOther) {
    CharacterController* other = w.Character({3, 0, 0});
    Walk({2, 0, 0}, 2);
    EXPECT_NEAR(3 - 0.8f, Feet().x, 0.03f);
    EXPECT_FLOAT_EQ(3, other->transform().Position().x);
}

TEST_F(CharacterControllerTest, SimpleMoveAppliesGravityAndKeepsItOnTheGround) {
    body->Teleport({0, 2, 0});
    for (int i = 0; i < 120; ++i) {
        w.world.Step(physicstest::kFrame);
        body->SimpleMove({1, 5, 0});
    }
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_NEAR(0, Feet().y, 0.03f);
    EXPECT_NEAR(2, Feet().x, 0.05f);
    EXPECT_NEAR(1, body->Velocity().x, 0.01f);
}

}  // namespace
}  // namespace platform
