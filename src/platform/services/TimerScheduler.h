#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"
#include "platform/services/Timer.h"

namespace platform {

namespace detail {
// Shared by the scheduler's list and the timer's handles.
struct TimerRecord {
    enum class State { Running, Completed, Cancelled };
    float duration = 0;
    double startGameTime = 0;
    std::uint64_t startFrame = 0;
    double elapsed = 0;
    float remainingAtCancel = 0;
    bool runOut = false;  // a cancelled timer whose start plus duration has passed
    State state = State::Running;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
    Ref<Object> owner;
    bool hasOwner = false;

    // Running -> Cancelled, holding the time remaining; does nothing in any other state.
    void Cancel();
    // Whether start plus duration has passed by this game time (with the tolerance of
    // game-time waits, as durations often come in as float seconds).
    bool EndReachedAt(double gameTime) const { return gameTime - startGameTime >= duration - 1e-6; }
};
}  // namespace detail

// One-shot timers in game time (standing still while the time scale is 0), ticked once a
// frame after the updates; they belong to the current world and go with it.
//
// Each frame after the one that registered it, the timer's elapsed time grows by the frame
// time; while it is below the duration, onUpdate(elapsed) is called. In the frame in which it
// reaches the duration, onUpdate(duration) is called with the full duration, then onComplete,
// once.
class TimerScheduler {
public:
    // With an owner, the timer is cancelled once the owner is destroyed, so callbacks that
    // capture it cannot run on a dead object. Without a world, nothing is registered (an empty
    // handle comes back).
    static Timer Register(float duration, std::function<void()> onComplete,
                          std::function<void(float elapsed)> onUpdate = {},
                          Object* owner = nullptr);
    static void Cancel(Timer& timer) { timer.Cancel(); }
    // Cancels every running timer of the current world.
    static void CancelAll();
    // Running timers of the current world.
    static std::size_t RunningCount();
};

}  // namespace platform
