#pragma once

#include <chrono>

namespace app {

// Keeps the window's loop from running faster than a frame rate: after each frame it says when
// the next may start. Frames that come early wait out the rest of their period (where the
// display does not pace them, as under a virtual display, the loop would otherwise spin);
// frames that run late start the next at once, without trying to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration period) : period_(period) {}

    // The loop starts its first frame now.
    void Start(Clock::time_point now) { deadline_ = now; }
    // A frame has just been shown at now: the moment the next one may start (now or later).
    Clock::time_point Next(Clock::time_point now) {
        deadline_ += period_;
        if (deadline_ < now) deadline_ = now;
        return deadline_;
    }

private:
    Clock::duration period_;
    Clock::time_point deadline_{};
};

}  // namespace app
