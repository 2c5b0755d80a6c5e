#pragma once

#include "platform/core/Component.h"

namespace platform {

// Marks a widget that fingers press but the mouse passes through (an on-screen stick's or look
// pad's area over the game view): a mouse press there goes to what lies beneath, the game view
// included, so a mouse plays as it did while the touch areas lie over it.
class TouchOnlyArea final : public Component {};

}  // namespace platform
