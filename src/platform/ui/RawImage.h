#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectPlacement.h"

namespace platform {

// A texture drawn in its widget's rect without any picture slicing; uvRect picks the part of
// the texture shown (in texture fractions), so it can scroll or zoom.
class RawImage final : public Component {
public:
    std::shared_ptr<const Picture> texture;
    Color color = Color::White();
    UiRect uvRect{0, 0, 1, 1};
};

}  // namespace platform
