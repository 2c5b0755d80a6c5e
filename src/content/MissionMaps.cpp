#include "content/MissionMaps.h"

#include "content/CampaignSceneObjects.h"
#include "content/SceneAudio.h"
#include "mission/EnemySpawnHandler.h"
#include "mission/MissionHud.h"
#include "mission/MissionSceneObjects.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/NPCSpawner.h"
#include "platform/shooter/SceneNavMesh.h"
#include "platform/shooter/Weapon.h"
#include "player/CameraControl.h"
#include "player/PlayerBuilder.h"

namespace content {
namespace {
using platform::Vector3;

// Hit points of an enemy soldier and of the player.
constexpr float kEnemyHitPoints = 100;
constexpr float kPlayerHitPoints = 100;
// Seconds between two enemies of one spawner, so they do not all appear in one frame.
constexpr float kSpawnDelaySeconds = 1.5f;
constexpr std::size_t kSharedSpawners = mission::EnemySpawnHandler::kSharedSpawners;
const platform::Color kCoverColor(0.7f, 0.63f, 0.52f);
// An enemy soldier: a body capsule 1.5 m tall on its feet and a head above it, each with its
// collider (the body tagged "Flesh", the head "Head"), on the NPCs' layer.
constexpr int kEnemyLayer = 13;
constexpr float kEnemyBodyHeight = 1.5f;
constexpr float kEnemyBodyRadius = 0.35f;
constexpr float kEnemyHeadHeight = 1.72f;
constexpr float kEnemyHeadRadius = 0.2f;
const platform::Color kEnemyColor(0.8f, 0.14f, 0.1f);
const platform::Color kEnemyHeadColor(0.85f, 0.66f, 0.52f);

std::vector<MissionMapDesign> MakeMaps() {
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
            {{{35, 0, 0}, 270}, {{-35, 0, 5}, 90}, {{0, 0, 40}, 180}, {{5, 0, -40}, 0}},
            {{0, 0, -50}, {-45, 0, -45}, {45, 0, -48}},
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
            {{{40, 0, 30}, 225}, {{-40, 0, 35}, 135}, {{40, 0, -35}, 315}},
            {{0, 0, -60}, {-20, 0, -60}},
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
            {{{-30, 0, 30}, 135},
             {{30, 0, 30}, 225},
             {{0, 0, 40}, 180},
             {{-35, 0, -10}, 90},
             {{35, 0, -10}, 270}},
            {{0, 0, -45}, {-25, 0, -42}, {25, 0, -42}},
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

    platform::GameObject* enemy = world.CreateTemplate("Enemy");
    enemy->AddComponent<platform::CharacterDamage>([](platform::CharacterDamage& damage) {
        damage.hitPoints = kEnemyHitPoints;
        damage.isGoodNPC = false;
    });
    enemy->SetLayer(kEnemyLayer);
    platform::GameObject* body = CreateObject("Body", enemy);
    body->SetLayer(kEnemyLayer);
    body->SetTag(platform::Weapon::kFleshTag);
    body->transform().SetLocalPosition({0, kEnemyBodyHeight / 2, 0});
    // The capsule shape is 2 m tall and 1 m wide at scale 1.
    body->transform().SetLocalScale(
        {2 * kEnemyBodyRadius, kEnemyBodyHeight / 2, 2 * kEnemyBodyRadius});
    body->AddComponent<platform::MeshRenderer>([](platform::MeshRenderer& mesh) {
        mesh.shape = platform::PrimitiveShape::Capsule;
        mesh.color = kEnemyColor;
    });
    body->AddComponent<platform::CapsuleCollider>([](platform::CapsuleCollider& c) {
        c.radius = 0.5f;  // scaled to the body's radius
        c.height = 2;
        c.moving = true;
    });
    platform::GameObject* head = CreateObject("Head", enemy);
    head->SetLayer(kEnemyLayer);
    head->SetTag(platform::Weapon::kHeadTag);
    head->transform().SetLocalPosition({0, kEnemyHeadHeight, 0});
    head->transform().SetLocalScale(platform::Vector3::One() * (2 * kEnemyHeadRadius));
    head->AddComponent<platform::MeshRenderer>([](platform::MeshRenderer& mesh) {
        mesh.shape = platform::PrimitiveShape::Sphere;
        mesh.color = kEnemyHeadColor;
    });
    head->AddComponent<platform::SphereCollider>([](platform::SphereCollider& c) {
        c.radius = 0.5f;
        c.moving = true;
    });

    std::vector<platform::NPCSpawner*> spawners;
    for (std::size_t i = 0; i < map.spawners.size(); ++i) {
        platform::GameObject* spot = CreateObject("NPCSpawner" + std::to_string(i + 1));
        spot->transform().SetPosition(map.spawners[i].position);
        spot->transform().SetEulerAngles({0, map.spawners[i].yawDegrees, 0});
        spawners.emplace_back(
            spot->AddComponent<platform::NPCSpawner>([enemy, i](platform::NPCSpawner& spawner) {
                spawner.npcTemplate = enemy;
                // The first three get the mission's share of its kill target (these counts
                // stand only for a target too small to share); the others only lend their
                // placement.
                spawner.NPCCount = i < kSharedSpawners ? 1 : 0;
                spawner.spawnDelay = kSpawnDelaySeconds;
            }));
    }

    std::vector<platform::GameObject*> starts;
    for (std::size_t i = 0; i < map.playerStarts.size(); ++i) {
        platform::GameObject* start = CreateObject("PlayerSpawnPoint" + std::to_string(i + 1));
        start->transform().SetPosition(map.playerStarts[i]);
        starts.emplace_back(start);
    }

    // Inactive until the spawn handler places it.
    const player::PlayerParts parts = player::BuildPlayer(kPlayerHitPoints);
    platform::GameObject* player = parts.root;
    // The player hears the mission from the camera.
    parts.camera->gameObject().AddComponent<platform::AudioListener>();

    mission::BuildEnemySpawnHandler(spawners, starts, player);

    mission::BuildMissionHud();
    BuildSceneAudio(kMissionMusic);
}

}  // namespace content
