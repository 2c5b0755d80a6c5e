#include "content/MissionMaps.h"

#include "content/CampaignSceneObjects.h"
#include "content/SceneAudio.h"
#include "mission/EnemySpawnHandler.h"
#include "mission/HideOnMissionEnd.h"
#include "mission/MissionHud.h"
#include "mission/MissionSceneObjects.h"
#include "npc/AI.h"
#include "npc/SoldierFigure.h"
#include "npc/SoldierTemplate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCAgent.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/NPCSpawner.h"
#include "platform/shooter/SceneNavMesh.h"
#include "platform/shooter/WaypointGroup.h"
#include "player/CameraControl.h"
#include "player/MinimapObject.h"
#include "player/MinimapSystem.h"
#include "player/PlayerBuilder.h"
#include "player/PlayerPause.h"
#include "player/PlayerScreens.h"

namespace content {
namespace {
using platform::Vector3;

// Hit points of an enemy soldier and of the player.
constexpr float kEnemyHitPoints = 100;
constexpr float kPlayerHitPoints = 100;
// Seconds between two enemies of one spawner, so they do not all appear in one frame.
constexpr float kSpawnDelaySeconds = 1.5f;
constexpr std::size_t kSharedSpawners = mission::EnemySpawnHandler::kSharedSpawners;
constexpr float kAllyHitPoints = 150;

// Patches lie just above the ground, each layer a little higher, so that they never fight
// the ground (or each other) for the same depth.
constexpr float kPatchHeight = 0.02f;
constexpr float kPatchLayerStep = 0.01f;

// A soldier on the minimap: a red dot for an enemy, a green one for a companion.
void AddMinimapMark(platform::GameObject& soldier, bool ally) {
    soldier.AddComponent<player::MinimapObject>([ally](player::MinimapObject& mark) {
        mark.m_config.color =
            ally ? platform::Color(0.3f, 0.95f, 0.35f, 1) : platform::Color(0.95f, 0.2f, 0.15f, 1);
    });
}

}  // namespace

std::vector<SceneryGroup> MapScenery(const MissionMapDesign& map) {
    std::vector<SceneryGroup> groups;
    auto group = [&groups](std::string name) -> std::vector<SceneryBox>& {
        groups.push_back({std::move(name), {}});
        return groups.back().boxes;
    };
    auto numbered = [](const char* kind, std::size_t i) { return kind + std::to_string(i + 1); };
    AddPerimeter(map.groundSize, map.perimeterHeight, map.perimeter, group("Perimeter"));
    for (std::size_t i = 0; i < map.buildings.size(); ++i) {
        const Building& b = map.buildings[i];
        AddBuilding(b, group(b.name.empty() ? numbered("Building", i) : b.name));
    }
    for (std::size_t i = 0; i < map.platforms.size(); ++i)
        AddPlatform(map.platforms[i], group(numbered("Platform", i)));
    for (std::size_t i = 0; i < map.stairs.size(); ++i)
        AddStairs(map.stairs[i], group(numbered("Stairs", i)));
    for (std::size_t i = 0; i < map.ramps.size(); ++i)
        AddRamp(map.ramps[i], group(numbered("Ramp", i)));
    if (!map.walls.empty()) {
        std::vector<SceneryBox>& walls = group("Walls");
        for (const Wall& wall : map.walls) AddWall(wall, walls);
    }
    for (std::size_t i = 0; i < map.vehicles.size(); ++i)
        AddVehicle(map.vehicles[i], group(numbered("Vehicle", i)));
    if (!map.props.empty()) {
        std::vector<SceneryBox>& props = group("Props");
        for (const Prop& prop : map.props) AddProp(prop, props);
    }
    if (!map.cover.empty()) group("Cover") = map.cover;
    return groups;
}

void BuildMissionScene(const MissionMapDesign& map) {
    using platform::CreateObject;
    platform::World& world = platform::World::Current();

    // First of the scene's objects, so the navigation mesh (built from the scene's static
    // colliders once they all exist) is in place before anything else wakes.
    CreateObject("NavMesh")->AddComponent<platform::SceneNavMesh>();
    // Next, the minimap: everything it tracks finds it when it becomes active.
    player::MinimapSystem* minimap = player::BuildMinimap();
    BuildMissionSceneBasics();
    if (platform::GameObject* ground = world.FindObject("Ground", true)) {
        ground->transform().SetLocalScale({map.groundSize, 1, map.groundSize});
        if (auto* mesh = ground->GetComponent<platform::MeshRenderer>())
            ApplyLook(*mesh, map.ground);
    }
    platform::GameObject* patches = CreateObject("GroundPatches");
    for (std::size_t i = 0; i < map.patches.size(); ++i) {
        const GroundPatch& patch = map.patches[i];
        platform::GameObject* plane = CreateObject("Patch" + std::to_string(i + 1), patches);
        const float y = kPatchHeight + kPatchLayerStep * static_cast<float>(patch.layer);
        plane->transform().SetPosition({patch.x, y, patch.z});
        plane->transform().SetEulerAngles({0, patch.yawDegrees, 0});
        plane->transform().SetLocalScale({patch.width, 1, patch.depth});
        plane->AddComponent<platform::MeshRenderer>([&patch](platform::MeshRenderer& mesh) {
            mesh.shape = platform::PrimitiveShape::Plane;
            ApplyLook(mesh, patch.material);
            mesh.castsShadows = false;
        });
    }

    platform::GameObject* scenery = CreateObject("Scenery");
    for (const SceneryGroup& group : MapScenery(map)) {
        platform::GameObject* parent = CreateObject(group.name, scenery);
        for (std::size_t i = 0; i < group.boxes.size(); ++i) {
            const SceneryBox& part = group.boxes[i];
            platform::GameObject* box = CreateObject("Part" + std::to_string(i + 1), parent);
            box->transform().SetPosition(part.center);
            box->transform().SetEulerAngles(part.rotation);
            box->transform().SetLocalScale(part.size);
            if (part.visible)
                box->AddComponent<platform::MeshRenderer>(
                    [&part](platform::MeshRenderer& mesh) { ApplyLook(mesh, part.material); });
            if (part.solid) box->AddComponent<platform::BoxCollider>();
        }
    }

    CreateObject("NPC Manager")->AddComponent<platform::NPCRegistry>();

    npc::SoldierSettings enemySettings;
    enemySettings.hitPoints = kEnemyHitPoints;
    platform::GameObject* enemy = npc::BuildSoldierTemplate("Enemy", enemySettings);
    AddMinimapMark(*enemy, false);

    std::vector<platform::WaypointGroup*> routes;
    for (std::size_t r = 0; r < map.routes.size(); ++r) {
        platform::GameObject* route = CreateObject("Route" + std::to_string(r + 1));
        auto* group = route->AddComponent<platform::WaypointGroup>();
        for (std::size_t w = 0; w < map.routes[r].size(); ++w) {
            platform::GameObject* point = CreateObject("Waypoint" + std::to_string(w + 1), route);
            point->transform().SetPosition(map.routes[r][w]);
            group->wayPoints.emplace_back(&point->transform());
        }
        routes.push_back(group);
    }
    auto routeAt = [&routes](int index) -> platform::WaypointGroup* {
        return index >= 0 && index < static_cast<int>(routes.size())
                   ? routes[static_cast<std::size_t>(index)]
                   : nullptr;
    };

    std::vector<platform::NPCSpawner*> spawners;
    for (std::size_t i = 0; i < map.spawners.size(); ++i) {
        const SpawnerSpot& spot = map.spawners[i];
        platform::GameObject* object = CreateObject("NPCSpawner" + std::to_string(i + 1));
        object->transform().SetPosition(spot.position);
        object->transform().SetEulerAngles({0, spot.yawDegrees, 0});
        spawners.emplace_back(
            object->AddComponent<platform::NPCSpawner>([&, i](platform::NPCSpawner& spawner) {
                spawner.npcTemplate = enemy;
                // The first three get the mission's share of its kill target (these counts
                // stand only for a target too small to share); the others only lend their
                // placement.
                spawner.NPCCount = i < kSharedSpawners ? 1 : 0;
                spawner.spawnDelay = kSpawnDelaySeconds;
                spawner.startDelay = spot.startDelay;
                spawner.huntPlayer = spot.hunts;
                spawner.waypointGroup = routeAt(spot.route);
                spawner.firstWaypoint = spot.firstWaypoint;
            }));
    }

    int guards = 0, patrols = 0, allies = 0;
    for (const PlacedSoldier& placed : map.soldiers) {
        npc::SoldierSettings settings;
        settings.side = placed.side;
        settings.followPlayer = placed.follows;
        const bool ally = placed.side == platform::NPCAgent::kAllySide;
        settings.hitPoints = ally ? kAllyHitPoints : kEnemyHitPoints;
        std::string name = ally                ? "Ally" + std::to_string(++allies)
                           : placed.route >= 0 ? "Patrol" + std::to_string(++patrols)
                                               : "Guard" + std::to_string(++guards);
        npc::AI& soldier =
            npc::PlaceSoldier(name, settings, placed.position, placed.yawDegrees, [&](npc::AI& ai) {
                ai.waypointGroup = routeAt(placed.route);
                ai.firstWaypoint = placed.firstWaypoint;
                ai.standWatch = placed.route < 0;
            });
        AddMinimapMark(soldier.gameObject(), ally);
    }

    std::vector<platform::GameObject*> starts;
    for (std::size_t i = 0; i < map.playerStarts.size(); ++i) {
        platform::GameObject* start = CreateObject("PlayerSpawnPoint" + std::to_string(i + 1));
        start->transform().SetPosition(map.playerStarts[i]);
        starts.emplace_back(start);
    }

    // Inactive until the spawn handler places it.
    // In third person the player is a soldier in the allies' colours, its head collider on the
    // player's layer for the enemies' sight and shots.
    const player::PlayerParts parts =
        player::BuildPlayer(kPlayerHitPoints, [](platform::GameObject& body) {
            const npc::SoldierParts figure =
                npc::BuildSoldierFigure(body, npc::LookOfSide(platform::NPCAgent::kAllySide));
            return figure.model->GetComponent<platform::Animator>();
        });
    platform::GameObject* player = parts.root;
    minimap->m_mapFocus = parts.minimapFocus;
    // The player hears the mission from the camera.
    parts.camera->gameObject().AddComponent<platform::AudioListener>();
    AddPlayerSounds(*player);
    // Once the mission's end is decided the result screen is the way out: no pause (its leave
    // button would lose a win during the won raise's wait).
    parts.pause->pauseAllowed = [] { return !mission::HideOnMissionEnd::MissionEnded(); };
    // The touch controls go then too: round the result screen they still moved and fired.
    parts.touchControls->AddComponent<mission::HideOnMissionEnd>(
        [touch = parts.touchControls](mission::HideOnMissionEnd& h) { h.target = touch; });

    mission::BuildEnemySpawnHandler(spawners, starts, player);

    mission::BuildMissionHud();
    player::BuildPausePopup();
    BuildSceneAudio(kMissionMusic);
}

}  // namespace content
