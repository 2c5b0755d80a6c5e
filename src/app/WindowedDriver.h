#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/render/Renderer.h"

namespace platform {
class AudioDevice;
class WindowInput;
class World;
}  // namespace platform

namespace app {

// Runs the game in a window: each frame reads the window's input at its start and draws the
// world at its draw phase. Interactive play steps the world by the real frame time (the world
// caps it at 1/3 s), paced by vsync; a script steps it by the fixed frame time, as fast as it
// draws, so a scripted run gives the same game as a headless one with the frames on screen and
// `screenshot` available.
class WindowedDriver {
public:
    // Opens the window (titled and sized as settings say); nullptr (and error) when no window can
    // be had.
    static std::unique_ptr<WindowedDriver> Open(const platform::Renderer::Settings& settings,
                                                std::string& error);
    ~WindowedDriver();
    WindowedDriver(const WindowedDriver&) = delete;
    WindowedDriver& operator=(const WindowedDriver&) = delete;

    // Plays until the game quits (the window closed, the game's own quit) or frameLimit frames
    // have run. Returns the exit status, 0.
    int Run(platform::World& world, std::optional<std::uint64_t> frameLimit);
    // Plays a script with the window showing; the exit status as ScriptDriver::Run gives it.
    int RunScript(platform::World& world, std::vector<ScriptCommand> commands, double fixedDt,
                  std::optional<std::uint64_t> frameLimit, std::ostream& out, std::ostream& err);

    // Hooks the input pump and the drawing into the world's frame and plays its sounds, for
    // code that steps the world itself (the autoplay bot); Detach undoes it. Run and RunScript
    // do both.
    void Attach(platform::World& world);
    void Detach(platform::World& world);

private:
    explicit WindowedDriver(std::unique_ptr<platform::Renderer> renderer);

    std::unique_ptr<platform::Renderer> renderer_;
    std::unique_ptr<platform::AudioDevice> audio_;  // none when the machine has no sound output
    std::unique_ptr<platform::WindowInput> input_;
    std::vector<int> hooks_;
};

}  // namespace app
