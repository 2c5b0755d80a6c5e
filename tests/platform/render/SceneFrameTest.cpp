#include "platform/render/SceneFrame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "AllocationCounter.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Picture.h"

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

// A camera at the origin looking along +z with a 90-degree view of aspect 1.
GameObject* EyeAtOrigin(World& world) {
    GameObject* eye = world.CreateObject("Eye");
    eye->SetTag(Camera::kMainCameraTag);
    eye->AddComponent<Camera>([](Camera& c) { c.fieldOfView = 90; });
    return eye;
}

MeshRenderer* Mesh(World& world, const char* name, Vector3 position, Vector3 scale,
                   BlendMode blend = BlendMode::Opaque) {
    MeshRenderer* mesh = MeshAt(world, name, position, scale)->GetComponent<MeshRenderer>();
    mesh->blend = blend;
    return mesh;
}

TEST(SceneCollector, LeavesOutMeshesWhollyOutsideTheViewButKeepsTheirShadows) {
    World world;
    EyeAtOrigin(world);
    struct Case {
        const char* name;
        Vector3 position;
        float size;
        bool seen;
    };
    // The view's edges run at 45 degrees: x = z and x = -z, y = z and y = -z.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 1, true},
        {"behind", {0, 0, -10}, 1, false},
        {"just past the right edge", {10.8f, 0, 10}, 1, false},
        {"overlapping the right edge", {10.2f, 0, 10}, 1, true},
        {"large, centred behind but reaching in", {0, 0, -3}, 8, true},
        {"beyond the far plane", {0, 0, 1100}, 1, false},
        {"above the top edge", {0, 12, 10}, 1, false},
    };
    for (const Case& c : cases) Mesh(world, c.name, c.position, Vector3::One() * c.size);
    SceneCollector collector;
    SceneFrame frame;
    collector.Collect(world, 1, frame);
    std::size_t next = 0;
    for (const Case& c : cases) {
        const bool seen = next < frame.opaque.size() &&
                          frame.opaque[next].model.MultiplyPoint({0, 0, 0}) == c.position;
        EXPECT_EQ(c.seen, seen) << c.name;
        if (seen) ++next;
    }
    EXPECT_EQ(next, frame.opaque.size());
    // Behind the eye, a caster still throws its shadow into the view; one far off does not.
    const auto casts = [&](Vector3 at) {
        for (const MeshDraw& d : frame.shadowCasters)
            if (d.model.MultiplyPoint({0, 0, 0}) == at) return true;
        return false;
    };
    EXPECT_TRUE(casts({0, 0, -10}));
    EXPECT_TRUE(casts({0, 0, 10}));
    EXPECT_FALSE(casts({0, 0, 1100}));
    // Flat ground lies on what it would shadow: seen, never a caster.
    Mesh(world, "Ground", {0, -1, 20}, {50, 1, 50})->shape = PrimitiveShape::Plane;
    collector.Collect(world, 1, frame);
    EXPECT_EQ(PrimitiveShape::Plane, frame.opaque.back().shape);
    EXPECT_FALSE(casts({0, -1, 20}));
}

TEST(SceneCollector, SortsSeeThroughMeshesFarToNearAndKeepsThemOutOfTheShadow) {
    World world;
    EyeAtOrigin(world);
    Mesh(world, "Near", {0, 0, 3}, Vector3::One(), BlendMode::Transparent);
    Mesh(world, "Far", {0, 0, 30}, Vector3::One(), BlendMode::Additive);
    Mesh(world, "Middle", {0, 0, 10}, Vector3::One(), BlendMode::Transparent);
    Mesh(world, "Dust", {0, 0, 15}, Vector3::One(), BlendMode::Soft);
    Mesh(world, "Wall", {0, 0, 20}, Vector3::One())->castsShadows = false;
    SceneCollector collector;
    SceneFrame frame;
    collector.Collect(world, 1, frame);
    ASSERT_EQ(4u, frame.transparent.size());
    EXPECT_FLOAT_EQ(30, frame.transparent[0].model.m[14]);
    EXPECT_EQ(BlendMode::Additive, frame.transparent[0].blend);
    EXPECT_FLOAT_EQ(15, frame.transparent[1].model.m[14]);
    EXPECT_EQ(BlendMode::Soft, frame.transparent[1].blend);
    EXPECT_FLOAT_EQ(10, frame.transparent[2].model.m[14]);
    EXPECT_FLOAT_EQ(3, frame.transparent[3].model.m[14]);
    ASSERT_EQ(1u, frame.opaque.size());
    EXPECT_TRUE(frame.shadowCasters.empty()) << "see-through meshes and non-casters cast none";
}

TEST(SceneCollector, TheViewModelIsDrawnApartSolidPartsFirstAndNeverCulled) {
    World world;
    GameObject* eye = EyeAtOrigin(world);
    eye->GetComponent<Camera>()->viewModelFieldOfView = 50;
    GameObject* gun = world.CreateObject("Gun", eye);
    gun->transform().SetLocalPosition({0.2f, -0.2f, 0.4f});
    auto part = [&](const char* name, BlendMode blend, Vector3 at) {
        GameObject* object = world.CreateObject(name, gun);
        object->transform().SetLocalPosition(at);
        object->transform().SetLocalScale({0.05f, 0.05f, 0.3f});
        object->AddComponent<MeshRenderer>([blend](MeshRenderer& m) {
            m.blend = blend;
            m.viewModel = true;
        });
    };
    part("Flash", BlendMode::Additive, {0, 0, 0.6f});
    part("Barrel", BlendMode::Opaque, {0, 0, 0.3f});
    part("Behind", BlendMode::Opaque, {0, 0, -2});  // out of the view, drawn all the same
    SceneCollector collector;
    SceneFrame frame;
    collector.Collect(world, 4.0f / 3, frame);
    EXPECT_TRUE(frame.opaque.empty());
    EXPECT_TRUE(frame.transparent.empty());
    EXPECT_TRUE(frame.shadowCasters.empty());
    ASSERT_EQ(3u, frame.viewModel.size());
    EXPECT_EQ(BlendMode::Opaque, frame.viewModel[0].blend);
    EXPECT_EQ(BlendMode::Opaque, frame.viewModel[1].blend);
    EXPECT_EQ(BlendMode::Additive, frame.viewModel[2].blend);
    // Its own field of view: a point 25 degrees up lands on the top edge of its 50-degree view,
    // half-way up the camera's 90-degree one.
    const float tan25 = std::tan(25 * Mathf::kDeg2Rad);
    EXPECT_NEAR(1, ProjectPoint(frame.view.viewModelProjection, {0, tan25, 1}).ndc.y, 1e-4);
    EXPECT_NEAR(tan25, ProjectPoint(frame.view.viewProjection, {0, tan25, 1}).ndc.y, 1e-4);
    // Held upright, the frame is narrower: the gun keeps its share of the frame's width.
    const Vector3 muzzle{0.2f, -0.2f, 0.9f};
    const float across = ProjectPoint(frame.view.viewModelProjection, muzzle).ndc.x;
    for (float aspect : {9.0f / 16, 1.0f}) {
        collector.Collect(world, aspect, frame);
        EXPECT_NEAR(across, ProjectPoint(frame.view.viewModelProjection, muzzle).ndc.x, 1e-4)
            << aspect;
    }
    EXPECT_FLOAT_EQ(50, ViewModelFieldOfView(50, 16.0f / 9)) << "wide frames keep it";
}

TEST(SceneCollector, TheShadowBoxFollowsTheEyeInWholeTexelSteps) {
    World world;
    GameObject* eye = EyeAtOrigin(world);
    Mesh(world, "Ball", {0, 0, 10}, Vector3::One());
    SceneCollector collector;
    SceneFrame frame;
    collector.Collect(world, 1, frame);
    // The ground under the eye and ahead of it lies inside the shadow's box.
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{0, 0, 30}, Vector3{-20, 0, 10}}) {
        const Vector3 clip = frame.light.shadowViewProjection.MultiplyPoint(p);
        EXPECT_LT(std::fabs(clip.x), 1) << p.x << " " << p.z;
        EXPECT_LT(std::fabs(clip.y), 1) << p.x << " " << p.z;
        EXPECT_LT(std::fabs(clip.z), 1) << p.x << " " << p.z;
    }
    // A point fixed in the world moves across the map by whole texels as the eye moves.
    const Vector3 mark{3, 0, 12};
    const Vector3 before = frame.light.shadowViewProjection.MultiplyPoint(mark);
    eye->transform().SetPosition({0.37f, 0, 1.13f});
    collector.Collect(world, 1, frame);
    const Vector3 after = frame.light.shadowViewProjection.MultiplyPoint(mark);
    const float texels = static_cast<float>(SceneCollector::kShadowMapSize) / 2;
    for (float moved : {(after.x - before.x) * texels, (after.y - before.y) * texels}) {
        EXPECT_NEAR(std::round(moved), moved, 0.02f);
    }
}

TEST(SceneCollector, KeepsTheNearestPointLightsNearestFirst) {
    World world;
    EyeAtOrigin(world);
    const float distances[] = {9, 2, 30, 5, 1, 14};
    for (float d : distances) {
        GameObject* lamp = world.CreateObject("Lamp");
        lamp->transform().SetPosition({0, 0, d});
        lamp->AddComponent<PointLight>([d](PointLight& l) {
            l.intensity = 2;
            l.color = {0.5f, 0.25f, 0, 1};
            l.range = d;
        });
    }
    GameObject* off = world.CreateObject("Off");
    off->AddComponent<PointLight>()->intensity = 0;  // gives no light: skipped
    SceneCollector collector;
    SceneFrame frame;
    collector.Collect(world, 1, frame);
    ASSERT_EQ(SceneCollector::kMaxPointLights, frame.light.pointLightCount);
    const float nearest[] = {1, 2, 5, 9};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(nearest[i],
                        frame.light.pointLights[static_cast<std::size_t>(i)].position.z);
    }
    EXPECT_EQ((Color{1, 0.5f, 0, 1}), frame.light.pointLights[0].color) << "scaled by intensity";
}

TEST(SceneCollector, AWarmFrameAllocatesNothing) {
    World world;
    EyeAtOrigin(world);
    for (int i = 0; i < 50; ++i)
        Mesh(world, "Crate", {static_cast<float>(i % 10), 0, static_cast<float>(5 + i)},
             Vector3::One(), i % 7 == 0 ? BlendMode::Transparent : BlendMode::Opaque);
    world.CreateObject("Lamp")->AddComponent<PointLight>();
    SceneCollector collector;
    SceneFrame frame;
    collector.Collect(world, 1.5f, frame);
    if (!testsupport::AllocationCounter::Available())
        GTEST_SKIP() << "allocations are counted under ASan";
    EXPECT_EQ(
        0, testsupport::AllocationCounter::During([&] { collector.Collect(world, 1.5f, frame); }));
}

// An orthographic display camera: no perspective, its half height in world units, only the
// layers of its mask, no sky, fog or shadows.
TEST(SceneCollector, ADisplayCameraSeesItsLayersFlatWithoutSkyFogOrShadows) {
    World world;
    GameObject* eye = world.CreateObject("Display");
    eye->transform().SetLocalPosition({0, 0, -10});
    Camera* camera = eye->AddComponent<Camera>([](Camera& c) {
        c.orthographic = true;
        c.orthographicSize = 2;
        c.cullingMask = 1u << 5;
        c.clearColor = {0, 0, 0, 0};
        c.targetTexture = Pictures::RegisterRenderTarget("Displays/Test", 64, 32);
    });
    MeshAt(world, "Gun", {1, 1, 0}, {1, 1, 1})->SetLayer(5);
    MeshAt(world, "Scenery", {0, 0, 0}, {1, 1, 1});  // layer 0: not this camera's
    SceneCollector collector;
    SceneFrame frame;
    collector.CollectFrom(world, *camera, 2, frame);
    ASSERT_EQ(1u, frame.opaque.size());
    EXPECT_TRUE(frame.shadowCasters.empty());
    EXPECT_FALSE(frame.view.drawSky);
    EXPECT_EQ(0, frame.light.fogDensity);
    // Half height 2, half width 4: a point 1 right and 1 up lands a quarter and a half of the
    // way to the edges, at any distance.
    for (float z : {0.0f, 5.0f}) {
        const ProjectedPoint seen = ProjectPoint(frame.view.viewProjection, {1, 1, z});
        EXPECT_TRUE(seen.visible);
        EXPECT_NEAR(0.25f, seen.ndc.x, 1e-5);
        EXPECT_NEAR(0.5f, seen.ndc.y, 1e-5);
    }
    // It is not the camera the world is seen from.
    collector.Collect(world, 2, frame);
    EXPECT_FALSE(frame.hasCamera);
}

}  // namespace
}  // namespace platform
