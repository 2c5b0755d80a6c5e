/*
 * Checks the timing of a scene load that reports its progress on a text and a slider. LoadScene
 * waits about one second of game time, starts the load, shows the progress a single time and lets
 * the new scene in once two seconds have passed. The tests step to just before and just after each
 * of these moments.
 */
#include "campaign/LoadingOperation.h"

#include <gtest/gtest.h>

#include "campaign/CampaignTestSupport.h"
#include "platform/core/GameObject.h"

namespace campaign {
namespace {

class LoadingOperationTest : public testing::Test, public testsupport::TestWorld {
protected:
    void SetUp() override {
        // The loader, its text and its slider share one object in the menu scene. The text and
        // slider are added first, because the loader's lambda needs their pointers.
        world().SetSceneList({{"Menu",
                               [] {
                                   platform::GameObject* o = platform::CreateObject("Loader");
                                   auto* text = o->AddComponent<platform::Text>();
                                   // The slider runs to 100, the same scale as the percentage in
                                   // the text.
                                   auto* bar = o->AddComponent<platform::Slider>(
                                       [](platform::Slider& s) { s.SetMaxValue(100); });
                                   o->AddComponent<LoadingOperation>([=](LoadingOperation& l) {
                                       l.percentLoaded = text;
                                       l.ProgressBar = bar;
                                   });
                               }},
                              {"Shop", [] { platform::CreateObject("ShopMarker"); }}});
        world().OpenScene(0);
        loader = world().FindComponent<LoadingOperation>();
        ASSERT_NE(loader, nullptr);
    }
    LoadingOperation* loader = nullptr;
};

TEST_F(LoadingOperationTest, ShowsTheProgressOnceAndLetsTheSceneInNoSoonerThanTwoSeconds) {
    // A marker that the loader would never write, so an untouched text can be told from one that
    // was set to "0%".
    loader->percentLoaded->text = "--";
    loader->LoadScene("Shop");
    EXPECT_EQ(loader->sceneToLoad, "Shop");
    RunFor(0.95);
    EXPECT_EQ(loader->percentLoaded->text, "--");  // the load has not started yet
    RunFor(0.1);
    EXPECT_EQ(loader->percentLoaded->text, "0%");
    EXPECT_EQ(loader->ProgressBar->Value(), 0);
    // The clock is now at 0.95 + 0.1 + 0.8 = 1.85 seconds, well after the load began, and the text
    // has still not moved on.
    RunFor(0.8);
    EXPECT_EQ(loader->percentLoaded->text, "0%");  // shown once, not followed
    EXPECT_EQ(world().ActiveSceneName(), "Menu");
    // At 1.95 seconds the menu is still up. The last step reaches 2.1, so the switch falls between
    // the two.
    RunFor(0.1);
    EXPECT_EQ(world().ActiveSceneName(), "Menu");
    RunFor(0.15);
    EXPECT_EQ(world().ActiveSceneName(), "Shop");
    EXPECT_NE(world().FindObject("ShopMarker"), nullptr);
}

TEST_F(LoadingOperationTest, WaitsForGameTimeToRun) {
    world().SetTimeScale(0);
    loader->LoadScene("Shop");
    // Both waits count game time, so at scale 0 not even the first one ends.
    RunFor(5);
    EXPECT_EQ(world().ActiveSceneName(), "Menu");
    world().SetTimeScale(1);
    // After the freeze the whole two seconds still lie ahead; 2.2 leaves some frames to spare.
    RunFor(2.2);
    EXPECT_EQ(world().ActiveSceneName(), "Shop");
}

}  // namespace
}  // namespace campaign
