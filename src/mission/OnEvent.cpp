/*
 * Passes the enable, disable and trigger callbacks to the matching event lists; the trigger
 * overrides drop the collider and call public methods that can also be called without one.
 */
#include "mission/OnEvent.h"

namespace mission {

void OnEvent::OnEnable() {
    onEnable.Invoke();
}

void OnEvent::OnDisable() {
    onDisable.Invoke();
}

void OnEvent::TriggerEntered() {
    onTriggerEnter.Invoke();
}

void OnEvent::TriggerExited() {
    onTriggerExit.Invoke();
}

void OnEvent::OnTriggerEnter(platform::Collider&) {
    TriggerEntered();
}

void OnEvent::OnTriggerExit(platform::Collider&) {
    TriggerExited();
}

}  // namespace mission
