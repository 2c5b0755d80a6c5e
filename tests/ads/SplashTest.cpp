/*
 * Runs the Splash component in a two-scene world and checks that it gives way to the menu after
 * five seconds of game time. SetUp opens the startup scene, whose builder creates the splash, so
 * the countdown starts afresh in each test.
 */
#include "ads/Splash.h"

#include <gtest/gtest.h>

#include "campaign/CampaignTestSupport.h"
#include "platform/core/GameObject.h"

namespace ads {
namespace {

class SplashTest : public testing::Test, public testsupport::TestWorld {
protected:
    void SetUp() override {
        world().SetSceneList(
            {{"Menu", [] { platform::CreateObject("MenuMarker"); }},
             {"Startup", [] { platform::CreateObject("Splash")->AddComponent<Splash>(); }}});
        world().OpenScene(1);
    }
};

TEST_F(SplashTest, HandsOverToTheMenuSceneFiveSecondsOfGameTimeAfterItIsCreated) {
    // 4.95 s is just short of the hand-over; the 0.1 s that follows reaches 5.05 s, which leaves
    // 0.05 s for the load.
    RunFor(4.95);
    EXPECT_EQ(world().ActiveSceneName(), "Startup");
    // The load is asynchronous: it switches within a few frames of being started.
    RunFor(0.1);
    EXPECT_EQ(world().ActiveSceneName(), "Menu");
    EXPECT_NE(world().FindObject("MenuMarker"), nullptr);
    EXPECT_EQ(world().FindObject("Splash"), nullptr);
}

TEST_F(SplashTest, CountsGameTimeSoAFrozenGameHoldsTheHandOver) {
    world().SetTimeScale(0);
    RunFor(8);
    EXPECT_EQ(world().ActiveSceneName(), "Startup");
    world().SetTimeScale(1);
    RunFor(5.1);
    EXPECT_EQ(world().ActiveSceneName(), "Menu");
}

}  // namespace
}  // namespace ads
