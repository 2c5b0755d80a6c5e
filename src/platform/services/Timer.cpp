#include "platform/services/Timer.h"

#include "platform/core/World.h"
#include "platform/services/TimerScheduler.h"

namespace platform {

using State = detail::TimerRecord::State;

void detail::TimerRecord::Cancel() {
    if (state != State::Running) return;
    // The callbacks stay until the scheduler sweeps: one of them may be running right now.
    state = State::Cancelled;
    double remaining = duration - elapsed;
    remainingAtCancel = remaining > 0 ? static_cast<float>(remaining) : 0.0f;
    runOut = remaining <= 0;
}

void Timer::Cancel() {
    if (record_) record_->Cancel();
}

float Timer::GetTimeRemaining() const {
    if (!record_) return 0;
    switch (record_->state) {
        case State::Running: {
            double remaining = record_->duration - record_->elapsed;
            return remaining > 0 ? static_cast<float>(remaining) : 0.0f;
        }
        case State::Completed:
            return 0;
        case State::Cancelled: {
            // Read against the clock, not only the scheduler's flag: code running earlier in
            // the frame than the timers' tick already sees 0 once start plus duration has passed.
            const World* world = World::CurrentOrNull();
            bool runOut = record_->runOut || (world && record_->EndReachedAt(world->GameTime()));
            return runOut ? 0 : record_->remainingAtCancel;
        }
    }
    return 0;
}

float Timer::GetTimeElapsed() const {
    return record_ ? static_cast<float>(record_->elapsed) : 0.0f;
}

float Timer::Duration() const {
    return record_ ? record_->duration : 0.0f;
}

bool Timer::IsDone() const {
    return !record_ || record_->state != State::Running;
}

bool Timer::IsCompleted() const {
    return record_ && record_->state == State::Completed;
}

bool Timer::IsCancelled() const {
    return record_ && record_->state == State::Cancelled;
}

}  // namespace platform
