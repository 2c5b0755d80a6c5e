#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/core/Ref.h"

namespace platform {

namespace detail {
struct DelayedCallRecord;
}

// Names one scheduled call, so that it can be cancelled. An empty handle names none.
class DelayedCallHandle {
public:
    DelayedCallHandle() = default;
    explicit DelayedCallHandle(std::weak_ptr<detail::DelayedCallRecord> record)
        : record_(std::move(record)) {}

    // Scheduled and neither run nor cancelled yet.
    bool Pending() const;

private:
    friend class DelayedCall;
    std::weak_ptr<detail::DelayedCallRecord> record_;
};

// Runs a callback once after some seconds of game time (standing still while the time scale
// is 0). Calls belong to the current world: they are ticked after the frame's updates and
// dropped with the world. A call never runs in the frame that scheduled it; it runs in the
// first later frame by which the game clock has advanced by the delay.
class DelayedCall {
public:
    // With an owner, the call is dropped once the owner is destroyed, so a callback that
    // captures it cannot run on a dead object. Without a world, nothing is scheduled.
    static DelayedCallHandle After(float gameSeconds, std::function<void()> fn,
                                   Object* owner = nullptr);
    // Cancelling an empty, finished or cancelled handle does nothing.
    static void Cancel(const DelayedCallHandle& handle);
    // Cancels every call of the current world.
    static void CancelAll();
    // Calls of the current world still waiting to run.
    static std::size_t PendingCount();
};

}  // namespace platform
