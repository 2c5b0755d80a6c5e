// A mission frame with real soldiers: N agents from the missions' template on the crowd scene's
// streets (every other one hunting the player, the rest keeping watch on another side, so they
// fight the player and each other), perceiving, moving on the navigation mesh, shooting, with
// their figures animated and their sounds recorded, around the mission's own player walking a
// circuit; and the same without the figures (the behaviour alone, as the crowd scene's capsules).
// A 600-frame warm-up (the fights have begun and every soldier has fired), then 1,200 measured
// frames; the reported time is the median frame, and the counters give the mean, the 95th
// percentile and the heap allocations of a measured frame (operator new and Detour's
// allocator), which should be none.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "DetourAllocationCount.h"
#include "content/SoldierScene.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

void SoldierFrame(benchmark::State& state) {
    const CountDetourAllocations countDetour;
    content::SoldierSceneSettings settings;
    settings.soldiers = static_cast<int>(state.range(0));
    settings.boxes = static_cast<int>(state.range(1));
    settings.figures = state.range(2) != 0;
    settings.allocationCounter = &AllocationsWithDetour;
    content::SoldierSceneReport report;
    for (auto _ : state) {
        platform::World world;
        platform::Log::SetEcho(false);
        report = content::RunSoldierScene(world, settings);
        state.SetIterationTime(report.medianFrameMs / 1000);
    }
    std::printf("%s", report.Text().c_str());
    state.counters["mean_ms"] = report.meanFrameMs;
    state.counters["p95_ms"] = report.p95FrameMs;
    state.counters["allocs_per_frame"] = report.allocationsPerFrame;
    state.counters["shots"] = static_cast<double>(report.shots);
    state.counters["hit_player"] = static_cast<double>(report.shotsHitPlayer);
    state.counters["hit_soldier"] = static_cast<double>(report.shotsHitSoldier);
    state.counters["queries"] = static_cast<double>(report.physicsQueries);
    state.counters["seeing"] = report.soldiersSeeingATarget;
    state.counters["moving"] = report.soldiersMoving;
}

}  // namespace

BENCHMARK(SoldierFrame)
    ->ArgNames({"soldiers", "boxes", "figures"})
    ->Args({64, 1000, 1})
    ->Args({256, 10000, 1})
    ->Args({64, 1000, 0})
    ->Args({256, 10000, 0})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
