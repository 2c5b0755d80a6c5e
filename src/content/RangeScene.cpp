/*
 * Fills the current world with one fixed field in a single pass. The scenery and the soldier
 * registry are created before the first soldier. Later objects are given pointers to earlier ones,
 * which fixes the order of the rest: the patrol takes its waypoint group, and the trigger takes
 * the companion and the post. The player is placed and then switched on once all of these stand,
 * and the music comes last.
 */
#include "content/RangeScene.h"

#include <string>
#include <vector>

#include "content/SceneAudio.h"
#include "npc/AI.h"
#include "npc/SoldierTemplate.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/shooter/MoveTrigger.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/shooter/SceneNavMesh.h"
#include "platform/shooter/WaypointGroup.h"
#include "player/CameraControl.h"
#include "player/PlayerBuilder.h"

namespace content {
namespace {
using platform::GameObject;
using platform::Vector3;

constexpr float kFieldSize = 80;

void Box(const char* name, Vector3 center, Vector3 size, platform::Color color) {
    GameObject* box = platform::CreateObject(name);
    box->transform().SetPosition(center);
    box->transform().SetLocalScale(size);
    box->AddComponent<platform::MeshRenderer>([&](platform::MeshRenderer& m) { m.color = color; });
    box->AddComponent<platform::BoxCollider>();
}
}  // namespace

void BuildRangeScene() {
    using platform::CreateObject;
    CreateObject("NavMesh")->AddComponent<platform::SceneNavMesh>();

    GameObject* ground = CreateObject("Ground");
    ground->transform().SetLocalScale({kFieldSize, 1, kFieldSize});
    ground->AddComponent<platform::MeshRenderer>([](platform::MeshRenderer& mesh) {
        mesh.shape = platform::PrimitiveShape::Plane;
        mesh.color = platform::Color(0.45f, 0.52f, 0.36f);
        mesh.gridLines = true;
    });
    // Lowered by half a unit so that a box one unit thick has its top face at y = 0, the height at
    // which the waypoints, soldiers and player are placed.
    ground->AddComponent<platform::BoxCollider>([](platform::BoxCollider& box) {
        box.center = {0, -0.5f, 0};
    });
    // The position is the box's middle, so y = 1.5 stands a wall 3 high on the ground. It spans x
    // -4 to 4 at z = 5, across the straight line from the player to the guard.
    Box("Wall", {0, 1.5f, 5}, {8, 3, 0.5f}, platform::Color(0.7f, 0.63f, 0.52f));

    CreateObject("NPC Manager")->AddComponent<platform::NPCRegistry>();

    GameObject* route = CreateObject("Route1");
    auto* group = route->AddComponent<platform::WaypointGroup>();
    const std::vector<Vector3> points = {{22, 0, 10}, {22, 0, 25}, {28, 0, 25}, {28, 0, 10}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject* point = CreateObject("Waypoint" + std::to_string(i + 1), route);
        point->transform().SetPosition(points[i]);
        // The order of appending follows points, so points[0] is "Waypoint1", the one that
        // firstWaypoint = 1 picks for the patrol, which also starts on that spot.
        group->wayPoints.emplace_back(&point->transform());
    }

    npc::SoldierSettings enemy;
    npc::PlaceSoldier("Guard", enemy, {0, 0, 10}, 180, [](npc::AI& ai) { ai.standWatch = true; });
    npc::PlaceSoldier("Patrol", enemy, points[0], 0, [group](npc::AI& ai) {
        ai.waypointGroup = group;
        ai.firstWaypoint = 1;
    });
    npc::SoldierSettings ally;
    ally.side = 1;
    ally.hitPoints = 150;
    npc::AI& companion = npc::PlaceSoldier("Ally", ally, {-2, 0, -20}, 0);

    // Walking into the gap west of the start sends the companion to the post beside it.
    GameObject* post = CreateObject("AllyPost");
    post->transform().SetPosition({-10, 0, -4});
    GameObject* zone = CreateObject("MoveTrigger");
    // With the size below, the zone covers x -12 to -8, y 0 to 2 and z -17 to -13. The player
    // starts at x = 0, outside it, and must walk west to enter.
    zone->transform().SetPosition({-10, 1, -15});
    zone->AddComponent<platform::BoxCollider>([](platform::BoxCollider& box) {
        box.size = {4, 2, 4};
        box.isTrigger = true;
    });
    // The callback captures locals by reference, so it has to run before this function returns.
    zone->AddComponent<platform::MoveTrigger>([&](platform::MoveTrigger& trigger) {
        trigger.npc = &companion;
        trigger.destination = &post->transform();
    });

    const player::PlayerParts parts = player::BuildPlayer(100);
    parts.camera->gameObject().AddComponent<platform::AudioListener>();
    // Placed before it is switched on, so whatever starts on activation already finds the player
    // at its start.
    platform::PlayerMover::Place(*parts.root, {0, 0, -15}, 0);
    parts.root->SetActive(true);
    BuildSceneAudio(kMissionMusic);
}

}  // namespace content
