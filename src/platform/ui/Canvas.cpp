#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/math/Vector2.h"

namespace platform {

Vector2 Canvas::Size() const {
    const Vector2 reference = referenceResolution;
    const float width = static_cast<float>(Screen::WidthIn(gameObject().world()));
    const float height = static_cast<float>(Screen::HeightIn(gameObject().world()));
    if (!(reference.x > 0 && reference.y > 0)) return reference;
    if (!(width > 0 && height > 0)) return reference;
    // The reference area just fits: the side that limits it keeps its reference length.
    if (width * reference.y <= height * reference.x)
        return {reference.x, height * reference.x / width};
    return {width * reference.y / height, reference.y};
}

}  // namespace platform
