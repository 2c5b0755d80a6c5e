#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

// The game's window with its OpenGL 3.3 core context (smoothed edges where the display offers
// them), the GL functions loaded. Owned by the renderer; needs a display.
class GlWindow {
public:
    struct Settings {
        std::string title;  // the application's name, given by the program
        int width = 1280;   // in screen coordinates
        int height = 720;
        bool vsync = true;
    };

    // Opens the window and its context; nullptr (and error) when that cannot be done.
    static std::unique_ptr<GlWindow> Open(const Settings& settings, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // The size of the drawn frame in pixels (larger than the window's on high-density screens).
    void DrawableSize(int& width, int& height) const;
    // Shows the drawn frame (waiting for the display's refresh while vsync is on).
    void Swap();
    // Whether Swap is asked to wait for the display. Some displays accept the request and do
    // not wait (a virtual display), so callers that must not run ahead pace themselves too.
    bool VsyncOn() const { return vsync_; }
    // Asks for Swap to wait for the display or not; false when that cannot be had.
    bool SetVsync(bool on);
    // A line on the driver and the context, for the log.
    std::string Description() const;

private:
    GlWindow() = default;
    bool Init(const Settings& settings, std::string& error);
    // Whether the current context's driver draws without a GPU.
    static bool DrawsInSoftware();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // an SDL_GLContext
    bool videoStarted_ = false;
    bool vsync_ = false;
};

}  // namespace platform
