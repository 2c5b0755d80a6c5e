#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace mission {

// Closes the mission's target panel when its play button is pressed. The panel does not stop
// game time: the mission timer already runs while it is shown.
class LevelTargetHandler final : public platform::Component {
public:
    platform::Ref<platform::GameObject> PlayerTargetWidgit;  // the panel showing the target
    platform::Ref<platform::Button> playButton;              // the button on that panel

    // Hides PlayerTargetWidgit.
    void PlayButtonClicked();

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Subscription playClick_;  // playButton's binding while the handler is active
};

}  // namespace mission
