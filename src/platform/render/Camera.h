#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Picture.h"

namespace platform {

class World;

// The eye the 3D scene is drawn from: its object's world position and rotation (looking along
// the object's forward), a vertical field of view (or, orthographic, a half height in world
// units) and the clip planes. The frame is cleared to clearColor first. A camera with a target
// texture draws into that picture instead of the screen, every frame, and a RawImage showing
// the picture shows what it sees (a weapon turning on a menu); such a camera draws no sky, only
// its clear colour (clear alpha lets the widgets behind show through) and the shapes on the
// layers of its culling mask, without fog.
class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60;  // degrees between the top and bottom edges
    // The first-person gun's vertical field of view, kept when the view zooms so the gun keeps
    // its shape and place (widened on frames narrower than 4:3; see ViewModelFieldOfView).
    float viewModelFieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units, when orthographic
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000;
    Color clearColor{0.45f, 0.62f, 0.82f, 1};
    // The layers (bit i for layer i) whose shapes it draws.
    std::uint32_t cullingMask = 0xffffffffu;
    // What it draws into (a picture registered with Pictures::RegisterRenderTarget); none: the
    // screen.
    std::shared_ptr<const Picture> targetTexture;

    // The camera the world is drawn from: the first active one tagged "MainCamera", else the
    // first active one, leaving out cameras that draw into a texture; nullptr when there is
    // none (only the UI is drawn).
    static Camera* Main(const World& world);
};

}  // namespace platform
