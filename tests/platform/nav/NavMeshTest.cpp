/*
 * Builds small scenes from boxes and triangles, bakes a navigation mesh from each and checks what
 * its queries report. The first group of tests covers points on and off the mesh, paths, raycasts,
 * tile borders and refused input. The second group builds through a cache folder, where the same
 * geometry and settings must lead back to one stored file and a damaged file must be rebuilt.
 * Expected distances follow from the scene sizes, with slack for the cells the mesh is made of.
 */
#include "platform/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/nav/NavTestSupport.h"

namespace platform {
namespace {

using navtest::AddFloor;
using navtest::FloorWithWall;
using navtest::LoggedContaining;

// Adds up the straight pieces between neighbouring corners. Starting at index 1 makes an empty or
// one-corner path 0 long without reading before the first element.
float PathLength(const std::vector<Vector3>& corners) {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

class NavMeshTest : public navtest::NavWorldTest {};

TEST_F(NavMeshTest, BoxFacesPointOutwardSoFloorsAndBoxTopsAreWalkable) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 10);
    // AddBox takes a centre and half sizes, so this one spans y = 0 to 2. That is why the cases
    // below probe its top at y = 2 and its inside at y = 1.
    geometry.AddBox({5, 1, 5}, {2, 1, 2});  // a crate 4 x 2 x 4 standing on the floor
    geometry.AddBox({-5, 0.5f, -5}, {2, 0.5f, 2}, Quaternion::Euler(0, 30, 0));
    auto mesh = NavMesh::Build(geometry);
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->PolyCount(), 0);

    struct Case {
        Vector3 point;
        float within;
        bool onMesh;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.3f, true},      // open floor
        {{0, 0.25f, 0}, 0.3f, true},  // a little above it
        {{0, 1, 0}, 0.3f, false},     // too far above for that distance
        {{5, 2, 5}, 0.3f, true},      // on the crate's top
        {{5, 1, 5}, 0.3f, false},     // inside the crate
        {{-5, 1, -5}, 0.3f, true},    // on the turned crate's top
        {{9.8f, 0, 0}, 0.3f, false},  // the floor's edge, which the agent's radius keeps off
        {{30, 0, 0}, 5.0f, false},    // far away
        {{0, 0, 0}, -1.0f, false},    // a negative distance finds nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.onMesh, mesh->IsOnMesh(c.point, c.within))
            << "(" << c.point.x << ", " << c.point.y << ", " << c.point.z << ") within "
            << c.within;

    auto nearest = mesh->Nearest({0, 0.5f, 0});
    ASSERT_TRUE(nearest.has_value());
    EXPECT_NEAR(0, nearest->y, 0.02f);  // a floor at a multiple of the cell height lies true
}

TEST_F(NavMeshTest, PathGoesAroundAWallAndRaycastStopsAtIt) {
    auto mesh = NavMesh::Build(FloorWithWall());
    ASSERT_NE(mesh, nullptr);
    std::vector<Vector3> corners;
    // The straight line at x = 0 runs into the wall, so a complete path needs at least one corner
    // between its two ends.
    ASSERT_EQ(NavPathStatus::Complete, mesh->FindPath({0, 0, -5}, {0, 0, 5}, corners));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(0, Vector3::Distance(corners.front(), {0, 0, -5}), 0.02f);
    EXPECT_NEAR(0, Vector3::Distance(corners.back(), {0, 0, 5}), 0.02f);
    // Round an end of the wall (x = +-6) kept off it by the agent radius.
    bool passedAnEnd = false;
    for (const Vector3& c : corners) passedAnEnd |= std::fabs(c.x) > 6.2f;
    EXPECT_TRUE(passedAnEnd);
    // The straight line would be 10 m. Round an end at x = 6 it is at least 2 * sqrt(6 * 6 + 5 *
    // 5), about 15.6 m, so 14 leaves some slack.
    EXPECT_GT(PathLength(corners), 14.0f);

    Vector3 hit;
    // Raycast returns true when something stops it before the goal, and hit is then the place
    // where it stopped.
    EXPECT_TRUE(mesh->Raycast({0, 0, -5}, {0, 0, 5}, &hit));
    EXPECT_NEAR(-0.85f, hit.z, 0.2f);  // the wall's face less the agent's radius (in cells)
    EXPECT_NEAR(0, hit.x, 0.01f);
    // At x = -8 the line passes 2 m beyond the wall's end, so nothing blocks it. The hit argument
    // may be left out.
    EXPECT_FALSE(mesh->Raycast({-8, 0, -5}, {-8, 0, 5}));
}

TEST_F(NavMeshTest, UnreachableGoalGivesAPartialPathAndOffMeshEndsGiveNone) {
    NavMeshGeometry geometry = FloorWithWall();
    // The island covers x = 27 to 33 while the main floor ends at x = 10, a gap of 17 m.
    AddFloor(geometry, 3, {30, 0, 0});  // an island nothing leads to
    auto mesh = NavMesh::Build(geometry);
    ASSERT_NE(mesh, nullptr);
    std::vector<Vector3> corners;
    EXPECT_EQ(NavPathStatus::Partial, mesh->FindPath({0, 0, -5}, {30, 0, 0}, corners));
    ASSERT_FALSE(corners.empty());
    // A partial path stops on the floor it started from, so its last corner cannot lie past that
    // floor's edge at x = 10.
    EXPECT_LT(corners.back().x, 10.0f);
    // This goal is 50 m beyond the edge. corners still holds the partial path from the call above,
    // so finding it empty shows that a failed search clears the old result.
    EXPECT_EQ(NavPathStatus::None, mesh->FindPath({0, 0, -5}, {0, 0, 60}, corners));
    EXPECT_TRUE(corners.empty());
    EXPECT_EQ(NavPathStatus::None, mesh->FindPath({0, 20, -5}, {0, 0, 5}, corners));
}

TEST_F(NavMeshTest, PathsCrossTileBorders) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 50);
    geometry.AddBox({0, 1, 0}, {30, 1, 0.5f});
    NavMeshSettings settings;
    settings.tileSizeCells = 48;  // 14.4 m tiles: several across the floor
    auto mesh = NavMesh::Build(geometry, settings);
    ASSERT_NE(mesh, nullptr);
    // A 100 m floor in 14.4 m tiles needs 7 tiles each way, 49 in all, so a count above 30 proves
    // that the setting took effect.
    EXPECT_GT(mesh->TileCount(), 30);
    std::vector<Vector3> corners;
    ASSERT_EQ(NavPathStatus::Complete, mesh->FindPath({-40, 0, -40}, {40, 0, 40}, corners));
    EXPECT_NEAR(0, Vector3::Distance(corners.back(), {40, 0, 40}), 0.02f);
    ASSERT_EQ(NavPathStatus::Complete, mesh->FindPath({0, 0, -10}, {0, 0, 10}, corners));
    // The straight line is 20 m. Round an end it is at least 2 * sqrt(30 * 30 + 10 * 10), about 63
    // m.
    EXPECT_GT(PathLength(corners), 60.0f);  // round the wall's ends, 30 m to either side
}

TEST_F(NavMeshTest, BadInputBuildsNothingAndSaysWhy) {
    EXPECT_EQ(nullptr, NavMesh::Build(NavMeshGeometry{}));
    EXPECT_TRUE(LoggedContaining("no geometry to build from"));

    NavMeshGeometry wallOnly;  // one upright triangle: nothing to walk on
    wallOnly.AddTriangle({0, 0, 0}, {0, 3, 0}, {3, 0, 0});
    EXPECT_EQ(nullptr, NavMesh::Build(wallOnly));
    EXPECT_TRUE(LoggedContaining("nothing walkable"));

    NavMeshSettings bad;
    bad.cellSize = 0;
    // The geometry is known to build with default settings, so the zero cell size is the only
    // reason left for the refusal.
    EXPECT_EQ(nullptr, NavMesh::Build(FloorWithWall(), bad));
    EXPECT_TRUE(LoggedContaining("invalid settings"));

    NavMeshGeometry notANumber;
    notANumber.AddTriangle({0, 0, 0}, {0, 0, NAN}, {1, 0, 0});
    EXPECT_EQ(nullptr, NavMesh::Build(notANumber));
    EXPECT_TRUE(LoggedContaining("non-finite"));
}

class NavMeshCacheTest : public navtest::NavWorldTest {
protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder. Clearing it first matters because leftovers would make a first build load from the
    // cache.
    NavMeshCacheTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("vexmoor-navcache-test-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
    }
    ~NavMeshCacheTest() override { std::filesystem::remove_all(folder); }

    // The folder need not exist before something is stored, and directory_iterator throws on a
    // missing one, hence the check.
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                files.push_back(entry.path());
        return files;
    }

    std::filesystem::path folder;
};

TEST_F(NavMeshCacheTest, SecondBuildOfTheSameSceneLoadsTheStoredMesh) {
    const NavMeshGeometry geometry = FloorWithWall();
    auto built = NavMesh::BuildCached(geometry, {}, folder.string());
    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(built->LoadedFromCache());
    ASSERT_EQ(1u, Files().size());

    auto loaded = NavMesh::BuildCached(geometry, {}, folder.string());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->LoadedFromCache());
    EXPECT_EQ(built->PolyCount(), loaded->PolyCount());
    std::vector<Vector3> a, b;
    built->FindPath({0, 0, -5}, {0, 0, 5}, a);
    loaded->FindPath({0, 0, -5}, {0, 0, 5}, b);
    // Corners are compared exactly, without a tolerance: a stored mesh has to answer just as the
    // built one does.
    EXPECT_EQ(a, b);
}

TEST_F(NavMeshCacheTest, KeyCoversGeometryAndSettings) {
    const NavMeshGeometry geometry = FloorWithWall();
    NavMeshGeometry moved;
    AddFloor(moved, 10);
    moved.AddBox({0, 1, 0.5f}, {6, 1, 0.25f});
    NavMeshSettings wider;
    wider.agentRadius = 0.6f;
    const std::uint64_t key = NavMesh::CacheKey(geometry, {});
    // A second, separately made copy of the scene gives the same key, so the key depends on the
    // content and not on the object.
    EXPECT_EQ(key, NavMesh::CacheKey(FloorWithWall(), {}));
    EXPECT_NE(key, NavMesh::CacheKey(moved, {}));
    EXPECT_NE(key, NavMesh::CacheKey(geometry, wider));

    // Built for a wider agent, the mesh keeps further from the wall than the cached one.
    NavMesh::BuildCached(geometry, {}, folder.string());
    auto other = NavMesh::BuildCached(geometry, wider, folder.string());
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->LoadedFromCache());
    EXPECT_EQ(2u, Files().size());
}

TEST_F(NavMeshCacheTest, DamagedFileIsRebuiltAndReplaced) {
    const NavMeshGeometry geometry = FloorWithWall();
    auto built = NavMesh::BuildCached(geometry, {}, folder.string());
    ASSERT_NE(built, nullptr);
    const std::filesystem::path file = Files().at(0);
    const auto size = std::filesystem::file_size(file);

    // The first round's rebuild restores the file, so the second round starts from a whole one
    // again.
    for (const auto damage : {0, 1}) {
        if (damage == 0) {
            std::filesystem::resize_file(file, size / 2);  // cut short
        } else {
            // Opening for both reading and writing keeps the contents. The file's length stays the
            // same, so only a check of its contents can notice this damage.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(size / 2));
            f.put('\x5a');  // one byte changed in the middle of a tile
        }
        auto mesh = NavMesh::BuildCached(geometry, {}, folder.string());
        ASSERT_NE(mesh, nullptr);
        EXPECT_FALSE(mesh->LoadedFromCache()) << "damage " << damage;
        EXPECT_EQ(built->PolyCount(), mesh->PolyCount());
        EXPECT_EQ(size, std::filesystem::file_size(file));  // written again whole
        EXPECT_TRUE(NavMesh::BuildCached(geometry, {}, folder.string())->LoadedFromCache());
    }
}

}  // namespace
}  // namespace platform
