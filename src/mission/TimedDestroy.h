#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace mission {

// Destroys its own object a set time of game time after it starts (effects, spent shells).
// The wait stands still while the game is paused, and ends with the object if it is
// deactivated first.
class TimedDestroy final : public platform::Component {
public:
    float duration = 5;  // seconds of game time

    void Start() override;

private:
    platform::Sequence DestroyLater();
};

}  // namespace mission
