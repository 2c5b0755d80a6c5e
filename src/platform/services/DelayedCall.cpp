#include "platform/services/DelayedCall.h"

#include <cstdint>
#include <vector>

#include "platform/core/Check.h"
#include "platform/core/World.h"

namespace platform {

namespace detail {
struct DelayedCallRecord {
    std::function<void()> fn;
    double startGameTime = 0;
    double delay = 0;
    std::uint64_t startFrame = 0;
    Ref<Object> owner;
    bool hasOwner = false;
    bool finished = false;  // ran or was cancelled
};
}  // namespace detail

namespace {

using detail::DelayedCallRecord;

// The current world's pending calls, ticked by a hook of that world after the updates.
struct DelayedCalls {
    explicit DelayedCalls(World& world);
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    std::vector<std::shared_ptr<DelayedCallRecord>> calls;
};

// Matches the tolerance of game-time waits, so that a delay of 1 s and 60 frames of 1/60 s
// agree despite rounding.
constexpr double kEpsilon = 1e-6;

void Tick(DelayedCalls& state, World& world) {
    const double now = world.GameTime();
    const std::uint64_t frame = world.FrameCount();
    // A callback may schedule more calls (they wait for a later frame) or cancel any; records
    // are only marked here and swept after the pass.
    const std::size_t count = state.calls.size();
    bool anyFinished = false;
    for (std::size_t i = 0; i < count; ++i) {
        DelayedCallRecord* call = state.calls[i].get();
        if (call->finished) {
            anyFinished = true;
            continue;
        }
        if (call->hasOwner && !call->owner) {
            call->finished = anyFinished = true;
            continue;
        }
        if (frame <= call->startFrame || now - call->startGameTime < call->delay - kEpsilon)
            continue;
        call->finished = anyFinished = true;
        call->fn();
    }
    if (anyFinished)
        std::erase_if(state.calls,
                      [](const std::shared_ptr<DelayedCallRecord>& c) { return c->finished; });
}

DelayedCalls::DelayedCalls(World& world) {
    world.AddHook(World::Phase::AfterUpdate, [this, &world] { Tick(*this, world); });
}

DelayedCalls* Existing() {
    World* world = World::CurrentOrNull();
    return world ? world->FindService<DelayedCalls>() : nullptr;
}

}  // namespace

bool DelayedCallHandle::Pending() const {
    auto record = record_.lock();
    return record && !record->finished;
}

DelayedCallHandle DelayedCall::After(float gameSeconds, std::function<void()> fn, Object* owner) {
    VEX_CHECK_RETURN(fn != nullptr, "DelayedCall::After needs a callback", DelayedCallHandle{});
    World* current = World::CurrentOrNull();
    VEX_CHECK_RETURN(current != nullptr, "DelayedCall::After needs a world", DelayedCallHandle{});
    World& world = *current;
    DelayedCalls* state = &world.Service<DelayedCalls>();
    auto record = std::make_shared<DelayedCallRecord>();
    record->fn = std::move(fn);
    record->startGameTime = world.GameTime();
    record->delay = gameSeconds;
    record->startFrame = world.FrameCount();
    record->owner = Ref<Object>(owner);
    record->hasOwner = owner != nullptr;
    state->calls.push_back(record);
    return DelayedCallHandle(record);
}

void DelayedCall::Cancel(const DelayedCallHandle& handle) {
    // The callback stays until the sweep: it may be the one running right now.
    if (auto record = handle.record_.lock()) record->finished = true;
}

void DelayedCall::CancelAll() {
    if (DelayedCalls* state = Existing())
        for (auto& call : state->calls) call->finished = true;
}

std::size_t DelayedCall::PendingCount() {
    DelayedCalls* state = Existing();
    if (!state) return 0;
    std::size_t n = 0;
    for (const auto& call : state->calls)
        if (!call->finished) ++n;
    return n;
}

}  // namespace platform
