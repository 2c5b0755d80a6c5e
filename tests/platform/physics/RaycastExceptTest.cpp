#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestSupport.h"

// The nearest hit past a character's own colliders: what its sight and its shots need.
namespace platform {
namespace {

TEST(RaycastExcept, SkipsEveryColliderOfThePlacementAndBelowItAndFindsTheNearestOther) {
    physicstest::PhysicsWorld w;
    // A character whose eyes are inside its own head and body, facing +z.
    GameObject* character = w.Object("Character", {0, 0, 0});
    character->AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
        c.center = {0, 0.9f, 0};
        c.moving = true;
    });
    GameObject* head = w.world.CreateObject("Head", character);
    head->transform().SetLocalPosition({0, 1.6f, 0});
    head->AddComponent<SphereCollider>([](SphereCollider& c) { c.moving = true; });
    w.Box({0, 1.5f, 6}, {2, 3, 0.5f});         // behind: a wall farther off
    w.Box({0, 1.5f, 3}, {2, 3, 0.5f}, {}, 5);  // nearer, on another layer
    const Vector3 eye{0, 1.6f, 0};

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(eye, Vector3::Forward(), hit, 10));
    EXPECT_EQ(hit.distance, 0) << "the plain ray stops in the head";
    ASSERT_TRUE(Physics::RaycastExcept(eye, Vector3::Forward(), hit, 10, Layers::kAll,
                                       character->transform()));
    EXPECT_NEAR(hit.distance, 2.75f, 1e-4f);
    ASSERT_TRUE(Physics::RaycastExcept(eye, Vector3::Forward(), hit, 10, ~Layers::Bit(5),
                                       character->transform()));
    EXPECT_NEAR(hit.distance, 5.75f, 1e-4f);
    EXPECT_FALSE(Physics::RaycastExcept(eye, Vector3::Forward(), hit, 5, ~Layers::Bit(5),
                                        character->transform()));
    // Another placement's colliders are not skipped.
    ASSERT_TRUE(
        Physics::RaycastExcept(eye, Vector3::Forward(), hit, 10, Layers::kAll, head->transform()));
    EXPECT_EQ(hit.distance, 0) << "the body is not part of the head";
}

}  // namespace
}  // namespace platform
