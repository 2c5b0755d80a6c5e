#include "platform/shooter/SceneNavMesh.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

using testsupport::TestWorld;

class SceneNavMeshTest : public testing::Test {
protected:
    GameObject* Box(Vector3 center, Vector3 size, GameObject* parent = nullptr) {
        GameObject* box = world().CreateObject("Box", parent);
        box->transform().SetPosition(center);
        box->AddComponent<BoxCollider>([size](BoxCollider& c) { c.size = size; });
        return box;
    }
    // A 20 x 20 m floor with its top at 0.
    void Floor() { Box({0, -0.5f, 0}, {20, 1, 20}); }
    World& world() { return test.world(); }

    TestWorld test;
};

TEST_F(SceneNavMeshTest, StaticCollidersBlockAndEverythingElseDoesNot) {
    Floor();
    Box({-6, 1, 0}, {4, 2, 4});  // a static crate
    GameObject* sphere = world().CreateObject("Rock");
    sphere->transform().SetPosition({-2, 1, 0});
    sphere->AddComponent<SphereCollider>([](SphereCollider& c) { c.radius = 1; });
    GameObject* pillar = world().CreateObject("Pillar");
    pillar->transform().SetPosition({2, 1.5f, 0});
    pillar->AddComponent<CapsuleCollider>([](CapsuleCollider& c) { c.height = 3; });
    // Not obstacles: a trigger volume, a moving door, a box on a layer left out, a body
    // under an agent (whatever its flags), an inactive box and a disabled one.
    Box({6, 1, 0}, {2, 2, 2})->GetComponent<BoxCollider>()->isTrigger = true;
    Box({6, 1, 6}, {2, 2, 2})->GetComponent<BoxCollider>()->moving = true;
    Box({-6, 1, 6.5f}, {2, 2, 2})->SetLayer(5);
    GameObject* npc = world().CreateObject("Npc");
    npc->transform().SetPosition({2, 0, 6});
    npc->AddComponent<NavMeshAgent>();
    Box({2, 1, 6}, {2, 2, 2}, npc);
    Box({-2, 1, 6}, {2, 2, 2})->SetActive(false);
    Box({-2, 1, -6}, {2, 2, 2})->GetComponent<BoxCollider>()->SetEnabled(false);

    auto mesh = SceneNavMesh::Build({}, ~Layers::Bit(5), "");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh.get(), Navigation::Mesh());
    const struct {
        Vector3 floorPoint;
        bool onMesh;
    } cases[] = {
        {{-6, 0, 0}, false}, {{-2, 0, 0}, false}, {{2, 0, 0}, false},  // crate, rock, pillar
        {{6, 0, 0}, true},   {{6, 0, 6}, true},   {{-6, 0, 6}, true}, {{2, 0, 6}, true},
        {{-2, 0, 6}, true},  {{-2, 0, -6}, true}, {{0, 0, -8}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.onMesh, SceneNavMesh::IsOnMesh(c.floorPoint, 0.3f))
            << c.floorPoint.x << ", " << c.floorPoint.z;
    EXPECT_TRUE(SceneNavMesh::IsOnMesh({-6, 2, 0}, 0.3f));  // the crate's top is walkable
}

TEST_F(SceneNavMeshTest, TurnedBoxesBlockWhereTheyStand) {
    Floor();
    GameObject* wall = Box({0, 1, 0}, {12, 2, 0.5f});
    wall->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // now along z
    SceneNavMesh::Build({}, Layers::kAll, "");
    EXPECT_FALSE(SceneNavMesh::IsOnMesh({0, 0, 4}, 0.3f));
    EXPECT_TRUE(SceneNavMesh::IsOnMesh({4, 0, 0}, 0.3f));
}

TEST_F(SceneNavMeshTest, NothingToBuildFromLeavesNoMeshAndSaysSo) {
    Floor();
    Navigation::SetMesh(SceneNavMesh::Build({}, Layers::kAll, ""));
    ASSERT_NE(Navigation::Mesh(), nullptr);
    world().Destroy(world().FindObject("Box"));
    test.Step();
    EXPECT_EQ(nullptr, SceneNavMesh::Build({}, Layers::kAll, ""));
    EXPECT_EQ(nullptr, Navigation::Mesh());  // the old scene's mesh is not kept either
    EXPECT_TRUE(TestWorld::LogMentions("no static colliders"));
    EXPECT_FALSE(SceneNavMesh::IsOnMesh({0, 0, 0}, 10));
}

// A scene whose first object builds the mesh: agents placed in it find the mesh when they are
// enabled, and the mesh goes when the scene does.
TEST_F(SceneNavMeshTest, AMissionSceneHasItsMeshBeforeItsAgentsAndLosesItWithTheScene) {
    NavMeshAgent* placed = nullptr;
    world().SetSceneList({
        {"Menu", [] {}},
        {"Mission",
         [&] {
             CreateObject("NavMesh")->AddComponent<SceneNavMesh>(
                 [](SceneNavMesh& m) { m.cacheFolder.clear(); });
             GameObject* guard = CreateObject("Guard");
             guard->transform().SetPosition({3, 0, 3});
             placed = guard->AddComponent<NavMeshAgent>();
             Floor();  // made after the agent: the mesh is built once the scene is complete
         }},
    });
    world().OpenScene(1);
    ASSERT_NE(Navigation::Mesh(), nullptr);
    EXPECT_TRUE(placed->IsOnNavMesh());
    EXPECT_FALSE(TestWorld::LogMentions("no navigation mesh"));
    EXPECT_TRUE(placed->SetDestination({-5, 0, -5}));
    const auto* holder = world().FindObject("NavMesh")->GetComponent<SceneNavMesh>();
    EXPECT_GT(holder->BuildSeconds(), 0);

    world().LoadScene(0);
    test.Step();
    EXPECT_EQ(nullptr, Navigation::Mesh());
}

TEST_F(SceneNavMeshTest, ASecondLoadOfTheSceneTakesTheMeshFromTheCache) {
    Floor();
    Box({0, 1, 0}, {2, 2, 2});
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("vexmoor-scenenav-test-" + std::to_string(::getpid()));
    auto first = SceneNavMesh::Build({}, Layers::kAll, folder.string());
    auto second = SceneNavMesh::Build({}, Layers::kAll, folder.string());
    std::filesystem::remove_all(folder);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->LoadedFromCache());
    EXPECT_TRUE(second->LoadedFromCache());
    EXPECT_EQ(first->PolyCount(), second->PolyCount());
}

}  // namespace
}  // namespace platform
