/*
 * Fills one level button and turns its click into a call that carries the level's index, so the
 * cell can tell its buttons apart.
 */
#include "menus/MapLevelComponent.h"

#include <utility>

#include "platform/core/Format.h"

namespace menus {
namespace {

void ShowIf(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

void MapLevelComponent::UpdateMapLevel(std::function<void(int)> levelButtonClickHandler,
                                       bool isCompleted, bool isCurrentLevel, bool isUnlocked,
                                       int episode, int levelNo) {
    LevelNo = levelNo;
    if (platform::Button* button = mapLevelButton.Get()) button->interactable = isUnlocked;
    click_ = platform::BindClick(mapLevelButton,
                                 [handler = std::move(levelButtonClickHandler), levelNo] {
                                     // Calling an empty std::function throws, so a button given no
                                     // handler ignores its click.
                                     if (handler) handler(levelNo);
                                 });
    ShowIf(completedMarker, isCompleted);
    ShowIf(currentMarker, isCurrentLevel);
    ShowIf(lockedMarker, !isUnlocked);
    // Both numbers are shown from 1: episode 1 and levelNo 4 give "2-5".
    if (platform::Text* text = LevelText.Get())
        text->SetText(platform::Format::Int(episode + 1) + "-" +
                      platform::Format::Int(levelNo + 1));
}

}  // namespace menus
