// Navigation: building the crowd scene's mesh (and loading it from the cache instead), and a
// frame of agents that follow targets walking round the streets, with the heap allocations
// such a frame makes once warmed up (operator new and Detour's own allocator both counted).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "DetourAllocationCount.h"
#include "OneCore.h"
#include "content/StreetGrid.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"

namespace {

using namespace platform;

NavMeshGeometry SceneGeometry(int boxes) {
    NavMeshGeometry geometry;
    const std::vector<content::StreetGrid::Box> scene = content::StreetGrid::Boxes(boxes);
    // A box has six faces of two triangles each, hence 12 per box.
    geometry.Reserve(scene.size() * 12);
    for (const content::StreetGrid::Box& box : scene) geometry.AddBox(box.center, box.halfExtents);
    return geometry;
}

// Keeps one mesh per box count for the life of the program, because the benchmark library may call
// a benchmark function several times while it settles on an iteration count. The map has no lock,
// so calls must come from one thread.
std::shared_ptr<NavMesh> SceneMesh(int boxes) {
    static std::map<int, std::shared_ptr<NavMesh>> meshes;
    // A new box count gets a null entry here, which the next line fills; if the build returns
    // null, the next call tries again.
    auto& mesh = meshes[boxes];
    if (!mesh) mesh = NavMesh::Build(SceneGeometry(boxes));
    return mesh;
}

void BuildMesh(benchmark::State& state) {
    const NavMeshGeometry geometry = SceneGeometry(static_cast<int>(state.range(0)));
    std::shared_ptr<NavMesh> mesh;
    for (auto _ : state) {
        // The assignment also lets go of the mesh from the iteration before, inside the timed
        // loop.
        mesh = NavMesh::Build(geometry);
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["polys"] = mesh ? mesh->PolyCount() : 0;
    state.counters["tiles"] = mesh ? mesh->TileCount() : 0;
    state.counters["triangles"] = static_cast<double>(geometry.TriangleCount());
}
// Wall time is reported, since CPU time of the calling thread would miss work done on others.
BENCHMARK(BuildMesh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One thread, as on a phone's single free core: the work the build does in all.
void BuildMeshOneCore(benchmark::State& state) {
    const NavMeshGeometry geometry = SceneGeometry(static_cast<int>(state.range(0)));
    {
        // Lives just as long as the loop; the geometry is prepared before it.
        const OneCore oneCore;
        for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build(geometry).get());
    }
}
BENCHMARK(BuildMeshOneCore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadCachedMesh(benchmark::State& state) {
    const NavMeshGeometry geometry = SceneGeometry(static_cast<int>(state.range(0)));
    // The process id in the name keeps benchmarks running at the same time out of each other's
    // cache.
    const auto folder =
        std::filesystem::temp_directory_path() / ("vexmoor-navbench-" + std::to_string(::getpid()));
    // Fills the cache untimed, so the loop can measure loading.
    NavMesh::BuildCached(geometry, {}, folder.string());
    bool fromCache = true;
    for (auto _ : state) {
        auto mesh = NavMesh::BuildCached(geometry, {}, folder.string());
        // Once a load fails or builds afresh, this stays false, and from_cache = 0 shows that the
        // time is not purely one of loading.
        fromCache = fromCache && mesh && mesh->LoadedFromCache();
    }
    std::filesystem::remove_all(folder);
    state.counters["from_cache"] = fromCache ? 1 : 0;
}
BENCHMARK(LoadCachedMesh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A walker on the closed circuit (40,-40) -> (40,40) -> (-40,40) -> (-40,-40) at 4 m/s.
Vector3 Walker(double seconds, float phase) {
    static constexpr float kCorners[4][2] = {{40, -40}, {40, 40}, {-40, 40}, {-40, -40}};
    // Phase is a fraction of the 320 m lap. Both arguments must be non-negative, so that the
    // remainder stays in 0 to 320 and leg in 0 to 3.
    const double along = std::fmod(phase * 320.0 + 4.0 * seconds, 320.0);
    const int leg = static_cast<int>(along / 80);
    const float t = static_cast<float>(along - leg * 80) / 80;
    // Leg 0 starts from the last corner. With phase 0.25 at 5 s, along is 80 + 20 = 100, so leg is
    // 1 and t is 0.25, giving the point (40, 0, -20) between corners 0 and 1.
    const float* a = kCorners[(leg + 3) % 4];
    const float* b = kCorners[leg];
    return {a[0] + (b[0] - a[0]) * t, 0, a[1] + (b[1] - a[1]) * t};
}

// range(0) agents each follow one of four walkers; each sets its destination every range(1)
// frames (staggered), and steps along its path every frame.
void AgentsFollowMovingTargets(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int every = static_cast<int>(state.range(1));
    World world;
    Log::SetEcho(false);
    // Set before the agents are made, because IsOnNavMesh below decides which of them stay.
    Navigation::SetMesh(SceneMesh(1000));
    std::vector<NavMeshAgent*> agents;
    content::StreetGrid::Random rng(content::StreetGrid::kSeed + 1);
    while (static_cast<int>(agents.size()) < count) {
        const float x = rng.Range(-98, 98), z = rng.Range(-98, 98);
        // A point is kept if either coordinate lies on a street; others are drawn again until
        // count agents stand on the mesh.
        if (!content::StreetGrid::OnStreet(x) && !content::StreetGrid::OnStreet(z)) continue;
        GameObject* object = world.CreateObject("Agent");
        object->transform().SetPosition({x, 0, z});
        NavMeshAgent* agent = object->AddComponent<NavMeshAgent>([](NavMeshAgent& a) {
            a.speed = 6;
            a.acceleration = 60;
            a.angularSpeed = 360;
            a.radius = 0.4f;
            a.stoppingDistance = 2;
        });
        if (agent->IsOnNavMesh())
            agents.push_back(agent);
        else
            world.Destroy(object);
    }
    int frame = 0;
    std::uint64_t planned = 0;
    const auto step = [&] {
        ++frame;
        const double now = frame / 60.0;
        // With every = 18, agent 3 plans at frames 15, 33 and so on, which spreads the searches
        // out. Frame 1 gives each agent a first destination, so none stands idle until its turn.
        for (int i = 0; i < count; ++i)
            if ((frame + i) % every == 0 || frame == 1) {
                agents[static_cast<std::size_t>(i)]->SetDestination(
                    Walker(now, static_cast<float>(i % 4) * 0.25f));
                ++planned;
            }
        world.Step(1.0 / 60);
    };
    for (int i = 0; i < 120; ++i) step();
    // Installed after the warm-up and before the first reading. Declared after the world, it is
    // also destroyed first.
    const CountDetourAllocations countDetour;
    const std::uint64_t before = AllocationsWithDetour();
    planned = 0;
    const std::uint64_t searchesBefore = Navigation::Mesh()->PathSearches();
    for (auto _ : state) step();
    // Both totals are read before any counter is stored, as storing one may allocate.
    const std::uint64_t allocations = AllocationsWithDetour() - before;
    const std::uint64_t searches = Navigation::Mesh()->PathSearches() - searchesBefore;
    const auto perFrame = [&](std::uint64_t n) {
        return static_cast<double>(n) / static_cast<double>(state.iterations());
    };
    state.counters["allocs_per_frame"] = perFrame(allocations);
    state.counters["searches_per_frame"] = perFrame(searches);
    state.counters["plans_per_frame"] = perFrame(planned);
    int withPath = 0;
    for (NavMeshAgent* agent : agents) withPath += agent->HasPath() ? 1 : 0;
    state.counters["with_path"] = withPath;
    // The mesh is set globally, not on this world, so it is cleared here; SceneMesh still holds it
    // for the next run.
    Navigation::SetMesh(nullptr);
}
BENCHMARK(AgentsFollowMovingTargets)
    ->Args({64, 18})
    ->Args({256, 18})
    ->Args({64, 1})
    ->Args({256, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
