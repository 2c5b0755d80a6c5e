/*
 * Builds the mission HUD and checks its wiring, its first texts and the life of the play button's
 * action. Objects are looked up by path and compared with the references held by the tracker, the
 * target panel's handler and the result screen's handler. The mission has to be set up before
 * BuildMissionHud, because the texts show its kill target and time. The second test then clicks,
 * switches off and destroys to see what the button still reaches.
 */
#include "mission/MissionHud.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ObjectPath.h"
#include "mission/LevelTargetHandler.h"
#include "mission/MissionTestSupport.h"
#include "mission/PlayerWonHandler.h"
#include "mission/TargetHandler.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

namespace {

using missiontest::MissionTest;

// The object a script reaches by this path.
platform::GameObject* AtPath(platform::World& world, const std::string& path) {
    return app::FindByPath(world, path);
}

// True when the path leads to an object, the field is set and both mean the same object. For a
// component field the object carrying the component is compared, so the right type on the wrong
// object still fails.
template <class T>
bool At(platform::World& world, const std::string& path, const platform::Ref<T>& field) {
    platform::GameObject* object = AtPath(world, path);
    if (!object || !field) return false;
    // The choice is made at compile time, so gameObject() is asked for on component fields only.
    if constexpr (std::is_same_v<T, platform::GameObject>)
        return object == field.Get();
    else
        return object == &field->gameObject();
}

TEST(MissionHudTest, EveryWiredObjectIsNamedAfterItsFieldUnderItsScreen) {
    // The mission asks for 4 kills in 90 seconds, which the HUD below shows as "0/4" and "01:30".
    MissionTest test({{4, 90}});
    platform::World& world = test.world();
    mission::BuildMissionHud();

    auto* tracker = AtPath(world, "TargetHandler")->GetComponent<mission::TargetHandler>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(At(world, "TargetHandler/EnemyKillsText", tracker->EnemyKillsText));
    EXPECT_TRUE(At(world, "TargetHandler/PlayerKillsText", tracker->PlayerKillsText));
    EXPECT_TRUE(At(world, "TargetHandler/TimmerText", tracker->TimmerText));
    // No frame has been stepped yet, so the text must already be filled in when the HUD is built.
    EXPECT_EQ(tracker->PlayerKillsText->GetText(), "0/4");

    auto* target = AtPath(world, "LevelTargetHandler")->GetComponent<mission::LevelTargetHandler>();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(At(world, "LevelTargetHandler/PlayerTargetWidgit", target->PlayerTargetWidgit));
    EXPECT_TRUE(At(world, "LevelTargetHandler/PlayerTargetWidgit/playButton", target->playButton));
    EXPECT_EQ(AtPath(world, "LevelTargetHandler/PlayerTargetWidgit/TargetText")
                  ->GetComponent<platform::Text>()
                  ->GetText(),
              "Kill 4 enemies in 01:30");

    auto* result = AtPath(world, "PlayerWonHandler")->GetComponent<mission::PlayerWonHandler>();
    ASSERT_NE(result, nullptr);
    // The spelling is part of the path and has to match the object's name letter for letter.
    const std::string panel = "PlayerWonHandler/PlayerWonWidgit";
    EXPECT_TRUE(At(world, panel, result->PlayerWonWidgit));
    EXPECT_TRUE(At(world, panel + "/NextButton", result->NextButton));
    // A button's caption is a child of the button, so its path runs through the button's name.
    EXPECT_TRUE(At(world, panel + "/NextButton/NextButtonText", result->NextButtonText));
    EXPECT_TRUE(At(world, panel + "/BackButton", result->BackButton));
    EXPECT_TRUE(At(world, panel + "/BackButton/BackButtonText", result->BackButtonText));
    EXPECT_TRUE(At(world, panel + "/DoubleRewardButton", result->DoubleRewardButton));
    EXPECT_TRUE(At(world, panel + "/RankingButton", result->RankingButton));
    EXPECT_TRUE(At(world, panel + "/PopupTitle", result->PopupTitle));
    EXPECT_TRUE(At(world, panel + "/PlayerKillsCountText", result->PlayerKillsCountText));
    EXPECT_TRUE(At(world, panel + "/PlayerKillsRewardText", result->PlayerKillsRewardText));
    EXPECT_TRUE(
        At(world, panel + "/PlayerHeadshotKillsCountText", result->PlayerHeadshotKillsCountText));
    EXPECT_TRUE(
        At(world, panel + "/PlayerHeadshotKillsRewardText", result->PlayerHeadshotKillsRewardText));
    EXPECT_TRUE(At(world, panel + "/PlayerBonusKillsCountText", result->PlayerBonusKillsCountText));
    EXPECT_TRUE(
        At(world, panel + "/PlayerBonusKillsRewardText", result->PlayerBonusKillsRewardText));
    EXPECT_TRUE(At(world, panel + "/PlayerFinishTimeText", result->PlayerFinishTimeText));
    EXPECT_TRUE(
        At(world, panel + "/PlayerFinishTimeRewardText", result->PlayerFinishTimeRewardText));
    EXPECT_TRUE(At(world, panel + "/PlayerTotalRewardText", result->PlayerTotalRewardText));
    // The lookups above succeeded under this inactive panel, so the path search has to find
    // inactive objects as well.
    EXPECT_FALSE(result->PlayerWonWidgit->ActiveSelf()) << "hidden while the mission runs";
}

TEST(MissionHudTest, ThePlayButtonClosesTheTargetPanelAndTheTimerKeepsRunning) {
    MissionTest test({{4, 90}});
    mission::BuildMissionHud();
    platform::World& world = test.world();
    platform::GameObject* panel = AtPath(world, "LevelTargetHandler/PlayerTargetWidgit");
    auto* play = AtPath(world, "LevelTargetHandler/PlayerTargetWidgit/playButton")
                     ->GetComponent<platform::Button>();
    test.RunFor(1.5);
    // After 1.5 of the 90 seconds 88.5 remain, cut to 88, which is 01:28. The panel is still open
    // here, so the timer does not wait for the play button.
    EXPECT_EQ(mission::TargetHandler::Instance->TimmerText->GetText(), "01:28");
    ASSERT_TRUE(panel->ActiveSelf());
    ASSERT_TRUE(play->Click());
    EXPECT_FALSE(panel->ActiveSelf());

    // Switched off and on again, the handler binds its action once.
    auto* handler =
        world.FindObject("LevelTargetHandler")->GetComponent<mission::LevelTargetHandler>();
    // The listener is removed when the handler is switched off and added when it is switched on.
    // Without the removal the count would be 2 after the second activation, and one click would
    // run the action twice.
    handler->gameObject().SetActive(false);
    EXPECT_EQ(play->onClick.ListenerCount(), 0u);
    handler->gameObject().SetActive(true);
    EXPECT_EQ(play->onClick.ListenerCount(), 1u);

    // Its action goes with it: once it is destroyed, the button reaches nothing.
    panel->SetActive(true);
    // Only the handler component is destroyed, not its object, so the panel and the button below
    // it stay usable.
    world.Destroy(handler);
    test.Step();
    // Click still returns true with the handler gone, so its result tells that the button took the
    // click, not that something answered.
    EXPECT_TRUE(play->Click());
    EXPECT_TRUE(panel->ActiveSelf());
}

}  // namespace
