#include "mission/LevelTargetHandler.h"

namespace mission {

void LevelTargetHandler::OnEnable() {
    if (platform::Button* button = playButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { PlayButtonClicked(); });
    }
}

void LevelTargetHandler::OnDisable() {
    if (platform::Button* button = playButton.Get()) button->onClick.RemoveAllListeners();
}

void LevelTargetHandler::PlayButtonClicked() {
    if (platform::GameObject* panel = PlayerTargetWidgit.Get()) panel->SetActive(false);
}

}  // namespace mission
