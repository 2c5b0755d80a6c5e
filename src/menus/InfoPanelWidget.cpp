#include "menus/InfoPanelWidget.h"

#include "platform/core/World.h"

namespace menus {
namespace {

// Binds one of the popup's buttons: with an action it is labelled and shown, without one it is
// hidden and keeps its old label.
platform::Subscription BindButton(platform::Button* button, platform::Text* label, std::string name,
                                  std::function<void()> action) {
    if (!button) return {};
    if (!action) {
        button->gameObject().SetActive(false);
        return {};
    }
    if (label) label->SetText(std::move(name));
    button->gameObject().SetActive(true);
    return button->onClick.AddListener(std::move(action));
}

}  // namespace

void InfoPanelWidget::Awake() {
    Instance.KeepFirstPersistent(*this);
}

void InfoPanelWidget::Show(std::string Title, std::string yesButtonName,
                           std::function<void()> success, std::string noButtonName,
                           std::function<void()> failure) {
    if (platform::Text* title = titleText.Get()) title->SetText(std::move(Title));
    // Both lists are cleared before either is filled, so no earlier action survives.
    if (platform::Button* yes = YesButton.Get()) yes->onClick.RemoveAllListeners();
    if (platform::Button* no = NoButton.Get()) no->onClick.RemoveAllListeners();
    yesClick_ = BindButton(YesButton.Get(), YesButtonText.Get(), std::move(yesButtonName),
                           std::move(success));
    noClick_ =
        BindButton(NoButton.Get(), NoButtonText.Get(), std::move(noButtonName), std::move(failure));
    if (platform::GameObject* root = popupRoot.Get()) root->SetActive(true);
}

void InfoPanelWidget::Hide() {
    if (platform::GameObject* root = popupRoot.Get()) root->SetActive(false);
}

}  // namespace menus
