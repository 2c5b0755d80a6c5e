#pragma once

namespace platform {

class World;

// The size in pixels of the frame the game is shown in, one per world: the window sets it as
// it is drawn (and resized); a headless run keeps 1920 x 1080 unless told another size. The
// canvases lay themselves out for its shape.
class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    // Of the current world.
    static int Width();
    static int Height();
    // Sizes below 1 pixel are ignored.
    static void SetSize(int width, int height);

    // Of a given world (the default size when it was never set).
    static int WidthIn(const World& world);
    static int HeightIn(const World& world);
};

}  // namespace platform
