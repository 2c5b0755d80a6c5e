/*
 * Shows or hides the bar's root and writes the stored coin balance into its text, skipping a
 * widget that is missing.
 */
#include "menus/TopBarWidget.h"

#include "campaign/PrefKeys.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"

namespace menus {

void TopBarWidget::Awake() {
    // Only the bar that keeps its place sets the base pointer, so a later duplicate cannot
    // redirect campaign::TopBar's callers.
    if (Instance.KeepFirstPersistent(*this)) campaign::TopBar::Instance = this;
}

void TopBarWidget::OnEnable() {
    Refresh();
}

void TopBarWidget::Show() {
    if (platform::GameObject* root = topBarWidget.Get()) root->SetActive(true);
}

void TopBarWidget::Hide() {
    if (platform::GameObject* root = topBarWidget.Get()) root->SetActive(false);
}

void TopBarWidget::Refresh() {
    if (platform::Text* text = coinsText.Get())
        text->SetText(std::to_string(platform::Prefs::GetInt(campaign::PrefKeys::kCoins,
                                                             campaign::PrefKeys::kCoinsDefault)));
}

}  // namespace menus
