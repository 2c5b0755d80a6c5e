#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/PkgManager.h"
#include "campaign/CampaignTestSupport.h"
#include "campaign/GameManager.h"
#include "campaign/TopBar.h"
#include "menus/InfoPanelWidget.h"
#include "menus/TopBarWidget.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

// The classes with one instance for the whole run share one rule: the first one created takes
// Instance and survives scene loads; one made by a later load of its scene removes itself.
namespace {

using platform::Component;

TEST(SingletonsTest, TheFirstKeepsItsPlaceForTheRunAndALaterOneRemovesItself) {
    struct Case {
        const char* name;
        std::function<Component*()> make;  // one in the scene being built
        std::function<Component*()> instance;
    };
    const Case cases[] = {
        {"GameManager",
         [] {
             return platform::CreateObject("GameManager")
                 ->AddComponent<campaign::GameManager>([](campaign::GameManager& m) {
                     m.episodes = campaigntest::SmallCampaign({2});
                 });
         },
         [] { return campaign::GameManager::Instance.Get(); }},
        {"TopBarWidget",
         [] { return platform::CreateObject("TopBarWidget")->AddComponent<menus::TopBarWidget>(); },
         [] { return menus::TopBarWidget::Instance.Get(); }},
        {"InfoPanelWidget",
         [] {
             return platform::CreateObject("InfoPanelWidget")
                 ->AddComponent<menus::InfoPanelWidget>();
         },
         [] { return menus::InfoPanelWidget::Instance.Get(); }},
        {"PkgManager",
         [] { return platform::CreateObject("PkgManager")->AddComponent<ads::PkgManager>(); },
         [] { return ads::PkgManager::Instance.Get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld test;
        test.world().SetSceneList({{"Menu", [&c] { c.make(); }}, {"Other", [&c] { c.make(); }}});
        test.world().OpenScene(0);
        platform::Ref<Component> first = c.instance();
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->gameObject().Persistent());

        for (int scene : {1, 0}) {
            test.world().LoadScene(scene);
            test.Step();  // the switch: the new scene's one asks to go
            EXPECT_EQ(c.instance(), first.Get());
            test.Step();
            int alive = 0;
            for (platform::GameObject* object : test.world().Objects())
                if (object->Name() == c.name) ++alive;
            EXPECT_EQ(alive, 1) << "after loading scene " << scene;
            EXPECT_EQ(c.instance(), first.Get());
            EXPECT_TRUE(first->gameObject().ActiveInHierarchy());
        }
    }
}

// The bar is reached under both names, by the code below the menus too.
TEST(SingletonsTest, TheTopBarIsAlsoTheCampaignsTopBar) {
    testsupport::TestWorld test;
    auto* first = platform::CreateObject("TopBarWidget")->AddComponent<menus::TopBarWidget>();
    platform::CreateObject("TopBarWidget")->AddComponent<menus::TopBarWidget>();
    EXPECT_EQ(campaign::TopBar::Instance.Get(), first);
}

}  // namespace
