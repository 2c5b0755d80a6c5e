#include "platform/render/SceneFrame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

GameObject* MeshAt(World& world, const char* name, Vector3 position, Vector3 scale) {
    GameObject* object = world.CreateObject(name);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(scale);
    object->AddComponent<MeshRenderer>([](MeshRenderer& m) {
        m.shape = PrimitiveShape::Sphere;
        m.color = Color::Red();
    });
    return object;
}

TEST(SceneCollector, WithoutACameraThereIsNoSceneToDraw) {
    World world;
    MeshAt(world, "Ball", {0, 0, 5}, {1, 1, 1});
    SceneCollector collector;
    SceneFrame frame;
    collector.Collect(world, 16.0f / 9, frame);
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_TRUE(frame.opaque.empty());
}

TEST(SceneCollector, GathersTheCamerasViewAndEveryVisibleMesh) {
    World world;
    GameObject* eye = world.CreateObject("Eye");
    eye->SetTag(Camera::kMainCameraTag);
    eye->transform().SetLocalPosition({0, 2, -10});
    Camera* camera = eye->AddComponent<Camera>([](Camera& c) {
        c.fieldOfView = 90;
        c.clearColor = {0, 0.2f, 1, 1};
    });
    MeshAt(world, "Ball", {1, 2, 3}, {2, 2, 2});
    MeshAt(world, "Flat", {0, 0, 0}, {1, 0, 1});  // nothing to see
    MeshAt(world, "Hidden", {0, 0, 0}, {1, 1, 1})->SetActive(false);
    MeshAt(world, "Crate", {0, 0, 8}, {1, 1, 1})->GetComponent<MeshRenderer>()->shape =
        PrimitiveShape::Box;

    SceneCollector collector;
    SceneFrame frame;
    collector.Collect(world, 2, frame);
    ASSERT_TRUE(frame.hasCamera);
    ASSERT_EQ(2u, frame.opaque.size());
    const MeshDraw& ball = frame.opaque[0];
    EXPECT_EQ(PrimitiveShape::Sphere, ball.shape);
    EXPECT_EQ(Color::Red(), ball.color);
    const Vector3 centre = ball.model.MultiplyPoint({0, 0, 0});
    const Vector3 top = ball.model.MultiplyPoint({0, 0.5f, 0});
    EXPECT_FLOAT_EQ(2, centre.y);
    EXPECT_FLOAT_EQ(3, top.y) << "scaled by 2";
    EXPECT_EQ(PrimitiveShape::Box, frame.opaque[1].shape);

    // A 90-degree view of aspect 2: the half-height at distance 1 is 1, the half-width 2.
    const SceneView& view = frame.view;
    EXPECT_FLOAT_EQ(1, view.forward.z);
    EXPECT_NEAR(2, view.right.x, 1e-5);
    EXPECT_NEAR(1, view.up.y, 1e-5);
    EXPECT_FLOAT_EQ(2, view.eye.y);
    EXPECT_EQ(camera->clearColor, view.sky);
    // The haze is the sky washed towards white.
    EXPECT_FLOAT_EQ(0.45f, view.haze.r);
    EXPECT_FLOAT_EQ(1, view.haze.b);
    // The ball lies in view: in front of the camera, inside the frame.
    const ProjectedPoint seen = ProjectPoint(view.viewProjection, {1, 2, 3});
    EXPECT_TRUE(seen.visible);
    EXPECT_NEAR(1.0f / 13 / 2, seen.ndc.x, 1e-5) << "1 m right at 13 m, half-width 2 per metre";
    EXPECT_NEAR(1, std::sqrt(frame.light.sunDirection.SqrMagnitude()), 1e-5);

    // The next frame starts afresh.
    world.Destroy(eye);
    world.Step(1.0 / 60);
    collector.Collect(world, 2, frame);
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_TRUE(frame.opaque.empty());
}

}  // namespace
}  // namespace platform
