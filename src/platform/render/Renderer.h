#pragma once

#include <memory>
#include <string>

namespace platform {

class World;

// The game's window and everything drawn in it: an SDL window with an OpenGL 3.3 core
// context, the 3D scene (every active MeshRenderer, lit by one fixed sun, seen from the main
// Camera) and over it every active canvas's widgets in sortingOrder. One per windowed run,
// owned by the app's windowed driver; it needs a display.
class Renderer {
public:
    struct Settings {
        std::string title = "Vexmoor";
        int width = 1280;
        int height = 720;
        bool vsync = true;
    };

    // Opens the window and its context; nullptr (and error) when that cannot be done.
    static std::unique_ptr<Renderer> Open(const Settings& settings, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the world as it stands into the hidden frame.
    void Draw(const World& world);
    // Shows the drawn frame (waiting for the display's refresh while vsync is on).
    void Present();
    // Draws the world as it stands and writes that frame to a PNG file (the window's size in
    // pixels). Returns false and sets error when the file cannot be written.
    bool Screenshot(const World& world, const std::string& path, std::string& error);

    // The size of the drawn frame in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    // Whether Present waits for the display (when the display cannot, the caller paces).
    bool VsyncOn() const;
    // Asks for Present to wait for the display or not; false when waiting is not available.
    bool SetVsync(bool on);

private:
    struct State;
    explicit Renderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform
