// The mission maps' loading costs, each map by its index in MissionMaps(): the navigation mesh
// built from the scene's static colliders (on all cores, as the game does, and on one), the
// same mesh read back from the cache, and the whole scene opened with the cache warm (what a
// mission's 2-second transition pays after the first run).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "OneCore.h"
#include "content/MissionMaps.h"
#include "content/Scenes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/shooter/SceneNavMesh.h"

namespace {

using namespace platform;

// The static geometry of mission map `map` as its scene makes it.
NavMeshGeometry MapGeometry(int map) {
    World world;
    Log::SetEcho(false);
    world.SetSceneList(content::SceneList());
    world.OpenScene(content::kFirstMissionScene + map);
    NavMeshGeometry geometry;
    SceneNavMesh::CollectGeometry(geometry);
    return geometry;
}

void Label(benchmark::State& state, int map) {
    state.SetLabel(content::MissionMaps()[static_cast<std::size_t>(map)].name);
}

void BuildMissionMesh(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    const NavMeshGeometry geometry = MapGeometry(map);
    std::shared_ptr<NavMesh> mesh;
    for (auto _ : state) {
        mesh = NavMesh::Build(geometry);
        benchmark::DoNotOptimize(mesh.get());
    }
    Label(state, map);
    state.counters["polys"] = mesh ? mesh->PolyCount() : 0;
    state.counters["triangles"] = static_cast<double>(geometry.TriangleCount());
}
BENCHMARK(BuildMissionMesh)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One thread, as on a phone's single free core.
void BuildMissionMeshOneCore(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    const NavMeshGeometry geometry = MapGeometry(map);
    {
        const OneCore oneCore;
        for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build(geometry).get());
    }
    Label(state, map);
}
BENCHMARK(BuildMissionMeshOneCore)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadMissionMeshFromCache(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    const NavMeshGeometry geometry = MapGeometry(map);
    const auto folder =
        std::filesystem::temp_directory_path() / ("vexmoor-mapbench-" + std::to_string(::getpid()));
    NavMesh::BuildCached(geometry, {}, folder.string());
    bool fromCache = true;
    for (auto _ : state) {
        auto mesh = NavMesh::BuildCached(geometry, {}, folder.string());
        fromCache = fromCache && mesh && mesh->LoadedFromCache();
    }
    std::filesystem::remove_all(folder);
    Label(state, map);
    state.counters["from_cache"] = fromCache ? 1 : 0;
}
BENCHMARK(LoadMissionMeshFromCache)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scene's every object created and woken, the mesh read from the warm cache, then torn
// down with its world.
void OpenMissionScene(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    MapGeometry(map);  // warms the cache
    for (auto _ : state) {
        World world;
        Log::SetEcho(false);
        world.SetSceneList(content::SceneList());
        world.OpenScene(content::kFirstMissionScene + map);
        benchmark::DoNotOptimize(world.Objects().size());
    }
    Label(state, map);
}
BENCHMARK(OpenMissionScene)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
