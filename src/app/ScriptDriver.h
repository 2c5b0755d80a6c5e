#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/ui/PointerRouter.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace app {

// Plays a parsed script against the running game, stepping frames of fixedDt for its waits.
// A failing line stops the run: Run returns 1 and writes "script:LINE: ..." to err.
class ScriptDriver {
public:
    ScriptDriver(platform::World& world, std::vector<ScriptCommand> commands, double fixedDt,
                 std::ostream& out, std::ostream& err);

    // Returns 0 when every line held, 1 at the first failing line. When the game quits by itself
    // or frameLimit frames have run, the lines still to come are skipped and 0 is returned.
    int Run(std::optional<std::uint64_t> frameLimit);

    // What `screenshot FILE` calls: writes the current frame as a PNG, or returns false and
    // sets error. Only a windowed run sets one; without it the command fails.
    using ScreenshotFunction = std::function<bool(const std::string& path, std::string& error)>;
    void SetScreenshot(ScreenshotFunction takeScreenshot) {
        takeScreenshot_ = std::move(takeScreenshot);
    }

private:
    struct Failure {
        std::string message;
    };
    // Executes one command; returns a failure message or nothing.
    std::optional<Failure> Execute(const ScriptCommand& command);
    // Steps one frame; false once the game has quit or the frame limit is reached.
    bool Step();
    platform::GameObject* Resolve(const std::string& path) const;
    std::optional<Failure> Require(const std::string& path, platform::GameObject*& found) const;
    void PrintTree(platform::GameObject& object, int depth);
    std::string Describe(platform::GameObject& object) const;

    platform::World& world_;
    std::vector<ScriptCommand> commands_;
    double fixedDt_;
    std::ostream& out_;
    std::ostream& err_;
    std::optional<std::uint64_t> frameLimit_;
    std::uint64_t framesRun_ = 0;
    std::uint64_t logStart_ = 0;  // Log::LinesWritten() when the script began
    bool ended_ = false;
    ScreenshotFunction takeScreenshot_;
    platform::PointerRouter pointer_;  // the script's own pointer, for its gestures
};

}  // namespace app
