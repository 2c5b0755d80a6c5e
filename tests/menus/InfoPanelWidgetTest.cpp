/*
 * Drives a popup that has a title and two buttons through Show, Hide and button clicks, and reads
 * back what is visible, what the labels say and which actions ran. Each test builds its own popup,
 * and the actions it passes to Show append a word to a shared list, so one comparison checks which
 * actions ran, how often and in what order. Later tests cover an action that calls back into the
 * popup while it runs, and clicks made after the popup component is gone.
 */
#include "menus/InfoPanelWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/CampaignTestSupport.h"
#include "platform/core/GameObject.h"

namespace menus {
namespace {

using platform::GameObject;

class InfoPanelWidgetTest : public testing::Test, public testsupport::TestWorld {
protected:
    // Builds the whole object tree first and adds the component last, so its initializer can hand
    // over finished references. The component sits on the outer object, which stays active while
    // popupRoot is switched on and off.
    static InfoPanelWidget* BuildPopup() {
        GameObject* root = platform::CreateObject("InfoPanelWidget");
        GameObject* popup = platform::CreateObject("popupRoot", root);
        auto text = [](const char* name, GameObject* parent) {
            return platform::CreateObject(name, parent)->AddComponent<platform::Text>();
        };
        platform::Text* title = text("titleText", popup);
        platform::Button* yes =
            platform::CreateObject("YesButton", popup)->AddComponent<platform::Button>();
        platform::Button* no =
            platform::CreateObject("NoButton", popup)->AddComponent<platform::Button>();
        platform::Text* yesText = text("YesButtonText", &yes->gameObject());
        platform::Text* noText = text("NoButtonText", &no->gameObject());
        // Known labels from before any Show let a test tell an untouched label from a rewritten
        // one.
        yesText->text = "Yes";
        noText->text = "No";
        popup->SetActive(false);
        return root->AddComponent<InfoPanelWidget>([=](InfoPanelWidget& w) {
            w.popupRoot = popup;
            w.titleText = title;
            w.YesButton = yes;
            w.NoButton = no;
            w.YesButtonText = yesText;
            w.NoButtonText = noText;
        });
    }
    // Looks at the whole parent chain, so a button under a hidden popupRoot counts as not shown
    // whatever its own flag says.
    static bool Shown(const platform::Ref<platform::Button>& button) {
        return button->gameObject().ActiveInHierarchy();
    }

    std::vector<std::string> calls;
};

TEST_F(InfoPanelWidgetTest, ShowsOnlyTheButtonsThatHaveAnActionAndReplacesEarlierActions) {
    InfoPanelWidget* popup = BuildPopup();
    // The second button gets a label but no action; the action alone decides whether it appears,
    // so "Close" is never written.
    popup->Show(
        "Not enough coins", "Get coins", [this] { calls.push_back("get"); }, "Close", nullptr);
    EXPECT_TRUE(popup->popupRoot->ActiveSelf());
    EXPECT_EQ(popup->titleText->text, "Not enough coins");
    EXPECT_TRUE(Shown(popup->YesButton));
    EXPECT_EQ(popup->YesButtonText->text, "Get coins");
    EXPECT_FALSE(Shown(popup->NoButton));
    EXPECT_EQ(popup->NoButtonText->text, "No");  // a hidden button keeps its old label

    // Shown again while open: new title, labels and actions; the earlier action is gone.
    popup->Show(
        "Buy it?", "Buy", [this] { calls.push_back("buy"); }, "Cancel",
        [this] { calls.push_back("cancel"); });
    EXPECT_EQ(popup->titleText->text, "Buy it?");
    EXPECT_TRUE(Shown(popup->YesButton));
    EXPECT_TRUE(Shown(popup->NoButton));
    EXPECT_EQ(popup->YesButtonText->text, "Buy");
    EXPECT_EQ(popup->NoButtonText->text, "Cancel");
    EXPECT_TRUE(popup->YesButton->Click());
    EXPECT_TRUE(popup->NoButton->Click());
    // Had the second Show added listeners instead of replacing them, the list would begin with
    // "get".
    EXPECT_EQ(calls, (std::vector<std::string>{"buy", "cancel"}));
    // Its buttons do not close it by themselves.
    EXPECT_TRUE(popup->popupRoot->ActiveSelf());
}

TEST_F(InfoPanelWidgetTest, APopupWithoutActionsHasNoButtonsAndStaysUntilHidden) {
    InfoPanelWidget* popup = BuildPopup();
    // This first Show gives the Yes button a listener, so that the next one has something to
    // remove.
    popup->Show(
        "Please wait", "Yes", [this] { calls.push_back("yes"); }, "No", nullptr);
    popup->Show("Please wait", "", nullptr, "", nullptr);
    EXPECT_FALSE(Shown(popup->YesButton));
    EXPECT_FALSE(Shown(popup->NoButton));
    EXPECT_EQ(popup->YesButton->onClick.ListenerCount(), 0u);
    RunFor(1);
    EXPECT_TRUE(popup->popupRoot->ActiveSelf());
    popup->Hide();
    EXPECT_FALSE(popup->popupRoot->ActiveSelf());
}

TEST_F(InfoPanelWidgetTest, AnActionThatHidesThePopupOrShowsAnotherRunsOnce) {
    InfoPanelWidget* popup = BuildPopup();
    // The action calls Show from within its own click, which replaces the listener that is running
    // at that moment. One click must therefore run "next" once and must not go on to run the new
    // "ok" action.
    popup->Show(
        "First", "Next",
        [this, popup] {
            calls.push_back("next");
            popup->Show(
                "Second", "OK",
                [this, popup] {
                    calls.push_back("ok");
                    popup->Hide();
                },
                "", nullptr);
        },
        "", nullptr);
    popup->YesButton->Click();
    EXPECT_EQ(popup->titleText->text, "Second");
    popup->YesButton->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "ok"}));
    EXPECT_FALSE(popup->popupRoot->ActiveSelf());
}

TEST_F(InfoPanelWidgetTest, TheActionsGoWithThePopup) {
    InfoPanelWidget* popup = BuildPopup();
    popup->Show(
        "Quit?", "Yes", [this] { calls.push_back("yes"); }, "No",
        [this] { calls.push_back("no"); });
    // The references are copied out first because the popup's fields go away with the component.
    // Only the component is destroyed, so the buttons live on and still accept clicks.
    platform::Ref<platform::Button> yes = popup->YesButton;
    platform::Ref<platform::Button> no = popup->NoButton;
    world().Destroy(popup);
    // Destruction is finished by the frame, so the listeners are checked after it.
    Step();
    EXPECT_TRUE(yes->Click());
    EXPECT_TRUE(no->Click());
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace menus
