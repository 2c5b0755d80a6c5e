/*
 * Derives the camera's orthographic size from two aspect ratios in a single pass at Start, writing
 * nothing if a reference or the rect is missing.
 */
#include "player/CameraResolution.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectPlacement.h"

namespace player {

void CameraResolution::Start() {
    platform::Camera* display = camera.Get();
    const platform::RawImage* image = rink.Get();
    if (!display || !image) return;
    const platform::RectPlacement* rect = image->GetComponent<platform::RectPlacement>();
    if (!rect) return;
    const float screenWidth = static_cast<float>(platform::Screen::Width());
    const float screenHeight = static_cast<float>(platform::Screen::Height());
    const platform::Vector2 size = rect->Size();
    // Both heights are divisors below.
    if (screenHeight <= 0 || size.y <= 0) return;
    // A 1920 x 1080 screen with a 300 x 200 rect gives 1.778 x 1.5, about 2.67.
    display->orthographicSize = (screenWidth / screenHeight) * (size.x / size.y);
}

}  // namespace player
