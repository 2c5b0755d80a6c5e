/*
 * Builds the object trees of the menu, start-up and mission scenes in code. Each widget builder
 * follows the same path: it makes a canvas root, hangs panels, labels and buttons under it, then
 * adds a component to the root and hands it pointers to those children in the AddComponent
 * callback. The parts that start hidden are children, while the root carrying the component stays
 * active. The menu and mission scenes both build the loading overlay, which the mission's menu
 * button looks up when it is pressed.
 */
#include "content/CampaignSceneObjects.h"

#include <string>

#include "ads/Splash.h"
#include "campaign/ButtonColors.h"
#include "campaign/CanvasOrder.h"
#include "campaign/GameManager.h"
#include "campaign/LoadingWidget.h"
#include "content/BuiltInCampaign.h"
#include "content/Scenes.h"
#include "menus/InfoPanelWidget.h"
#include "menus/TopBarWidget.h"
#include "mission/HideOnMissionEnd.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace content {
namespace {

using platform::GameObject;
using platform::Vector2;
using Factory = platform::WidgetFactory;

using campaign::CanvasOrder;

// A button with its label as a child object.
platform::Button* LabelledButton(std::string name, std::string labelName, std::string label,
                                 GameObject* parent, Vector2 anchor, Vector2 position,
                                 platform::Text** labelText) {
    // The size is fixed at 320 by 110, so callers have to space their buttons for it: the Yes and
    // No buttons share an anchor at x offsets -220 and 220, which leaves 440 - 320 = 120 between
    // them.
    return Factory::LabelledButton(
        Factory::At(std::move(name), parent, anchor, {320, 110}, position), campaign::kButtonColor,
        std::move(labelName), std::move(label), 40, labelText);
}

// The loading overlay: a full-screen panel, hidden until a transition shows it.
void BuildLoadingWidget() {
    GameObject* root = Factory::Canvas("LoadingWidget", CanvasOrder::kLoadingOverlay);
    GameObject* overlay = Factory::Widget("overlayRoot", root, {0, 0}, {1, 1});
    Factory::Panel(overlay, platform::Color::Black());
    Factory::Label(Factory::Widget("LoadingText", overlay, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 120}),
                   "Loading...", 64);
    // Only the child is switched off. The component goes on the root and keeps a pointer to the
    // overlay, so it can still turn it on.
    overlay->SetActive(false);
    root->AddComponent<campaign::LoadingWidget>(
        [overlay](campaign::LoadingWidget& w) { w.overlayRoot = overlay; });
}

void BuildTopBarWidget() {
    GameObject* root = Factory::Canvas("TopBarWidget", CanvasOrder::kTopBar);
    // The anchors stretch the bar over the full width at the top edge. It is 120 high and moved
    // down by half of that, 60, so its upper edge meets the edge of the screen.
    GameObject* bar = Factory::Widget("topBarWidget", root, {0, 1}, {1, 1}, {0, 120}, {0, -60});
    Factory::Panel(bar, platform::Color(0.1f, 0.1f, 0.1f, 0.85f));
    GameObject* coinsObject =
        Factory::Widget("coinsText", bar, {1, 0.5f}, {1, 0.5f}, {360, 100}, {-220, 0});
    platform::Text* coins = Factory::Label(coinsObject, "0", 48);
    platform::Image* coinIcon =
        Factory::Panel(Factory::Widget("coinsIcon", bar, {1, 0.5f}, {1, 0.5f}, {60, 60}, {-330, 0}),
                       platform::Color::White());
    // The icon gets a picture either way: the one already known under this name, or a 128 by 128
    // one registered under it.
    coinIcon->picture = platform::Pictures::Contains("Icons/Coin")
                            ? platform::Pictures::Load("Icons/Coin")
                            : platform::Pictures::Register("Icons/Coin", 128, 128);
    coinIcon->preserveAspect = true;
    root->AddComponent<menus::TopBarWidget>([bar, coins](menus::TopBarWidget& w) {
        w.topBarWidget = bar;
        w.coinsText = coins;
    });
}

void BuildInfoPanelWidget() {
    GameObject* root = Factory::Canvas("InfoPanelWidget", CanvasOrder::kPopup);
    // The dimming panel fills the screen and is the parent of the box, so switching this one
    // object off hides the title and both buttons as well.
    GameObject* popup = Factory::Widget("popupRoot", root, {0, 0}, {1, 1});
    Factory::Panel(popup, platform::Color(0, 0, 0, 0.6f));
    GameObject* box = Factory::Widget("PopupBox", popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 560});
    Factory::Panel(box, platform::Color(0.15f, 0.15f, 0.2f, 1));
    // The title takes the upper half of the box, 80 narrower than it, and starts empty. The
    // buttons sit at a quarter of the box's height, below it.
    platform::Text* title =
        Factory::Label(Factory::Widget("titleText", box, {0, 0.5f}, {1, 1}, {-80, 0}), "", 44);
    // LabelledButton fills these through its last argument. Both calls must come before the
    // component's callback is made, because that lambda copies the pointers and would otherwise
    // keep the nulls.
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
            // This belongs inside the callback, since FillBuiltInCampaign needs a manager whose
            // creation is not finished; calling it after AddComponent has returned would be too
            // late.
            FillBuiltInCampaign(manager);
            manager.type = "";
        });
    BuildTopBarWidget();
    BuildInfoPanelWidget();
    BuildLoadingWidget();
}

void BuildStartupSceneObjects() {
    GameObject* splash = Factory::Canvas("Splash", CanvasOrder::kSplash);
    Factory::Panel(splash, platform::Color::Black());
    Factory::Label(Factory::Widget("SplashTitle", splash, {0.5f, 0.5f}, {0.5f, 0.5f}, {1200, 200}),
                   "VEXMOOR", 96);
    splash->AddComponent<ads::Splash>();
}

void BuildMissionSceneBasics() {
    GameObject* ground = platform::CreateObject("Ground");
    ground->transform().SetLocalScale({200, 1, 200});
    ground->AddComponent<platform::MeshRenderer>([](platform::MeshRenderer& mesh) {
        mesh.shape = platform::PrimitiveShape::Plane;
        mesh.color = platform::Color(0.42f, 0.5f, 0.34f);
        mesh.pattern = platform::SurfacePattern::Terrain;
    });
    // A slab a metre thick under the plane, its top at y = 0, that the ground's scale sizes.
    ground->AddComponent<platform::BoxCollider>([](platform::BoxCollider& box) {
        box.center = {0, -0.5f, 0};
    });

    // The menu button on this canvas is 110 high and centred 190 below the top edge, so it covers
    // 135 to 245 and stays 15 clear of a bar 120 high.
    GameObject* hud = Factory::Canvas("MissionBasics", CanvasOrder::kMissionHud);
    platform::Text* backLabel = nullptr;
    // In the HUD's row, clear of the coin bar across the top (see MissionHud.cpp).
    platform::Button* back = LabelledButton("BackToMenuButton", "BackToMenuButtonText", "Menu", hud,
                                            {1, 1}, {-200, -190}, &backLabel);
    // Leaving a mission: the game runs again, the overlay covers the switch to the menus. Once
    // the mission's end is decided the button is hidden and a press is refused: the result
    // screen is the way out, and leaving during the win's wait would lose the win.
    hud->AddComponent<mission::HideOnMissionEnd>(
        [button = &back->gameObject()](mission::HideOnMissionEnd& h) { h.target = button; });
    back->AddLayoutListener([] {
        if (mission::HideOnMissionEnd::MissionEnded()) return;
        platform::Time::SetScale(1);
        // The overlay is looked up at the press and not captured, because it is built only after
        // this listener is attached. If there is none, the scene still changes.
        if (campaign::LoadingWidget* overlay = campaign::LoadingWidget::Instance.Get())
            overlay->Show();
        platform::SceneManager::LoadScene(kMenuScene);
    });
    BuildLoadingWidget();
}

}  // namespace content
