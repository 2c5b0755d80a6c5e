#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/shooter/HealthReadout.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"

namespace mission {

// A health label: formats healthGui into the text widget on its own object as
// "Health : {value}". The player controller writes its rounded hit points into healthGui;
// the label changes only when Update1 is called.
class HealthText final : public platform::Component, public platform::HealthReadout {
public:
    static constexpr float kNothingShown = -512;

    float healthGui = 0;                                   // the value to show
    float oldHealthGui = kNothingShown;                    // the value last shown
    platform::Color textColor = platform::Color::White();  // given to the label at start
    bool showNegativeHP = true;                            // else a negative value shows as 0
    platform::Ref<platform::Text> guiTextComponent;  // the text on this object, found at start

    // Refreshes the label from healthGui; does nothing when the value has not changed.
    void Update1();

    // From the player controller: the new value to show.
    void SetHealthValue(float roundedHitPoints) override { healthGui = roundedHitPoints; }

    void Start() override;
};

}  // namespace mission
