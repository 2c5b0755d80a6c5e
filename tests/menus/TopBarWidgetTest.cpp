/*
 * Checks when the coin text follows the stored balance and which object Hide and Show switch. Each
 * test builds a bar in the fixture's own world, writes the coin preference directly and reads the
 * text back, so a label that lags behind the preference is visible.
 */
#include "menus/TopBarWidget.h"

#include <gtest/gtest.h>

#include "campaign/CampaignTestSupport.h"
#include "campaign/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"

namespace menus {
namespace {

using platform::GameObject;

class TopBarWidgetTest : public testing::Test, public testsupport::TestWorld {
protected:
    // The bar as a scene holds it: the component on "TopBarWidget", the bar and its coin text
    // below it.
    static TopBarWidget* BuildTopBar() {
        GameObject* root = platform::CreateObject("TopBarWidget");
        GameObject* bar = platform::CreateObject("topBarWidget", root);
        platform::Text* coins =
            platform::CreateObject("coinsText", bar)->AddComponent<platform::Text>();
        // The fields are set in this callback because the first test expects "0" as soon as
        // BuildTopBar returns, with no frame stepped.
        return root->AddComponent<TopBarWidget>([=](TopBarWidget& t) {
            t.topBarWidget = bar;
            t.coinsText = coins;
        });
    }
    static std::string Coins(TopBarWidget& t) { return t.coinsText->text; }
};

TEST_F(TopBarWidgetTest, ShowsTheCoinBalanceWhenActiveAndOnRefresh) {
    TopBarWidget* bar = BuildTopBar();
    EXPECT_EQ(Coins(*bar), "0");  // a fresh install
    platform::Prefs::SetInt(campaign::PrefKeys::kCoins, 1250);
    EXPECT_EQ(Coins(*bar), "0");
    bar->Refresh();
    EXPECT_EQ(Coins(*bar), "1250");
    platform::Prefs::SetInt(campaign::PrefKeys::kCoins, -40);
    // Switching the object off and on takes the place of Refresh here, and a negative balance
    // keeps its sign.
    bar->gameObject().SetActive(false);
    bar->gameObject().SetActive(true);
    EXPECT_EQ(Coins(*bar), "-40");
}

TEST_F(TopBarWidgetTest, HideAndShowSwitchTheBarOnly) {
    TopBarWidget* bar = BuildTopBar();
    bar->Hide();
    EXPECT_FALSE(bar->topBarWidget->ActiveSelf());
    EXPECT_TRUE(bar->gameObject().ActiveInHierarchy());
    bar->Show();
    EXPECT_TRUE(bar->topBarWidget->ActiveInHierarchy());
}

}  // namespace
}  // namespace menus
