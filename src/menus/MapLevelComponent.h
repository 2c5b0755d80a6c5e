#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace menus {

// One level button of an episode's row on the campaign map, made from the cell's level
// button template. It shows whether the level is completed, current or locked, and hands its
// index to the cell's click handler. Owned by its cell.
class MapLevelComponent final : public platform::Component {
public:
    platform::Ref<platform::Button> mapLevelButton;
    platform::Ref<platform::GameObject> completedMarker;
    platform::Ref<platform::GameObject> currentMarker;
    platform::Ref<platform::GameObject> lockedMarker;
    platform::Ref<platform::Text> LevelText;  // "{episode + 1}-{level + 1}"
    int LevelNo = 0;                          // the level's index within its episode

    // Fills the button: episode is the episode's Id, LevelNo the level's index. The button is
    // clickable only when the level is unlocked; a click calls levelButtonClickHandler(LevelNo).
    void UpdateMapLevel(std::function<void(int)> levelButtonClickHandler, bool isCompleted,
                        bool isCurrentLevel, bool isUnlocked, int episode, int LevelNo);

private:
    platform::Subscription click_;  // mapLevelButton's binding
};

}  // namespace menus
