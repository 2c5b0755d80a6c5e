#pragma once

#include "platform/core/Component.h"
#include "platform/ui/WidgetEvent.h"

namespace mission {

// Relays four callbacks of its object to actions configured by the scene: becoming active,
// becoming inactive, and another collider entering or leaving its trigger volume. The actions
// are the scene's (layout) listeners of each list; the collider is not passed on.
class OnEvent final : public platform::Component {
public:
    platform::WidgetEvent<> onEnable;
    platform::WidgetEvent<> onDisable;
    platform::WidgetEvent<> onTriggerEnter;
    platform::WidgetEvent<> onTriggerExit;

    // Called by the physics when another collider enters or leaves this object's trigger
    // volume.
    void TriggerEntered();
    void TriggerExited();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mission
