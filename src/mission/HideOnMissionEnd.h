#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mission {

// Hides an object of the HUD once the mission's end is decided: from the deciding kill, the
// time-out or the player's death on, the result screen offers the way out. The Menu button that
// leaves the mission goes (leaving before the won raise would lose the win: the kill's 2-second
// wait dies with the scene), and so do the touch controls. Checked every frame against the
// mission's tracker.
class HideOnMissionEnd final : public platform::Component {
public:
    platform::Ref<platform::GameObject> target;  // set by the scene

    void Update() override;

    // Whether the current mission's end has been decided (false without a tracker).
    static bool MissionEnded();
};

}  // namespace mission
