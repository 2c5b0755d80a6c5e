#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mission {

// A decorative aircraft: flies forward with its propeller spinning and, where a keyboard
// exists, turns with the arrow keys and "a" / "d" while its wing flaps and tail rudder follow
// within about 35 to 40 degrees of rest. "s" switches the smoke trail. Without a keyboard it
// only flies straight ahead.
class EdgePlaneControl final : public platform::Component {
public:
    static constexpr float kPropellerDegreesPerSecond = 5000;
    static constexpr float kSpeed = 40;  // metres a second along the plane's own z axis
    static constexpr float kTurnDegreesPerSecond = 200;
    static constexpr float kFlapDegreesPerSecond = 100;

    bool propRunning = true;
    bool smokeIsOn = false;
    platform::Ref<platform::GameObject> propOff;  // the still propeller
    platform::Ref<platform::GameObject> propOn;   // the spinning propeller
    platform::Ref<platform::GameObject> smoke;    // the smoke trail
    platform::Ref<platform::GameObject> WingFR;
    platform::Ref<platform::GameObject> WingFL;
    platform::Ref<platform::GameObject> WingBR;
    platform::Ref<platform::GameObject> WingBL;
    platform::Ref<platform::GameObject> tail;   // the rudder
    platform::Ref<platform::GameObject> plane;  // the body that moves

    void Update() override;

private:
    void Fly(float dt);
    void Steer(float dt);
    void ToggleSmoke();
};

}  // namespace mission
