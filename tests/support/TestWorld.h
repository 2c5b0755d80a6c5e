#pragma once

#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace testsupport {

constexpr double kFrame = 1.0 / 60;

// A test's own world. Everything the engine and the game keep beyond one object (the log,
// preferences in an in-memory store, input, random, pictures, outward links, the game's static
// values) belongs to the world, so each test starts clean and nothing needs resetting by hand.
// The log is kept for the test to read but not echoed.
class TestWorld {
public:
    TestWorld() { platform::Log::SetEcho(false); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    platform::World& world() { return world_; }
    const platform::World& world() const { return world_; }

    // Steps frames of 1/60 s.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_.Step(kFrame);
    }
    // Steps frames of 1/60 s until `seconds` have passed.
    void RunFor(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    // Some line of this world's log contains text.
    static bool LogMentions(std::string_view text) {
        for (const std::string& line : platform::Log::History())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // How many lines of this world's log are exactly line.
    static int LogCount(std::string_view line) {
        int n = 0;
        for (const std::string& l : platform::Log::History())
            if (l == line) ++n;
        return n;
    }

private:
    platform::World world_;
};

}  // namespace testsupport
