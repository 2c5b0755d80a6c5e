#include "content/MissionMaps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "npc/AI.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "platform/shooter/NPCSpawner.h"
#include "platform/shooter/SceneNavMesh.h"
#include "platform/shooter/WaypointGroup.h"
#include "support/TestWorld.h"

// Every mission map as the game loads it: where soldiers, waypoints and the player start stand
// on the navigation mesh and can be walked to, and each map has every kind of soldier.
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
        const Vector3 start = world().FindObject("PlayerSpawnPoint1", true)->transform().Position();
        const std::vector<Spot> spots = Spots();
        ASSERT_GT(spots.size(), 10u);
        std::vector<Vector3> corners;
        for (const Spot& spot : spots) {
            SCOPED_TRACE(spot.what);
            EXPECT_TRUE(platform::SceneNavMesh::IsOnMesh(spot.position, kOnMesh));
            EXPECT_EQ(mesh->FindPath(start, spot.position, corners),
                      platform::NavPathStatus::Complete);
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
        ASSERT_GE(spawners.size(), 3u);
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
        }
    }
    EXPECT_GE(companions, 1);
}

}  // namespace
}  // namespace content
