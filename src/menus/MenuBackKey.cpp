/*
 * Turns a press of the "Pause" button into one call on the first open layer. BuildMenuBackKey
 * fills an ordered list of predicate and action pairs; Update polls the button and Back walks the
 * list until a predicate answers true. The lambdas capture nothing and look their screen up
 * through its Instance at every call, so a screen that does not exist reads as closed. The actions
 * use that Instance without a check, which relies on Back having just run the matching predicate.
 */
#include "menus/MenuBackKey.h"

#include "campaign/LoadingWidget.h"
#include "menus/HomeWidget.h"
#include "menus/InfoPanelWidget.h"
#include "menus/MapWidget.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "player/SettingsWidget.h"
#include "player/TouchLayoutEditor.h"

namespace menus {
namespace {

bool Shown(const platform::Ref<platform::GameObject>& root) {
    const platform::GameObject* object = root.Get();
    return object && object->ActiveInHierarchy();
}

// Presses the button when it can be pressed; returns whether it could.
bool Press(const platform::Ref<platform::Button>& button) {
    platform::Button* b = button.Get();
    return b && b->CanBeClicked() && b->Click();
}

}  // namespace

bool MenuBackKey::Back() {
    for (const Layer& layer : layers)
        if (layer.isOpen && layer.isOpen()) {
            // A layer with an empty action still ends the search, so the loading overlay swallows
            // the press instead of letting a screen beneath it react.
            if (layer.back) layer.back();
            return true;
        }
    return false;
}

void MenuBackKey::Update() {
    if (platform::Input::GetButtonDown("Pause")) Back();
}

MenuBackKey* BuildMenuBackKey() {
    using Layer = MenuBackKey::Layer;
    std::vector<Layer> layers;
    // While a scene change is under way there is nothing to go back from.
    layers.push_back({[] {
                          const campaign::LoadingWidget* overlay =
                              campaign::LoadingWidget::Instance.Get();
                          return overlay && Shown(overlay->overlayRoot);
                      },
                      {}});
    layers.push_back({[] {
                          const InfoPanelWidget* popup = InfoPanelWidget::Instance.Get();
                          return popup && Shown(popup->popupRoot);
                      },
                      [] {
                          InfoPanelWidget* popup = InfoPanelWidget::Instance.Get();
                          // Yes is tried only when no could not be pressed, and Hide runs only
                          // when both failed, so one press has one effect.
                          if (!Press(popup->NoButton) && !Press(popup->YesButton)) popup->Hide();
                      }});
    layers.push_back({[] {
                          const player::TouchLayoutEditor* editor =
                              player::TouchLayoutEditor::Instance.Get();
                          return editor && editor->IsShown();
                      },
                      [] { player::TouchLayoutEditor::Instance->Hide(); }});
    layers.push_back({[] {
                          const player::SettingsWidget* settings =
                              player::SettingsWidget::Instance.Get();
                          return settings && settings->IsShown();
                      },
                      [] { player::SettingsWidget::Instance->BackButtonClicked(); }});
    // The exit popup lies inside the home root, so its layer has to precede the home layer;
    // otherwise a press would ask to exit again instead of answering no.
    layers.push_back({[] {
                          const HomeWidget* home = HomeWidget::Instance.Get();
                          return home && Shown(home->ExitPopup);
                      },
                      [] { HomeWidget::Instance->ExitNoButtonClicked(); }});
    layers.push_back({[] {
                          const MapWidget* map = MapWidget::Instance.Get();
                          return map && Shown(map->rootObject);
                      },
                      [] { MapWidget::Instance->BackButtonClicked(); }});
    layers.push_back({[] {
                          const HomeWidget* home = HomeWidget::Instance.Get();
                          return home && Shown(home->rootObject);
                      },
                      [] { HomeWidget::Instance->ExitButtonClicked(); }});
    platform::GameObject* object = platform::CreateObject("MenuBackKey");
    // The initialiser moves the local list out through a reference, so it has to run before this
    // function returns.
    return object->AddComponent<MenuBackKey>(
        [&layers](MenuBackKey& key) { key.layers = std::move(layers); });
}

}  // namespace menus
