#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/RawImage.h"

namespace player {

// Sizes an orthographic display camera (one that draws into a picture) to the screen's shape
// and the shape of the raw image that shows it, once, before its first frame: the camera's
// size is (screen width / screen height) x (the image rect's width / height). A screen or a
// rect without height (a minimised window) leaves the size as it is.
class CameraResolution final : public platform::Component {
public:
    platform::Ref<platform::RawImage> rink;
    platform::Ref<platform::Camera> camera;

    void Start() override;
};

}  // namespace player
