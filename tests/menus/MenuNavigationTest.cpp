/*
 * Registers screens by name and checks who answers when that name is shown or hidden. Counting
 * fake screens reveal which one received a call, and destroying their objects, or the whole world,
 * shows when a name becomes free again.
 */
#include "menus/MenuNavigation.h"

#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"

namespace menustest {
namespace {

using menus::MenuNavigation;

TEST(MenuNavigationTest, AScreenIsReachableExactlyWhileItsComponentLives) {
    MenuTest test;
    platform::GameObject* object = platform::CreateObject("Shop");
    // The name is set in the initializer because Awake registers the screen under it.
    FakeScreen* shop =
        object->AddComponent<FakeScreen>([](FakeScreen& s) { s.screenName = "NavShop"; });
    EXPECT_TRUE(MenuNavigation::Has("NavShop"));
    EXPECT_TRUE(MenuNavigation::Show("NavShop"));
    EXPECT_TRUE(MenuNavigation::Hide("NavShop"));
    EXPECT_EQ(shop->shown, 1);
    EXPECT_EQ(shop->hidden, 1);

    test.world().Destroy(object);
    // Destruction takes effect with the frame; from then on each call reports false instead of
    // reaching the dead screen.
    test.Step();
    EXPECT_FALSE(MenuNavigation::Has("NavShop"));
    EXPECT_FALSE(MenuNavigation::Show("NavShop"));
    EXPECT_FALSE(MenuNavigation::Hide("NavShop"));
}

TEST(MenuNavigationTest, ALiveScreenKeepsItsPlaceAndADeadOneGivesItUp) {
    MenuTest test;
    platform::GameObject* firstObject = platform::CreateObject("First");
    FakeScreen* first =
        firstObject->AddComponent<FakeScreen>([](FakeScreen& s) { s.screenName = "NavRanking"; });
    // Registering a name that a live screen holds changes nothing, so calls keep going to the
    // first.
    FakeScreen* second = platform::CreateObject("Second")->AddComponent<FakeScreen>(
        [](FakeScreen& s) { s.screenName = "NavRanking"; });
    MenuNavigation::Show("NavRanking");
    EXPECT_EQ(first->shown, 1);
    EXPECT_EQ(second->shown, 0);

    test.world().Destroy(firstObject);
    test.Step();
    // The freed name goes to the next screen that registers. The second one's earlier attempt is
    // not remembered, so its count stays 0.
    FakeScreen* third = platform::CreateObject("Third")->AddComponent<FakeScreen>(
        [](FakeScreen& s) { s.screenName = "NavRanking"; });
    MenuNavigation::Show("NavRanking");
    EXPECT_EQ(third->shown, 1);
    EXPECT_EQ(second->shown, 0);
}

TEST(MenuNavigationTest, ScreensOfAnEndedWorldAreAbsentInTheNext) {
    {
        // The inner block ends this world before the next begins, so a name left behind would show
        // up there.
        MenuTest test;
        test.OpenMenu();
        EXPECT_TRUE(MenuNavigation::Has("HomeWidget"));
    }
    MenuTest next;
    EXPECT_FALSE(MenuNavigation::Has("HomeWidget"));
    EXPECT_FALSE(MenuNavigation::Show("MapWidget"));
}

}  // namespace
}  // namespace menustest
