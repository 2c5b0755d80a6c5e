#include "content/CampaignSceneObjects.h"

#include <string>

#include "ads/Splash.h"
#include "campaign/GameManager.h"
#include "campaign/LoadingWidget.h"
#include "content/BuiltInCampaign.h"
#include "content/Scenes.h"
#include "menus/InfoPanelWidget.h"
#include "menus/TopBarWidget.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using platform::GameObject;
using platform::Vector2;

// Draw order of the shared canvases: the popup over the top bar, the overlay over everything.
constexpr int kTopBarOrder = 10;
constexpr int kPopupOrder = 20;
constexpr int kOverlayOrder = 30;

GameObject* CanvasRoot(std::string name, int sortingOrder) {
    GameObject* root = platform::CreateObject(std::move(name));
    root->AddComponent<platform::Canvas>(
        [sortingOrder](platform::Canvas& c) { c.sortingOrder = sortingOrder; });
    root->AddComponent<platform::RectPlacement>();
    return root;
}

// A widget object under parent, placed by anchors (fractions of the parent) and a size.
GameObject* Widget(std::string name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                   Vector2 sizeDelta = {0, 0}, Vector2 position = {0, 0}) {
    GameObject* object = platform::CreateObject(std::move(name), parent);
    object->AddComponent<platform::RectPlacement>([&](platform::RectPlacement& r) {
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.sizeDelta = sizeDelta;
        r.anchoredPosition = position;
    });
    return object;
}

platform::Text* Label(GameObject* object, std::string text, int fontSize) {
    return object->AddComponent<platform::Text>([&](platform::Text& t) {
        t.text = std::move(text);
        t.fontSize = fontSize;
        t.color = platform::Color::White();
        t.alignment = platform::TextAlignment::MiddleCenter;
    });
}

platform::Image* Panel(GameObject* object, platform::Color color) {
    return object->AddComponent<platform::Image>([color](platform::Image& i) { i.color = color; });
}

// A button with its label as a child object.
platform::Button* LabelledButton(std::string name, std::string labelName, std::string label,
                                 GameObject* parent, Vector2 anchor, Vector2 position,
                                 platform::Text** labelText) {
    GameObject* object = Widget(std::move(name), parent, anchor, anchor, {320, 110}, position);
    Panel(object, platform::Color::Gray());
    platform::Button* button = object->AddComponent<platform::Button>();
    GameObject* labelObject = Widget(std::move(labelName), object, {0, 0}, {1, 1});
    *labelText = Label(labelObject, std::move(label), 40);
    return button;
}

// The loading overlay: a full-screen panel, hidden until a transition shows it.
void BuildLoadingWidget() {
    GameObject* root = CanvasRoot("LoadingWidget", kOverlayOrder);
    GameObject* overlay = Widget("overlayRoot", root, {0, 0}, {1, 1});
    Panel(overlay, platform::Color::Black());
    Label(Widget("LoadingText", overlay, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 120}), "Loading...", 64);
    overlay->SetActive(false);
    root->AddComponent<campaign::LoadingWidget>(
        [overlay](campaign::LoadingWidget& w) { w.overlayRoot = overlay; });
}

void BuildTopBarWidget() {
    GameObject* root = CanvasRoot("TopBarWidget", kTopBarOrder);
    GameObject* bar = Widget("topBarWidget", root, {0, 1}, {1, 1}, {0, 120}, {0, -60});
    Panel(bar, platform::Color(0.1f, 0.1f, 0.1f, 0.85f));
    GameObject* coinsObject = Widget("coinsText", bar, {1, 0.5f}, {1, 0.5f}, {360, 100}, {-220, 0});
    platform::Text* coins = Label(coinsObject, "0", 48);
    root->AddComponent<menus::TopBarWidget>([bar, coins](menus::TopBarWidget& w) {
        w.topBarWidget = bar;
        w.coinsText = coins;
    });
}

void BuildInfoPanelWidget() {
    GameObject* root = CanvasRoot("InfoPanelWidget", kPopupOrder);
    GameObject* popup = Widget("popupRoot", root, {0, 0}, {1, 1});
    Panel(popup, platform::Color(0, 0, 0, 0.6f));
    GameObject* box = Widget("PopupBox", popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 560});
    Panel(box, platform::Color(0.15f, 0.15f, 0.2f, 1));
    platform::Text* title = Label(Widget("titleText", box, {0, 0.5f}, {1, 1}, {-80, 0}), "", 44);
    platform::Text* yesText = nullptr;
    platform::Text* noText = nullptr;
    platform::Button* yes = LabelledButton("YesButton", "YesButtonText", "Yes", box, {0.5f, 0.25f},
                                           {-220, 0}, &yesText);
    platform::Button* no =
        LabelledButton("NoButton", "NoButtonText", "No", box, {0.5f, 0.25f}, {220, 0}, &noText);
    popup->SetActive(false);
    root->AddComponent<menus::InfoPanelWidget>([=](menus::InfoPanelWidget& w) {
        w.popupRoot = popup;
        w.titleText = title;
        w.YesButtonText = yesText;
        w.NoButtonText = noText;
        w.YesButton = yes;
        w.NoButton = no;
    });
}

}  // namespace

void BuildMenuSceneCampaignObjects() {
    platform::CreateObject("GameManager")
        ->AddComponent<campaign::GameManager>([](campaign::GameManager& manager) {
            FillBuiltInCampaign(manager);
            manager.type = "";
        });
    BuildTopBarWidget();
    BuildInfoPanelWidget();
    BuildLoadingWidget();
}

void BuildStartupSceneObjects() {
    GameObject* splash = CanvasRoot("Splash", 0);
    Panel(splash, platform::Color::Black());
    Label(Widget("SplashTitle", splash, {0.5f, 0.5f}, {0.5f, 0.5f}, {1200, 200}), "VEXMOOR", 96);
    splash->AddComponent<ads::Splash>();
}

void BuildMissionSceneBasics() {
    GameObject* ground = platform::CreateObject("Ground");
    ground->transform().SetLocalScale({200, 1, 200});

    GameObject* hud = CanvasRoot("MissionBasics", 1);
    platform::Text* backLabel = nullptr;
    platform::Button* back = LabelledButton("BackToMenuButton", "BackToMenuButtonText", "Menu", hud,
                                            {1, 1}, {-200, -80}, &backLabel);
    // Leaving a mission: the game runs again, the overlay covers the switch to the menus.
    back->AddLayoutListener([] {
        platform::Time::SetScale(1);
        if (campaign::LoadingWidget* overlay = campaign::LoadingWidget::Instance.Get())
            overlay->Show();
        platform::SceneManager::LoadScene(kMenuScene);
    });
    BuildLoadingWidget();
}

}  // namespace content
