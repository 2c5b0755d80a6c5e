// One frame of a world where 10,000 components each run a sequence that waits 0.3 s of game
// time in a loop (about one in eighteen resumes each frame at 60 frames a second), and the heap
// allocations such a frame makes once warmed up, which should be none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "platform/core/World.h"

// ---- Every global allocation of the program is counted ----------------------------------------

namespace {
std::atomic<std::uint64_t> gAllocations{0};

void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
    return std::aligned_alloc(align, rounded);
}

void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) {
    return OrThrow(Allocate(size));
}
void* operator new[](std::size_t size) {
    return OrThrow(Allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

// malloc and aligned_alloc memory both go back through free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

// ---- The frame ---------------------------------------------------------------------------------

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
    const std::uint64_t atStart = gAllocations.load(std::memory_order_relaxed);
    platform::World world;
    for (int i = 0; i < kComponents; ++i) world.CreateObject("Guard")->AddComponent<Patrol>();
    // Warm up: every sequence started and through a few waits, every buffer at its size.
    for (int frame = 0; frame < 120; ++frame) world.Step(kFrame);
    // Shows that the counting is in effect: building the world does allocate.
    state.counters["allocs_to_build"] =
        static_cast<double>(gAllocations.load(std::memory_order_relaxed) - atStart);

    const std::uint64_t before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : state) world.Step(kFrame);
    const std::uint64_t allocations = gAllocations.load(std::memory_order_relaxed) - before;

    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["sequences"] = static_cast<double>(world.Sequences().RunningCount());
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(SequenceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
