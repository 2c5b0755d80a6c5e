#include "content/MissionMaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "npc/AI.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCSpawner.h"
#include "platform/shooter/SceneNavMesh.h"
#include "platform/shooter/WaypointGroup.h"
#include "player/MinimapObject.h"
#include "player/MinimapSystem.h"
#include "support/TestWorld.h"

// Every mission map as the game loads it: where soldiers, waypoints and the player starts stand
// on the navigation mesh and can be walked to from every start, upper floors and towers can be
// climbed, the wall round the map has no gap, the starts lie away from the soldiers, and each
// map has every kind of soldier.
namespace content {
namespace {

using platform::Vector3;

// How far from the mesh a point may stand: an agent placed there snaps onto it at once.
constexpr float kOnMesh = 0.5f;

struct Spot {
    std::string what;
    Vector3 position;
};

class MissionMapsTest : public testing::Test, public testsupport::TestWorld {
protected:
    void Load(int map) {
        world().SetSceneList(SceneList());
        world().OpenScene(kFirstMissionScene + map);
    }
    std::vector<Spot> Spots() {
        std::vector<Spot> spots;
        std::vector<platform::NPCSpawner*> spawners;
        world().FindComponents(spawners, true);
        for (auto* s : spawners)
            spots.push_back({s->gameObject().Name(), s->transform().Position()});
        std::vector<platform::WaypointGroup*> routes;
        world().FindComponents(routes, true);
        for (auto* route : routes)
            for (int i = 0; i < route->Count(); ++i)
                spots.push_back({route->gameObject().Name() + "/Waypoint" + std::to_string(i + 1),
                                 route->At(i)->Position()});
        std::vector<npc::AI*> soldiers;
        world().FindComponents(soldiers, true);
        for (auto* ai : soldiers)
            spots.push_back({ai->gameObject().Name(), ai->transform().Position()});
        for (platform::GameObject* object : world().Objects())
            if (object->Name().starts_with("PlayerSpawnPoint"))
                spots.push_back({object->Name(), object->transform().Position()});
        return spots;
    }
};

TEST_F(MissionMapsTest, SoldiersWaypointsAndPlayerStartsStandOnTheMeshAndAreReachable) {
    for (int map = 0; map < static_cast<int>(MissionMaps().size()); ++map) {
        SCOPED_TRACE(MissionMaps()[static_cast<std::size_t>(map)].name);
        Load(map);
        const platform::NavMesh* mesh = platform::Navigation::Mesh();
        ASSERT_NE(mesh, nullptr);
        const std::vector<Spot> spots = Spots();
        ASSERT_GT(spots.size(), 10u);
        std::vector<Vector3> corners;
        for (const Spot& spot : spots) {
            SCOPED_TRACE(spot.what);
            EXPECT_TRUE(platform::SceneNavMesh::IsOnMesh(spot.position, kOnMesh));
            // From every start: the player may begin at any of them.
            for (const Spot& start : spots) {
                if (!start.what.starts_with("PlayerSpawnPoint")) continue;
                SCOPED_TRACE(start.what);
                EXPECT_EQ(mesh->FindPath(start.position, spot.position, corners),
                          platform::NavPathStatus::Complete);
            }
        }
    }
}

// Soldiers really get where the map sends them: an agent of a soldier's size and speed walks
// each leg of every route both ways, from each spawner to its first waypoint, and from each
// spawner to every player start (a hunter's run), on the map's mesh in a world of its own, and
// arrives in the time the leg's path asks for. A corner an agent cannot round or a ledge it
// sticks on fails here.
TEST_F(MissionMapsTest, AgentsWalkEveryRouteLegAndEveryHuntersRun) {
    for (int map = 0; map < static_cast<int>(MissionMaps().size()); ++map) {
        const MissionMapDesign& design = MissionMaps()[static_cast<std::size_t>(map)];
        SCOPED_TRACE(design.name);
        Load(map);
        const std::shared_ptr<platform::NavMesh> mesh = platform::Navigation::SharedMesh();
        ASSERT_NE(mesh, nullptr);
        struct Leg {
            std::string what;
            Vector3 from, to;
        };
        std::vector<Leg> legs;
        for (std::size_t r = 0; r < design.routes.size(); ++r) {
            const auto& route = design.routes[r];
            for (std::size_t i = 1; i < route.size(); ++i) {
                const std::string name =
                    "route " + std::to_string(r + 1) + " leg " + std::to_string(i);
                legs.push_back({name, route[i - 1], route[i]});
                legs.push_back({name + " back", route[i], route[i - 1]});
            }
        }
        for (std::size_t s = 0; s < design.spawners.size(); ++s) {
            const SpawnerSpot& spot = design.spawners[s];
            const std::string name = "spawner " + std::to_string(s + 1);
            if (spot.route >= 0)
                legs.push_back({name + " to its route", spot.position,
                                design.routes[static_cast<std::size_t>(spot.route)]
                                             [static_cast<std::size_t>(spot.firstWaypoint - 1)]});
            for (const Vector3& start : design.playerStarts)
                legs.push_back({name + " to a start", spot.position, start});
        }

        auto bare = std::make_unique<platform::World>();  // the newest world is the current one
        platform::Navigation::SetMesh(mesh);
        std::vector<Vector3> corners;
        for (const Leg& leg : legs) {
            SCOPED_TRACE(leg.what);
            ASSERT_EQ(mesh->FindPath(leg.from, leg.to, corners), platform::NavPathStatus::Complete);
            float length = 0;
            for (std::size_t i = 1; i < corners.size(); ++i)
                length += Vector3::Distance(corners[i - 1], corners[i]);
            platform::GameObject* object = bare->CreateObject("Walker");
            object->transform().SetPosition(leg.from);
            auto* agent =
                object->AddComponent<platform::NavMeshAgent>([](platform::NavMeshAgent& a) {
                    a.radius = 0.4f;
                    a.height = 1.8f;
                    a.speed = 4.5f;
                    a.acceleration = 60;
                    a.angularSpeed = 360;
                });
            ASSERT_TRUE(agent->SetDestination(leg.to));
            const int frames = static_cast<int>((length / agent->speed * 1.5f + 2) * 60);
            for (int f = 0; f < frames && agent->HasPath(); ++f) bare->Step(1.0 / 60);
            const Vector3 at = object->transform().Position();
            EXPECT_LT(Vector3::Distance(at, leg.to), 1.0f)
                << "stopped at (" << at.x << ", " << at.y << ", " << at.z << ") on the way from ("
                << leg.from.x << ", " << leg.from.z << ") to (" << leg.to.x << ", " << leg.to.z
                << ")";
            bare->Destroy(object);
            bare->Step(1.0 / 60);
        }
    }
}

// Upper storeys and tower decks: each has mesh on it, joined to the ground by its stairs.
TEST_F(MissionMapsTest, EveryMapHasASecondFloorAndEveryRaisedFloorCanBeWalkedTo) {
    for (int map = 0; map < static_cast<int>(MissionMaps().size()); ++map) {
        const MissionMapDesign& design = MissionMaps()[static_cast<std::size_t>(map)];
        SCOPED_TRACE(design.name);
        Load(map);
        const platform::NavMesh* mesh = platform::Navigation::Mesh();
        ASSERT_NE(mesh, nullptr);
        std::vector<Spot> floors;
        for (const Building& b : design.buildings)
            if (b.storeys > 1) floors.push_back({b.name + " upstairs", UpperFloorPoint(b)});
        EXPECT_FALSE(floors.empty()) << "no building of two storeys";
        for (const Platform& p : design.platforms)
            floors.push_back({"a deck", p.center + Vector3{0, p.height, 0}});
        std::vector<Vector3> corners;
        for (const Spot& floor : floors) {
            SCOPED_TRACE(floor.what);
            EXPECT_TRUE(platform::SceneNavMesh::IsOnMesh(floor.position, kOnMesh));
            for (const Vector3& start : design.playerStarts) {
                ASSERT_EQ(mesh->FindPath(start, floor.position, corners),
                          platform::NavPathStatus::Complete);
                // The path climbs: it does not stop on the ground below.
                EXPECT_NEAR(corners.back().y, floor.position.y, kOnMesh);
            }
        }
    }
}

// Rays cast outward from all along the inside of the map's edge meet the wall round it.
TEST_F(MissionMapsTest, TheWallRoundEachMapHasNoGap) {
    for (int map = 0; map < static_cast<int>(MissionMaps().size()); ++map) {
        const MissionMapDesign& design = MissionMaps()[static_cast<std::size_t>(map)];
        SCOPED_TRACE(design.name);
        Load(map);
        const float inside = design.groundSize / 2 - 2;
        const Vector3 outward[] = {Vector3::Right(), Vector3::Forward(), Vector3::Left(),
                                   Vector3::Back()};
        for (const Vector3& out : outward) {
            const Vector3 along{out.z, 0, -out.x};
            for (float a = -inside; a <= inside; a += 1) {
                for (float height : {0.3f, 1.7f, 3.0f}) {
                    const Vector3 from = out * inside + along * a + Vector3{0, height, 0};
                    EXPECT_TRUE(platform::Physics::Raycast(from, out, 3))
                        << "a gap at (" << from.x << ", " << from.y << ", " << from.z << ")";
                }
            }
        }
    }
}

// A player who steps into the mission is not at once in sight and range of a soldier.
TEST_F(MissionMapsTest, PlayerStartsLieWellAwayFromEverySoldierAndSpawner) {
    constexpr float kMinimumDistance = 25;
    for (const MissionMapDesign& map : MissionMaps()) {
        SCOPED_TRACE(map.name);
        EXPECT_GE(map.playerStarts.size(), 1u);
        for (const Vector3& start : map.playerStarts) {
            for (const SpawnerSpot& spawner : map.spawners)
                EXPECT_GE(Vector3::Distance(start, spawner.position), kMinimumDistance);
            for (const PlacedSoldier& soldier : map.soldiers) {
                if (soldier.side == platform::NPCAgent::kAllySide) continue;
                EXPECT_GE(Vector3::Distance(start, soldier.position), kMinimumDistance);
            }
        }
    }
}

TEST_F(MissionMapsTest, EveryMapHasPatrolsGuardsAndHuntersAndOneHasACompanion) {
    int companions = 0;
    for (int map = 0; map < static_cast<int>(MissionMaps().size()); ++map) {
        SCOPED_TRACE(MissionMaps()[static_cast<std::size_t>(map)].name);
        Load(map);
        int patrolSpawners = 0, hunterSpawners = 0, guards = 0, patrols = 0;
        std::vector<platform::NPCSpawner*> spawners;
        world().FindComponents(spawners, true);
        // The first three share the kill target; more only lend their places.
        ASSERT_GE(spawners.size(), 3u);
        EXPECT_LE(spawners.size(), 5u);
        for (auto* s : spawners) {
            patrolSpawners += s->waypointGroup ? 1 : 0;
            hunterSpawners += s->huntPlayer ? 1 : 0;
        }
        std::vector<npc::AI*> soldiers;
        world().FindComponents(soldiers, true);
        for (auto* ai : soldiers) {
            if (ai->factionNum == platform::NPCAgent::kAllySide) {
                ++companions;
                EXPECT_TRUE(ai->followOnUse);
                EXPECT_TRUE(ai->GetComponent<platform::CharacterDamage>()->isGoodNPC);
            } else if (ai->waypointGroup) {
                ++patrols;
            } else {
                EXPECT_TRUE(ai->standWatch);
                ++guards;
            }
        }
        EXPECT_GE(patrolSpawners, 1);
        EXPECT_GE(hunterSpawners, 1);
        EXPECT_GE(guards, 1);
        EXPECT_GE(patrols, 1);

        // index-of takes a route's first match: a waypoint listed twice would cut the route.
        std::vector<platform::WaypointGroup*> routes;
        world().FindComponents(routes, true);
        for (auto* route : routes) {
            std::set<const platform::Transform*> seen;
            for (int i = 0; i < route->Count(); ++i) EXPECT_TRUE(seen.insert(route->At(i)).second);
            EXPECT_GE(route->Count(), 2);
            // A waypoint within a soldier's arrival distance (2.5 m) of the one before is passed
            // without a step.
            for (int i = 1; i < route->Count(); ++i)
                EXPECT_GT(Vector3::Distance(route->At(i - 1)->Position(), route->At(i)->Position()),
                          2.5f);
        }
    }
    EXPECT_GE(companions, 1);
}

// Every mission's minimap is made before anything it tracks, and shows the player, the placed
// soldiers and, as they come, the spawned ones; a soldier killed leaves it.
TEST_F(MissionMapsTest, TheMinimapIsMadeFirstAndTracksThePlayerAndEverySoldier) {
    for (int map = 0; map < static_cast<int>(MissionMaps().size()); ++map) {
        SCOPED_TRACE(MissionMaps()[static_cast<std::size_t>(map)].name);
        Load(map);
        const std::vector<platform::GameObject*> objects = world().Objects();
        std::size_t minimapAt = objects.size(), firstTracked = objects.size();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->GetComponent<player::MinimapSystem>() && minimapAt == objects.size())
                minimapAt = i;
            if (objects[i]->GetComponent<player::MinimapObject>() && firstTracked == objects.size())
                firstTracked = i;
        }
        ASSERT_LT(minimapAt, firstTracked);
        player::MinimapSystem* minimap = player::MinimapSystem::Instance();
        ASSERT_NE(minimap, nullptr);
        ASSERT_TRUE(minimap->m_mapFocus);
        // The spawn handler places the player; the spawners send their soldiers in turn.
        RunFor(8);
        std::vector<player::MinimapObject*> tracked;
        world().FindComponents(tracked);
        ASSERT_GT(tracked.size(), 3u);
        bool hasPlayer = false;
        for (player::MinimapObject* object : tracked) {
            SCOPED_TRACE(object->gameObject().Name());
            EXPECT_NE(minimap->IconOf(*object), nullptr);
            hasPlayer = hasPlayer || object->gameObject().Name() == "Player";
        }
        EXPECT_TRUE(hasPlayer);
        std::vector<platform::CharacterDamage*> soldiers;
        world().FindComponents(soldiers);
        ASSERT_FALSE(soldiers.empty());
        platform::HitInfo shot;
        shot.damage = 1e6f;
        soldiers.front()->ApplyDamage(shot);
        EXPECT_EQ(minimap->IconOf(*soldiers.front()->GetComponent<player::MinimapObject>()),
                  nullptr);
    }
}

}  // namespace
}  // namespace content
