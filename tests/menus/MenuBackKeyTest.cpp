/*
 * Sends back presses to a menu scene that also holds a message popup, the settings screen and the
 * back key handler, and checks which screen reacts to each. Presses are handled from the top down:
 * an open popup or screen takes the press, and only a bare home screen lets it reach the exit
 * popup.
 */
#include "menus/MenuBackKey.h"

#include <gtest/gtest.h>

#include "menus/InfoPanelWidget.h"
#include "menus/MenuTestSupport.h"
#include "platform/input/Input.h"
#include "player/PlayerScreens.h"
#include "player/SettingsWidget.h"

// Escape (the "Pause" button) in the menus goes back one screen at a time, and over the bare
// home screen asks whether to quit.
namespace menustest {
namespace {

// The message popup with its two buttons.
void BuildMessagePopup() {
    // Title and label texts are left unset, since these tests look only at which action runs.
    platform::GameObject* canvas = platform::CreateObject("InfoPanelWidget");
    platform::GameObject* root = platform::CreateObject("popupRoot", canvas);
    auto button = [root](const char* name) {
        return platform::CreateObject(name, root)->AddComponent<platform::Button>();
    };
    platform::Button* yes = button("YesButton");
    platform::Button* no = button("NoButton");
    root->SetActive(false);
    canvas->AddComponent<menus::InfoPanelWidget>([=](menus::InfoPanelWidget& w) {
        w.popupRoot = root;
        w.YesButton = yes;
        w.NoButton = no;
    });
}

class MenuBackKeyTest : public ::testing::Test, public MenuTest {
protected:
    void SetUp() override {
        // The extras run while the menu scene is built, so they have to be queued before OpenMenu.
        // The handler is made last, after the screens it deals with.
        menuExtras.push_back([] {
            BuildMessagePopup();
            player::BuildSettingsScreen();
            menus::BuildMenuBackKey();
        });
        OpenMenu();
    }
    void PressBack() {
        // Two frames follow the press, so its effect is in place before a test looks.
        platform::Input::Press("Pause");
        Step(2);
    }
};

TEST_F(MenuBackKeyTest, EachPressClosesTheTopmostScreenThenOpensAndClosesTheExitPopup) {
    ASSERT_TRUE(Click("HomeWidget/CompaignButton"));
    PressBack();
    EXPECT_FALSE(Active("MapWidget"));
    EXPECT_TRUE(Active("HomeWidget"));
    player::SettingsWidget::Instance->Show();
    PressBack();
    EXPECT_FALSE(player::SettingsWidget::Instance->IsShown());
    EXPECT_TRUE(Active("HomeWidget"));
    PressBack();
    EXPECT_TRUE(Active("HomeWidget/ExitPopup"));
    PressBack();
    EXPECT_FALSE(Active("HomeWidget/ExitPopup"));
    // Closing the exit popup with the key must not count as agreeing to quit.
    EXPECT_FALSE(world().QuitRequested());
}

TEST_F(MenuBackKeyTest, TheMessagePopupGoesFirstThroughItsNoButtonElseItsOnlyOne) {
    int yes = 0, no = 0;
    menus::InfoPanelWidget& popup = *menus::InfoPanelWidget::Instance;
    popup.Show(
        "Sure?", "YES", [&] { ++yes; }, "NO",
        [&] {
            ++no;
            // The popup's buttons do not close it, so the action does; otherwise the popup would
            // still be open for the next Show.
            popup.Hide();
        });
    PressBack();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    // One press does one thing: the popup takes it and the exit question stays closed.
    EXPECT_FALSE(Active("HomeWidget/ExitPopup"));
    popup.Show("Not enough coins", "OK",
               [&] {
                   ++yes;
                   popup.Hide();
               },
               "", {});
    // Only the Yes button has an action now, so the key falls back to it and yes goes from 0 to 1.
    PressBack();
    EXPECT_EQ(yes, 1);
}

TEST_F(MenuBackKeyTest, NothingHappensWhileTheLoadingOverlayIsUp) {
    // Over a bare home screen this press would open the exit popup; the overlay has to swallow it.
    campaign::LoadingWidget::Instance->Show();
    PressBack();
    EXPECT_FALSE(Active("HomeWidget/ExitPopup"));
}

}  // namespace
}  // namespace menustest
