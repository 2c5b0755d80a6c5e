#include "platform/services/TimerScheduler.h"

#include <memory>
#include <vector>

#include "platform/core/Check.h"
#include "platform/core/World.h"

namespace platform {
namespace {

using detail::TimerRecord;
using State = TimerRecord::State;

// The current world's timers, ticked by a hook of that world after the updates.
struct Timers {
    explicit Timers(World& world);
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    std::vector<std::shared_ptr<TimerRecord>> timers;
};

void Advance(TimerRecord& timer, World& world) {
    const double elapsed = world.GameTime() - timer.startGameTime;
    const bool reached = timer.EndReachedAt(world.GameTime());
    if (timer.state == State::Cancelled) {
        // Stays in the list only so that its time remaining drops to 0 at start plus duration.
        if (reached) timer.runOut = true;
        return;
    }
    if (timer.hasOwner && !timer.owner) {
        timer.Cancel();
        return;
    }
    if (!reached) {
        timer.elapsed = elapsed;
        if (timer.onUpdate) timer.onUpdate(static_cast<float>(elapsed));
        return;
    }
    timer.elapsed = timer.duration;
    if (timer.onUpdate) timer.onUpdate(timer.duration);
    if (timer.state != State::Running) return;  // cancelled by its own last update
    timer.state = State::Completed;
    if (timer.onComplete) timer.onComplete();
}

bool Finished(const TimerRecord& timer) {
    return timer.state == State::Completed || (timer.state == State::Cancelled && timer.runOut);
}

void Tick(Timers& state, World& world) {
    // Callbacks may register timers (they start counting next frame) or cancel any; the list
    // is swept after the pass, never during it.
    const std::uint64_t frame = world.FrameCount();
    const std::size_t count = state.timers.size();
    bool anyFinished = false;
    for (std::size_t i = 0; i < count; ++i) {
        TimerRecord* timer = state.timers[i].get();
        if (frame > timer->startFrame && !Finished(*timer)) Advance(*timer, world);
        anyFinished = anyFinished || Finished(*timer);
    }
    for (auto& timer : state.timers) {
        if (timer->state == State::Running) continue;
        // Nothing more will be called: let go of whatever the callbacks hold.
        timer->onComplete = nullptr;
        timer->onUpdate = nullptr;
    }
    if (anyFinished)
        std::erase_if(state.timers,
                      [](const std::shared_ptr<TimerRecord>& t) { return Finished(*t); });
}

Timers::Timers(World& world) {
    world.AddHook(World::Phase::AfterUpdate, [this, &world] { Tick(*this, world); });
}

Timers* Existing() {
    World* world = World::CurrentOrNull();
    return world ? world->FindService<Timers>() : nullptr;
}

}  // namespace

Timer TimerScheduler::Register(float duration, std::function<void()> onComplete,
                               std::function<void(float)> onUpdate, Object* owner) {
    World* current = World::CurrentOrNull();
    VEX_CHECK_RETURN(current != nullptr, "TimerScheduler::Register needs a world", Timer{});
    Timers* state = &current->Service<Timers>();
    auto record = std::make_shared<TimerRecord>();
    record->duration = duration > 0 ? duration : 0;
    record->onComplete = std::move(onComplete);
    record->onUpdate = std::move(onUpdate);
    record->owner = Ref<Object>(owner);
    record->hasOwner = owner != nullptr;
    const World& world = *current;
    record->startGameTime = world.GameTime();
    record->startFrame = world.FrameCount();
    state->timers.push_back(record);
    return Timer(record);
}

void TimerScheduler::CancelAll() {
    if (Timers* state = Existing())
        for (auto& timer : state->timers) timer->Cancel();
}

std::size_t TimerScheduler::RunningCount() {
    Timers* state = Existing();
    if (!state) return 0;
    std::size_t n = 0;
    for (const auto& timer : state->timers)
        if (timer->state == State::Running) ++n;
    return n;
}

}  // namespace platform
