#pragma once

#include <memory>

namespace platform {

namespace detail {
struct TimerRecord;
}

// A handle to a timer made by TimerScheduler::Register; game code keeps it in a field to
// cancel the timer or read its time. A default-made handle names no timer: cancelling it does
// nothing and it reads as done with no time remaining. Copies name the same timer.
class Timer {
public:
    Timer() = default;
    explicit Timer(std::shared_ptr<detail::TimerRecord> record) : record_(std::move(record)) {}

    // Stops the timer: no update or completion follows. Does nothing to an empty, finished or
    // cancelled timer.
    void Cancel();
    // Duration minus the time elapsed. After a cancel, the value at the moment of the cancel,
    // until the timer's start plus its duration has passed in game time; then 0. 0 once
    // completed.
    float GetTimeRemaining() const;
    // Game seconds since the start, as of the last frame (the duration once completed, the
    // value at the moment of a cancel after one).
    float GetTimeElapsed() const;
    float Duration() const;
    // No more calls will come: completed or cancelled (or empty).
    bool IsDone() const;
    bool IsCompleted() const;
    bool IsCancelled() const;
    explicit operator bool() const { return record_ != nullptr; }

private:
    std::shared_ptr<detail::TimerRecord> record_;
};

}  // namespace platform
