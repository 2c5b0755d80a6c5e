#include "app/BotPilot.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/shooter/Weapon.h"
#include "player/PlayerBuilder.h"
#include "support/TestWorld.h"

// The autoplay pilot plays with the player's own controls: it walks round a wall on the
// navigation mesh, and kills the enemy behind it with the player's shots.
namespace app {
namespace {

using platform::GameObject;
using platform::Vector3;

TEST(BotPilot, WalksRoundAWallAndShootsTheEnemyBehindItWithThePlayersGun) {
    testsupport::TestWorld test;
    platform::World& world = test.world();
    platform::NavMeshGeometry geometry;
    auto box = [&](const char* name, Vector3 centre, Vector3 size) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(centre);
        o->AddComponent<platform::BoxCollider>([size](platform::BoxCollider& b) { b.size = size; });
        geometry.AddBox(centre, size * 0.5f);
    };
    box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    // A wall 20 m wide and higher than the eyes, between the player and the enemy.
    box("Wall", {0, 2, 10}, {20, 4, 1});
    platform::Navigation::SetMesh(platform::NavMesh::Build(geometry));
    ASSERT_NE(platform::Navigation::Mesh(), nullptr);

    GameObject* enemy = world.CreateObject("Enemy");
    enemy->transform().SetPosition({0, 0, 20});
    auto* damage = enemy->AddComponent<platform::CharacterDamage>();
    GameObject* body = world.CreateObject("Body", enemy);
    body->SetTag(platform::Weapon::kFleshTag);
    body->AddComponent<platform::CapsuleCollider>([](platform::CapsuleCollider& c) {
        c.center = {0, 0.75f, 0};
        c.height = 1.5f;
        c.radius = 0.35f;
        c.moving = true;
    });
    std::vector<platform::HitInfo> hits;
    platform::Subscription heard =
        damage->HitTaken.Subscribe([&](const platform::HitInfo& h) { hits.push_back(h); });

    const player::PlayerParts parts = player::BuildPlayer(100);
    platform::PlayerMover::Place(*parts.root, {0, 0, 0}, 0);
    parts.root->SetActive(true);

    BotPilot pilot(BotPilot::Settings{});
    float widest = 0;
    for (int frame = 0; frame < 60 * 30 && !damage->IsDead(); ++frame) {
        pilot.Steer(world);
        world.Step(testsupport::kFrame);
        widest = std::max(widest, std::fabs(parts.root->transform().Position().x));
        // Never through the wall.
        const Vector3 at = parts.root->transform().Position();
        ASSERT_FALSE(std::fabs(at.x) < 10 && std::fabs(at.z - 10) < 0.5f + 0.3f)
            << "at " << at.x << ", " << at.z;
    }
    EXPECT_TRUE(damage->IsDead());
    EXPECT_GT(widest, 9);  // went round the end of the wall
    ASSERT_FALSE(hits.empty());
    for (const platform::HitInfo& hit : hits) {
        EXPECT_TRUE(hit.fromPlayer);
        EXPECT_EQ(hit.attacker.Get(), parts.root);
    }
    pilot.Release();
    world.Step(testsupport::kFrame);
    EXPECT_FALSE(platform::Input::GetButton("Fire"));
}

}  // namespace
}  // namespace app
