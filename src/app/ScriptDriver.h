#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptCommands.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/ui/PointerRouter.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace app {

// Plays a parsed script against the running game, stepping frames of fixedDt for its waits.
// A failing line stops the run: Run returns 1 and writes "script:LINE: ..." to err. What each
// command does is its entry in the command table (ScriptCommands.h); the driver gives those
// entries the running game and the script's output.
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

    // ---- For the commands ----
    platform::World& GameWorld() { return world_; }
    // The script's standard output; flushed after every line, so a watcher sees it as it comes.
    std::ostream& Out() { return out_; }
    // Steps one frame; false once the game has quit or the frame limit is reached.
    bool Step();
    // Ends the run after the current line; the lines still to come are skipped.
    void End() { ended_ = true; }
    platform::GameObject* Resolve(const std::string& path) const;
    // The object at path, or a failure saying there is none.
    ScriptFailure Require(const std::string& path, platform::GameObject*& found) const;
    // Log::LinesWritten() when the script began.
    std::uint64_t LogLinesAtStart() const { return logStart_; }
    // How often each clip had played when the script began.
    const platform::SoundRecorder::PlayCounts& SoundCountsAtStart() const { return soundsAtStart_; }
    const ScreenshotFunction& Screenshot() const { return takeScreenshot_; }
    // The script's own pointer, for its gestures.
    platform::PointerRouter& Pointer() { return pointer_; }
    // Prints the loaded scenes' objects, indented, one Describe line each.
    void PrintTree();
    // `active` or `inactive`, and the quoted text of the object's text widget if it has one.
    static std::string Describe(platform::GameObject& object);

private:
    void PrintTree(platform::GameObject& object, int depth);

    platform::World& world_;
    std::vector<ScriptCommand> commands_;
    double fixedDt_;
    std::ostream& out_;
    std::ostream& err_;
    std::optional<std::uint64_t> frameLimit_;
    std::uint64_t framesRun_ = 0;
    std::uint64_t logStart_ = 0;
    platform::SoundRecorder::PlayCounts soundsAtStart_;
    bool ended_ = false;
    ScreenshotFunction takeScreenshot_;
    platform::PointerRouter pointer_;
};

}  // namespace app
