#include "platform/render/Camera.h"

#include <vector>

#include "platform/core/World.h"

namespace platform {

Camera* Camera::Main(const World& world) {
    // Reused between frames so that finding the camera allocates nothing once warm.
    thread_local std::vector<Camera*> cameras;
    cameras.clear();
    world.FindComponents<Camera>(cameras);
    std::erase_if(cameras, [](const Camera* camera) { return camera->targetTexture != nullptr; });
    for (Camera* camera : cameras)
        if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace platform
