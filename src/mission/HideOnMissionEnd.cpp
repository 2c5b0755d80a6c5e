/*
 * Polls the mission's tracker while the target is still active and deactivates it once the end is
 * decided; nothing here activates it again.
 */
#include "mission/HideOnMissionEnd.h"

#include "mission/TargetHandler.h"

namespace mission {

bool HideOnMissionEnd::MissionEnded() {
    const TargetHandler* tracker = TargetHandler::Instance.Get();
    return tracker && tracker->MissionEnded();
}

void HideOnMissionEnd::Update() {
    platform::GameObject* object = target.Get();
    if (object && object->ActiveSelf() && MissionEnded()) object->SetActive(false);
}

}  // namespace mission
