#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/MapCellComponent.h"
#include "menus/MapLevelComponent.h"
#include "menus/MenuTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/OutwardLinks.h"

// A screen's button handlers go with the screen: after its component is destroyed, its buttons
// still click (they belong to the layout) but reach nothing of it. Under the sanitizers a
// handler left behind is a use after free.
namespace menustest {
namespace {

// What a click on a screen's button could change.
struct Observed {
    int scene;
    std::uint64_t logLines;
    std::size_t links;
    std::vector<bool> shown;

    bool operator==(const Observed&) const = default;
};

Observed Observe(MenuTest& test) {
    Observed o{platform::SceneManager::ActiveSceneIndex(),
               platform::Log::LinesWritten(),
               platform::OutwardLinks::Opened().size(),
               {}};
    for (const char* path : {"HomeWidget", "MapWidget", "ExitPopup", "EpisodeCell1/levelsPanel",
                             "LoadingWidget/overlayRoot", "topBarWidget"})
        o.shown.push_back(test.Active(path));
    return o;
}

TEST(ScreenBindingsTest, ButtonsOfADestroyedScreenReachNothingOfIt) {
    struct Case {
        const char* screen;
        // Brings the screen to where its buttons are bound, and gives the component to destroy.
        std::function<platform::Component*(MenuTest&)> prepare;
        std::vector<std::string> buttons;
    };
    auto onMap = [](MenuTest& test) {
        test.OpenMenu();
        EXPECT_TRUE(test.Click("HomeWidget/CompaignButton"));
        EXPECT_TRUE(test.Click("EpisodeCell1/MapCell"));  // unfolds the level buttons
    };
    const Case cases[] = {
        {"home screen",
         [](MenuTest& test) -> platform::Component* {
             test.OpenMenu();
             return &MenuTest::Home();
         },
         {"HomeWidget/SettingsButton", "HomeWidget/ExitButton", "HomeWidget/AdButton",
          "HomeWidget/MoreGamesButton", "HomeWidget/RateButton", "HomeWidget/CompaignButton",
          "HomeWidget/ShopButton", "HomeWidget/DailyBonusButton", "HomeWidget/TallentsButton"}},
        {"map",
         [&](MenuTest& test) -> platform::Component* {
             onMap(test);
             return &MenuTest::Map();
         },
         {"MapWidget/backButton"}},
        {"episode cell",
         [&](MenuTest& test) -> platform::Component* {
             onMap(test);
             return test.At("EpisodeCell1")->GetComponent<menus::MapCellComponent>();
         },
         {"EpisodeCell1/MapCell", "LevelButton1-1"}},
        {"level button",
         [&](MenuTest& test) -> platform::Component* {
             onMap(test);
             return test.At("LevelButton1-1")->GetComponent<menus::MapLevelComponent>();
         },
         {"LevelButton1-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        MenuTest test;
        platform::Component* screen = c.prepare(test);
        ASSERT_NE(screen, nullptr);
        test.world().Destroy(screen);
        test.Step();
        const Observed before = Observe(test);
        for (const std::string& path : c.buttons) EXPECT_TRUE(test.Click(path)) << path;
        test.RunFor(3);  // past any transition a click would have started
        EXPECT_TRUE(Observe(test) == before);
    }
}

}  // namespace
}  // namespace menustest
