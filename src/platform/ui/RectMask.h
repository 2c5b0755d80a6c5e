#pragma once

#include "platform/core/Component.h"

namespace platform {

// Clips the widgets below its object to its object's rect: they are drawn only inside it and
// catch the pointer only there (a scroll view's viewport). The object itself is not clipped by
// its own mask.
class RectMask final : public Component {};

}  // namespace platform
