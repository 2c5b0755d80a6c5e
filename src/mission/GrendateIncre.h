#pragma once

#include "platform/core/Component.h"

namespace mission {

// Kept for the scenes that carry it: it does nothing (its per-frame callback is empty).
class GrendateIncre final : public platform::Component {
public:
    void Update() override;
};

}  // namespace mission
