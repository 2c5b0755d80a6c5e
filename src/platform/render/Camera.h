#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Color.h"

namespace platform {

class World;

// The eye the 3D scene is drawn from: its object's world position and rotation (looking along
// the object's forward), a vertical field of view and the clip planes. The frame is cleared
// to clearColor first.
class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60;  // degrees between the top and bottom edges
    // The first-person gun's field of view, kept when the view zooms so the gun keeps its
    // shape and place.
    float viewModelFieldOfView = 60;
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000;
    Color clearColor{0.45f, 0.62f, 0.82f, 1};

    // The camera the world is drawn from: the first active one tagged "MainCamera", else the
    // first active one; nullptr when there is none (only the UI is drawn).
    static Camera* Main(const World& world);
};

}  // namespace platform
