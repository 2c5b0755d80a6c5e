#include "app/WindowedDriver.h"

#include <chrono>
#include <thread>

#include "app/FramePacer.h"
#include "app/ScriptDriver.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowInput.h"
#include "platform/services/OutwardLinks.h"
#include "platform/services/SystemOpener.h"

namespace app {
namespace {
// The window's frames are capped at 60 a second.
constexpr double kFrameSeconds = 1.0 / 60.0;
}  // namespace

std::unique_ptr<WindowedDriver> WindowedDriver::Open(const platform::Renderer::Settings& settings,
                                                     std::string& error) {
    std::unique_ptr<platform::Renderer> renderer = platform::Renderer::Open(settings, error);
    if (!renderer) return nullptr;
    return std::unique_ptr<WindowedDriver>(new WindowedDriver(std::move(renderer)));
}

WindowedDriver::WindowedDriver(std::unique_ptr<platform::Renderer> renderer)
    : renderer_(std::move(renderer)), input_(std::make_unique<platform::WindowInput>()) {
    // With a window, the links the game opens really open (a headless run only records them).
    platform::OutwardLinks::SetHandOff([](const std::string& url) {
        std::string error;
        if (!platform::OpenWithSystem(url, error))
            platform::Log::Write("The system could not open " + url + ": " + error);
    });
    std::string error;
    audio_ = platform::AudioDevice::Open(error);
    if (!audio_) platform::Log::Write("No sound device (" + error + "): sounds are only recorded");
}

WindowedDriver::~WindowedDriver() {
    platform::OutwardLinks::SetHandOff({});
}

void WindowedDriver::Attach(platform::World& world) {
    platform::Screen::SetSize(renderer_->PixelWidth(), renderer_->PixelHeight());
    hooks_.push_back(world.AddHook(platform::World::Phase::FrameStart, [this, &world] {
        // The canvases lay themselves out for the window as it is now (it may be resized).
        platform::Screen::SetSize(renderer_->PixelWidth(), renderer_->PixelHeight());
        input_->Pump(world);
        if (input_->TakeExposed()) renderer_->Invalidate();
    }));
    hooks_.push_back(world.AddHook(platform::World::Phase::Draw, [this, &world] {
        renderer_->Draw(world, input_->HoverPoint(world), input_->HeldButton());
        renderer_->Present();
    }));
    if (audio_) audio_->Attach(world);
}

void WindowedDriver::Detach(platform::World& world) {
    for (int id : hooks_) world.RemoveHook(id);
    hooks_.clear();
    if (audio_) audio_->Detach();
}

int WindowedDriver::Run(platform::World& world, std::optional<std::uint64_t> frameLimit) {
    using Clock = FramePacer::Clock;
    renderer_->SetVsync(true);
    Attach(world);
    // Paced even while vsync is on: some displays accept it and do not wait (Xvfb), and
    // where the display does wait the frame is never early.
    FramePacer pacer(
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds)));
    Clock::time_point last = Clock::now();
    pacer.Start(last);
    std::uint64_t frames = 0;
    while (!world.QuitRequested() && (!frameLimit || frames < *frameLimit)) {
        const Clock::time_point now = Clock::now();
        world.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
        std::this_thread::sleep_until(pacer.Next(Clock::now()));
    }
    Detach(world);
    return 0;
}

int WindowedDriver::RunScript(platform::World& world, std::vector<ScriptCommand> commands,
                              double fixedDt, std::optional<std::uint64_t> frameLimit,
                              std::ostream& out, std::ostream& err) {
    renderer_->SetVsync(false);  // a script's frames have their own clock: draw them at once
    Attach(world);
    ScriptDriver driver(world, std::move(commands), fixedDt, out, err);
    driver.SetScreenshot([this, &world](const std::string& path, std::string& error) {
        return renderer_->Screenshot(world, path, error);
    });
    const int status = driver.Run(frameLimit);
    Detach(world);
    return status;
}

}  // namespace app
