#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/GlWindow.h"

namespace platform {

class Button;
class World;

// The game's window and everything drawn in it: the 3D scene (ScenePass, from the main camera)
// and over it every active canvas's widgets (UiBatchBuilder, then UiPass). One per windowed
// run, owned by the app's windowed driver; it needs a display.
class Renderer {
public:
    using Settings = GlWindow::Settings;

    // Opens the window and its context; nullptr (and error) when that cannot be done.
    static std::unique_ptr<Renderer> Open(const Settings& settings, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the world as it stands into the hidden frame. hoverAt is where the pointer hovers
    // (a window fraction, x right and y up), if anywhere: the button under it is lit; held is
    // the button a press holds down, drawn sunk. A frame
    // that would look exactly like the one on show (an idle screen) is not drawn again, unless
    // the window asked for it (Invalidate); returns whether it was drawn.
    bool Draw(const World& world, std::optional<Vector2> hoverAt = std::nullopt,
              const Button* held = nullptr);
    // Shows the frame drawn since the last Present, if any.
    void Present();
    // The frame on show must be drawn again (the window was uncovered or its contents lost).
    void Invalidate();
    // Draws the world as it stands (nothing hovered) and writes that frame to a PNG file of the
    // frame's size in pixels. Returns false and sets error when the file cannot be written.
    bool Screenshot(const World& world, const std::string& path, std::string& error);

    // What the last drawn frame held: the meshes drawn (those in view, the gun in hand) and the
    // draw calls of its 3D pass (for the benchmark's report).
    int MeshesDrawn() const;
    int DrawCalls() const;

    // The size of the drawn frame in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    // Whether Present is asked to wait for the display (see GlWindow::VsyncOn).
    bool VsyncOn() const;
    bool SetVsync(bool on);

private:
    struct State;
    explicit Renderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform
