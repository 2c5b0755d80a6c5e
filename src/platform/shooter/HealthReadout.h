#pragma once

namespace platform {

// A display of the player's hit points (a HUD label). The player controller writes its hit
// points, rounded to a whole number, into each readout wired in its healthLabels after every
// damage and heal; how and when the readout shows the value is its own business.
class HealthReadout {
public:
    virtual ~HealthReadout() = default;
    virtual void SetHealthValue(float roundedHitPoints) = 0;
};

}  // namespace platform
