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
// A hunter's spawner waits this long before its first soldier, so that the player meets the
// patrols and guards first.
constexpr float kHunterDelaySeconds = 25;
constexpr std::size_t kSharedSpawners = mission::EnemySpawnHandler::kSharedSpawners;
constexpr float kAllyHitPoints = 150;
const platform::Color kCoverColor(0.7f, 0.63f, 0.52f);

std::vector<MissionMapDesign> MakeMaps() {
    // Each map has two patrol routes, a hunter's spawner whose first soldier comes later, guards
    // at their posts facing the player's approach, and on some maps a companion.
    return {
        {
            "Compound",
            120,
            {
                {{0, 1.5f, 0}, {12, 3, 12}},  // the central block
                {{-20, 1, 15}, {6, 2, 1}},    // low walls
                {{20, 1, -15}, {6, 2, 1}},
                {{-15, 0.75f, -20}, {2, 1.5f, 2}},  // crates
                {{15, 0.75f, 20}, {2, 1.5f, 2}},
                {{30, 2, 30}, {8, 4, 8}},  // sheds
                {{-30, 2, -30}, {8, 4, 8}},
            },
            {{{35, 0, 0}, 270, 1},
             {{-35, 0, 5}, 90, 0, 3},
             {{0, 0, 40}, 180, -1, 1, true, kHunterDelaySeconds},
             {{5, 0, -40}, 0}},
            {{0, 0, -50}, {-45, 0, -45}, {45, 0, -48}},
            {
                {{-12, 0, -12}, {12, 0, -12}, {12, 0, 12}, {-12, 0, 12}},  // round the block
                {{25, 0, -5}, {25, 0, 20}, {40, 0, 20}, {40, 0, -5}},      // the east yard
            },
            {
                {{20, 0, -18}, 180},                // behind the low wall
                {{-24, 0, -22}, 220},               // by the west shed
                {{-12, 0, 12}, 90, 0, 4},           // walking round the block
                {{-3, 0, -47}, 0, -1, 1, 1, true},  // the companion at the gate
            },
        },
        {
            "Harbour",
            140,
            {
                {{-25, 2.5f, 0}, {10, 5, 30}},      // warehouse
                {{25, 1.3f, 10}, {2.5f, 2.6f, 6}},  // containers
                {{30, 1.3f, -5}, {2.5f, 2.6f, 6}},
                {{10, 0.6f, 30}, {4, 1.2f, 1}},  // sandbags
                {{-5, 0.6f, -25}, {4, 1.2f, 1}},
                {{0, 3, 50}, {40, 6, 4}},  // the quay wall
            },
            {{{40, 0, 30}, 225, 1},
             {{-40, 0, 35}, 135, 0},
             {{40, 0, -35}, 315, -1, 1, true, kHunterDelaySeconds}},
            {{0, 0, -60}, {-20, 0, -60}},
            {
                {{-16, 0, -18}, {-16, 0, 18}, {-4, 0, 18}, {-4, 0, -18}},  // by the warehouse
                {{20, 0, 0}, {36, 0, 0}, {36, 0, 20}, {20, 0, 20}},        // the container yard
            },
            {
                {{10, 0, 32}, 180},          // behind the sandbags on the quay
                {{-5, 0, -23}, 180},         // behind the sandbags in the south
                {{20, 0, 20}, 270, 1, 4},    // walking the container yard
                {{8, 0, -58}, 0, -1, 1, 1},  // a companion waiting for orders
            },
        },
        {
            "Outpost",
            100,
            {
                {{0, 2, 10}, {16, 4, 6}},    // barracks
                {{-18, 1, -5}, {1, 2, 10}},  // walls
                {{18, 1, -5}, {1, 2, 10}},
                {{0, 4, -20}, {3, 8, 3}},         // watchtower
                {{-8, 0.6f, -30}, {3, 1.2f, 1}},  // sandbags
                {{8, 0.6f, -30}, {3, 1.2f, 1}},
            },
            {{{-30, 0, 30}, 135, 0},
             {{30, 0, 30}, 225, 1},
             {{0, 0, 40}, 180, -1, 1, true, kHunterDelaySeconds},
             {{-35, 0, -10}, 90},
             {{35, 0, -10}, 270}},
            {{0, 0, -45}, {-25, 0, -42}, {25, 0, -42}},
            {
                {{-11, 0, 3}, {11, 0, 3}, {11, 0, 17}, {-11, 0, 17}},      // round the barracks
                {{-26, 0, -15}, {-26, 0, 15}, {-12, 0, 25}, {12, 0, 25}},  // the west and north
            },
            {
                {{-8, 0, -28}, 180},  // behind the sandbags
                {{8, 0, -28}, 180},
                {{3, 0, -17}, 180},        // at the foot of the watchtower
                {{11, 0, 17}, 270, 0, 3},  // walking round the barracks
            },
        },
    };
}
}  // namespace

const std::vector<MissionMapDesign>& MissionMaps() {
    static const std::vector<MissionMapDesign> maps = MakeMaps();
    return maps;
}

void BuildMissionScene(const MissionMapDesign& map) {
    using platform::CreateObject;
    platform::World& world = platform::World::Current();

    // First of the scene's objects, so the navigation mesh (built from the scene's static
    // colliders once they all exist) is in place before anything else wakes.
    CreateObject("NavMesh")->AddComponent<platform::SceneNavMesh>();
    BuildMissionSceneBasics();
    if (platform::GameObject* ground = world.FindObject("Ground", true))
        ground->transform().SetLocalScale({map.groundSize, 1, map.groundSize});

    platform::GameObject* scenery = CreateObject("Scenery");
    for (std::size_t i = 0; i < map.cover.size(); ++i) {
        platform::GameObject* box = CreateObject("Cover" + std::to_string(i + 1), scenery);
        box->transform().SetPosition(map.cover[i].center);
        box->transform().SetLocalScale(map.cover[i].size);
        box->AddComponent<platform::MeshRenderer>(
            [](platform::MeshRenderer& mesh) { mesh.color = kCoverColor; });
        box->AddComponent<platform::BoxCollider>();
    }

    CreateObject("NPC Manager")->AddComponent<platform::NPCRegistry>();

    npc::SoldierSettings enemySettings;
    enemySettings.hitPoints = kEnemyHitPoints;
    platform::GameObject* enemy = npc::BuildSoldierTemplate("Enemy", enemySettings);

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
        npc::PlaceSoldier(name, settings, placed.position, placed.yawDegrees, [&](npc::AI& ai) {
            ai.waypointGroup = routeAt(placed.route);
            ai.firstWaypoint = placed.firstWaypoint;
            ai.standWatch = placed.route < 0;
        });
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
    // The player hears the mission from the camera.
    parts.camera->gameObject().AddComponent<platform::AudioListener>();
    AddPlayerSounds(*player);
    // Once the mission's end is decided the result screen is the way out: no pause (its leave
    // button would lose a win during the won raise's wait).
    parts.pause->pauseAllowed = [] { return !mission::HideOnMissionEnd::MissionEnded(); };

    mission::BuildEnemySpawnHandler(spawners, starts, player);

    mission::BuildMissionHud();
    player::BuildPausePopup();
    BuildSceneAudio(kMissionMusic);
}

}  // namespace content
