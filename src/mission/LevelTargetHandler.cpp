/*
 * Binds the play button on enable and releases the binding on disable, so a press hides the panel
 * only in between.
 */
#include "mission/LevelTargetHandler.h"

namespace mission {

void LevelTargetHandler::OnEnable() {
    playClick_ = platform::BindClick(playButton, [this] { PlayButtonClicked(); });
}

void LevelTargetHandler::OnDisable() {
    playClick_.Reset();
}

void LevelTargetHandler::PlayButtonClicked() {
    if (platform::GameObject* panel = PlayerTargetWidgit.Get()) panel->SetActive(false);
}

}  // namespace mission
