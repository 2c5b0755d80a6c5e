/*
 * Waits in a sequence started on creation, then requests the menu scene, so frames keep running
 * during the delay.
 */
#include "ads/Splash.h"

#include "platform/core/Time.h"

namespace ads {

void Splash::Awake() {
    StartSequence("MoveToMenu", MoveToMenuLater());
}

platform::Sequence Splash::MoveToMenuLater() {
    co_await platform::Wait::Seconds(kDelaySeconds);
    MoveToMenu();
}

void Splash::MoveToMenu() {
    platform::SceneManager::LoadSceneAsync("Menu");
}

}  // namespace ads
