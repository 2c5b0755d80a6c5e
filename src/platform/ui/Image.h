#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Picture.h"

namespace platform {

// A picture drawn in its widget's rect, tinted by color. A filled image shows only the part
// given by its fill amount (health bars, cool-down dials).
class Image final : public Component {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<const Picture> picture;
    Color color = Color::White();
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    bool preserveAspect = false;
    // The picture keeps its shape and covers the whole rect, cut off at the sides or at the top
    // and bottom (a background on a screen of any shape).
    bool cropToFill = false;

    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a NaN reads as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace platform
