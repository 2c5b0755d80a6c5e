#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/shooter/MouseLook.h"

namespace player {

// Gives the player's mouse-look the stored sensitivity: 4 x "Sensitivity" when the look
// starts and each time the settings screen or the pause popup announces a new value, while
// this is active. The touch look turns through the same look axes, so it follows too. On the
// look pivot, beside the MouseLook.
class LookSensitivity final : public platform::Component {
public:
    // Found on the same object when not set.
    platform::Ref<platform::MouseLook> look;

    // Reads the stored value into the look.
    void Read();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    platform::Subscription settingsChanged_;
    platform::Subscription pauseChanged_;
};

}  // namespace player
