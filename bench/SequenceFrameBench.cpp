// One frame of a world where 10,000 components each run a sequence that waits 0.3 s of game
// time in a loop (about one in eighteen resumes each frame at 60 frames a second), and the heap
// allocations such a frame makes once warmed up, which should be none.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCount.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "platform/core/World.h"

namespace {

constexpr int kComponents = 10'000;
constexpr double kFrame = 1.0 / 60;

class Patrol final : public platform::Component {
public:
    void Start() override { StartSequence("Patrol", Walk()); }

private:
    platform::Sequence Walk() {
        for (;;) co_await platform::Wait::Seconds(0.3);
    }
};

void SequenceFrame(benchmark::State& state) {
    const std::uint64_t atStart = AllocationCount();
    platform::World world;
    for (int i = 0; i < kComponents; ++i) world.CreateObject("Guard")->AddComponent<Patrol>();
    // Warm up: every sequence started and through a few waits, every buffer at its size.
    for (int frame = 0; frame < 120; ++frame) world.Step(kFrame);
    // Shows that the counting is in effect: building the world does allocate.
    state.counters["allocs_to_build"] = static_cast<double>(AllocationCount() - atStart);

    const std::uint64_t before = AllocationCount();
    for (auto _ : state) world.Step(kFrame);
    const std::uint64_t allocations = AllocationCount() - before;

    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["sequences"] = static_cast<double>(world.Sequences().RunningCount());
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(SequenceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
