/*
 * Keeps one frame size per world as a service; a world that holds none reads as a shared 1920 x
 * 1080 default.
 */
#include "platform/core/Screen.h"

#include "platform/core/World.h"

namespace platform {
namespace {

struct ScreenSize {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

const ScreenSize& SizeIn(const World& world) {
    static constexpr ScreenSize kDefault;
    const ScreenSize* size = world.FindService<ScreenSize>();
    return size ? *size : kDefault;
}

}  // namespace

int Screen::Width() {
    return WidthIn(World::Current());
}

int Screen::Height() {
    return HeightIn(World::Current());
}

void Screen::SetSize(int width, int height) {
    // Both values are checked before either is written, so SetSize(800, 0) leaves the old width
    // and height standing.
    if (width < 1 || height < 1) return;
    ScreenSize& size = World::Current().Service<ScreenSize>();
    size.width = width;
    size.height = height;
}

int Screen::WidthIn(const World& world) {
    return SizeIn(world).width;
}

int Screen::HeightIn(const World& world) {
    return SizeIn(world).height;
}

}  // namespace platform
