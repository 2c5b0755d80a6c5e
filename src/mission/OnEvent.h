#pragma once

#include "platform/core/Component.h"
#include "platform/physics/TriggerListener.h"
#include "platform/ui/WidgetEvent.h"

namespace mission {

// Relays four callbacks of its object to actions configured by the scene: becoming active,
// becoming inactive, and another collider entering or leaving its trigger volume. The actions
// are the scene's (layout) listeners of each list; the collider is not passed on.
class OnEvent final : public platform::Component, public platform::TriggerListener {
public:
    platform::WidgetEvent<> onEnable;
    platform::WidgetEvent<> onDisable;
    platform::WidgetEvent<> onTriggerEnter;
    platform::WidgetEvent<> onTriggerExit;

    void TriggerEntered();
    void TriggerExited();
    // The physics calls these when another collider enters or leaves a trigger volume of this
    // object (or when this object's collider enters or leaves one).
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mission
