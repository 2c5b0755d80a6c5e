// The crowd scene (N agents chasing a walking player over the seeded street grid of boxes,
// colliding, looking and shooting), run whole: a 120-frame warm-up, then 1,200 measured frames.
// The reported time is the mean frame; the counters are what the scene reports, with the heap
// allocations of a measured frame (operator new and Detour's allocator).

#include <benchmark/benchmark.h>

#include <cstdio>

#include "DetourAllocationCount.h"
#include "content/CrowdScene.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

void CrowdScene(benchmark::State& state) {
    const CountDetourAllocations countDetour;
    content::CrowdSceneSettings settings;
    settings.agents = static_cast<int>(state.range(0));
    settings.boxes = static_cast<int>(state.range(1));
    settings.meshCache = false;  // the build is part of what is measured
    settings.allocationCounter = &AllocationsWithDetour;
    content::CrowdSceneReport report;
    for (auto _ : state) {
        platform::World world;
        platform::Log::SetEcho(false);
        report = content::RunCrowdScene(world, settings);
        state.SetIterationTime(report.meanFrameMs / 1000);
    }
    std::printf("%s", report.Text().c_str());
    const auto count = [](std::uint64_t n) { return static_cast<double>(n); };
    state.counters["p95_ms"] = report.p95FrameMs;
    state.counters["mesh_ms"] = report.meshSeconds * 1000;
    state.counters["polys"] = report.meshPolys;
    state.counters["allocs_per_frame"] = report.allocationsPerFrame;
    state.counters["paths"] = count(report.pathsPlanned);
    state.counters["searches"] = count(report.pathSearches);
    state.counters["rays"] = count(report.raysCast);
    state.counters["seen"] = count(report.sightSeen);
    state.counters["blocked"] = count(report.sightBlocked);
    state.counters["shots"] = count(report.shots);
    state.counters["hit_player"] = count(report.shotsHitPlayer);
    state.counters["hit_agent"] = count(report.shotsHitAgent);
    state.counters["hit_world"] = count(report.shotsHitWorld);
    state.counters["reached"] = report.agentsReachedPlayer;
}
BENCHMARK(CrowdScene)
    ->ArgNames({"agents", "boxes"})
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Args({64, 1000})
    ->Args({64, 10000})
    ->Args({256, 1000})
    ->Args({256, 10000})
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
