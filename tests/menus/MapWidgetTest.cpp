/*
 * Opens the menu scene with a small campaign and checks the map built from it: one cell per
 * episode, each holding its level buttons, progress or unlock hint. Clicks then follow the path a
 * player takes, from the home screen to a cell, to a level button, and after a delay into the
 * mission scene. Other tests rebuild the map from changed data or move it by drag and wheel. The
 * campaign is read while the scene is being built, so a test that alters it does so before opening
 * the menu.
 */
#include "menus/MapWidget.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/MapCellComponent.h"
#include "menus/MapLevelComponent.h"
#include "menus/MenuTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiDrawList.h"

namespace menustest {
namespace {

using menus::MapCellComponent;
using menus::MapLevelComponent;

class MapWidgetTest : public ::testing::Test, public MenuTest {
protected:
    // The arguments after the id are the counts of levels, completed levels and unlocked levels,
    // then the episode's own lock state and the zero-based current level.
    MapWidgetTest() {
        // Episode 1: three levels, the first completed, the second current and unlocked, the
        // third locked. Episode 2: locked. Episode 3: unlocked, 2 of 4 completed.
        campaign = {MakeEpisode(0, 3, 1, 2, true, 1), MakeEpisode(1, 5, 0, 0, false),
                    MakeEpisode(2, 4, 2, 4, true, 2)};
        // Both numbers appear in the unlock hint exactly as stored, giving "Complete Episode 1
        // Level 5"; neither is a zero-based index.
        campaign[1].unlockEpisode = 1;
        campaign[1].unlockLevel = 5;
    }
    // Gives null both for a path that leads nowhere and for an object without the component. The
    // first name is looked up in the whole scene, inactive objects included, so a cell is found
    // even while the map is closed.
    MapCellComponent* Cell(const std::string& name) const {
        platform::GameObject* object = At(name);
        return object ? object->GetComponent<MapCellComponent>() : nullptr;
    }
    MapLevelComponent* LevelButton(const std::string& name) const {
        platform::GameObject* object = At(name);
        return object ? object->GetComponent<MapLevelComponent>() : nullptr;
    }
    // Leaves out children already marked for destruction, since they can stay attached until the
    // frame ends and would be counted next to their replacements. The path must exist, because the
    // object is used without a null check.
    int LiveChildren(std::string_view path) const {
        platform::Transform& t = At(path)->transform();
        int count = 0;
        for (int i = 0; i < t.ChildCount(); ++i)
            if (!t.Child(i).gameObject().DestroyRequested()) ++count;
        return count;
    }
    // Opens the map from the home screen and unfolds the first episode's levels.
    void OpenMapWithFirstEpisode() {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        OpenMenu();
        ASSERT_TRUE(Click("HomeWidget/CompaignButton"));
        ASSERT_TRUE(Click("EpisodeCell1/MapCell"));
    }
};

TEST_F(MapWidgetTest, BuildsOneNamedCellPerEpisodeInOrder) {
    OpenMenu();
    // Asserted rather than expected, so the loop below never asks for a child that is not there.
    ASSERT_EQ(LiveChildren("MapWidget/mapScrollView/mapScrollContent"), 3);
    platform::Transform& content = At("MapWidget/mapScrollView/mapScrollContent")->transform();
    for (int i = 0; i < 3; ++i) {
        // Names and titles count from 1 while ids count from 0: the cell at i = 0 is
        // "EpisodeCell1", titled "Episode 1", with Id 0.
        const std::string name = "EpisodeCell" + std::to_string(i + 1);
        EXPECT_EQ(content.Child(i).gameObject().Name(), name);
        EXPECT_EQ(TextAt(name + "/EpisodeNameText"), "Episode " + std::to_string(i + 1));
        EXPECT_EQ(Cell(name)->episode.Id, i);
    }
}

TEST_F(MapWidgetTest, LevelButtonsShowCompletedCurrentAndLockedMarkers) {
    OpenMenu();
    struct Case {
        const char* button;
        const char* label;
        bool completed, current, locked;
    };
    // One completed and two unlocked levels with current index 1 give these rows: index 0 is
    // completed, index 1 is unlocked and current, and index 2 is locked because 2 is not below the
    // unlocked count of 2.
    const Case cases[] = {
        {"LevelButton1-1", "1-1", true, false, false},
        {"LevelButton1-2", "1-2", false, true, false},
        {"LevelButton1-3", "1-3", false, false, true},
    };
    EXPECT_EQ(LiveChildren("EpisodeCell1/levelsPanel/LevelsScrollContent"), 3);
    EXPECT_EQ(Cell("EpisodeCell1")->MapLevels.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string path = c.button;
        // The full path proves that the button sits under its episode's panel; after that the
        // short name is enough to find it.
        ASSERT_NE(At("EpisodeCell1/levelsPanel/LevelsScrollContent/" + path), nullptr);
        EXPECT_EQ(TextAt(path + "/LevelText"), c.label);
        EXPECT_EQ(At(path + "/completedMarker")->ActiveSelf(), c.completed);
        EXPECT_EQ(At(path + "/currentMarker")->ActiveSelf(), c.current);
        EXPECT_EQ(At(path + "/lockedMarker")->ActiveSelf(), c.locked);
        EXPECT_EQ(ButtonAt(path)->interactable, !c.locked);
    }
    // The stored number is zero-based, so the button labelled 1-3 carries 2.
    EXPECT_EQ(LevelButton("LevelButton1-3")->LevelNo, 2);
}

TEST_F(MapWidgetTest, TheCellShowsTheEpisodePictureByItsId) {
    OpenMenu();
    auto* image = At("EpisodeCell1/episodeImage")->GetComponent<platform::Image>();
    ASSERT_NE(image->picture, nullptr);
    // The picture is chosen by the zero-based id, not by the number in the cell's name:
    // EpisodeCell3 uses "Episodes/2".
    EXPECT_EQ(image->picture->path, "Episodes/0");
    EXPECT_EQ(At("EpisodeCell3/episodeImage")->GetComponent<platform::Image>()->picture->path,
              "Episodes/2");
}

TEST_F(MapWidgetTest, AMissingPictureLeavesTheImageEmptyAndTheCellWorking) {
    // Replaces the fixture's scene list with a menu that holds only the manager and the map, so
    // the episode has no picture to find. The cell must still be built, with its level buttons,
    // and the log must name the picture that was absent.
    world().SetSceneList({{"Menu", [] {
                               platform::CreateObject("GameManager")
                                   ->AddComponent<campaign::GameManager>(
                                       [](campaign::GameManager& m) {
                                           m.episodes = {MakeEpisode(0, 2, 0, 1, true)};
                                       });
                               menus::BuildMapScreen(0);  // registers no picture
                           }}});
    world().OpenScene(0);
    Step();
    EXPECT_EQ(At("EpisodeCell1/episodeImage")->GetComponent<platform::Image>()->picture, nullptr);
    EXPECT_TRUE(LogMentions("Episodes/0"));
    EXPECT_NE(At("LevelButton1-1"), nullptr);
}

TEST_F(MapWidgetTest, AnUnlockedEpisodeShowsItsCompletion) {
    OpenMenu();
    EXPECT_TRUE(At("EpisodeCell3/progressGroup")->ActiveSelf());
    EXPECT_FALSE(At("EpisodeCell3/lockedInfoGroup")->ActiveSelf());
    EXPECT_FALSE(At("EpisodeCell3/lockedEpisodeButton")->ActiveSelf());
    // Two of four levels completed is a fraction of 0.5, which drives both this text and the fill
    // amount of the bar below.
    EXPECT_EQ(TextAt("EpisodeCell3/progressGroup/ProgressValueText"), "Completed\n50%");
    EXPECT_FLOAT_EQ(At("EpisodeCell3/progressGroup/progressFillImage")
                        ->GetComponent<platform::Image>()
                        ->FillAmount(),
                    0.5f);
}

TEST(MapCellCompletionText, WholePercentagesPrintWithoutDecimalsOthersWithAtMostTwo) {
    struct Case {
        float fraction;
        const char* text;
    };
    // The fraction is multiplied by 100 and trailing zeros are dropped: 0.125 prints as 12.5, not
    // 12.50. Thirds are rounded to two decimals, so 2/3 becomes 66.67.
    for (Case c : {Case{0, "Completed\n0%"}, Case{0.5f, "Completed\n50%"},
                   Case{1, "Completed\n100%"}, Case{0.125f, "Completed\n12.5%"},
                   Case{1.0f / 3, "Completed\n33.33%"}, Case{2.0f / 3, "Completed\n66.67%"}}) {
        EXPECT_EQ(MapCellComponent::CompletionText(c.fraction), c.text) << c.fraction;
    }
}

TEST_F(MapWidgetTest, ALockedEpisodeShowsItsUnlockHintAndNoLevels) {
    OpenMenu();
    EXPECT_TRUE(At("EpisodeCell2/lockedInfoGroup")->ActiveSelf());
    EXPECT_FALSE(At("EpisodeCell2/progressGroup")->ActiveSelf());
    EXPECT_EQ(TextAt("EpisodeCell2/lockedInfoGroup/EpisodeUnlockInfoText"),
              "Complete Episode 1 Level 5");
    EXPECT_EQ(TextAt("EpisodeCell2/EpisodeNameText"), "Episode 2");
    EXPECT_EQ(LiveChildren("EpisodeCell2/levelsPanel/LevelsScrollContent"), 0);
    EXPECT_TRUE(Cell("EpisodeCell2")->MapLevels.empty());

    // The map is opened first, so the levels staying folded is down to the lock and not to a
    // closed map.
    ASSERT_TRUE(Click("HomeWidget/CompaignButton"));
    EXPECT_EQ(ButtonAt("EpisodeCell2/MapCell")->onClick.ListenerCount(), 0u);
    // The return value is ignored on purpose: the button may accept the click, but with no
    // listener nothing may unfold.
    Click("EpisodeCell2/MapCell");
    EXPECT_FALSE(At("EpisodeCell2/levelsPanel")->ActiveSelf());
}

TEST_F(MapWidgetTest, ClickingACellFoldsAndUnfoldsItsLevels) {
    OpenMenu();
    ASSERT_TRUE(Click("HomeWidget/CompaignButton"));
    // The check includes the parents, so a button inside a folded panel counts as inactive
    // although its own flag is not looked at.
    EXPECT_FALSE(Active("LevelButton1-1"));
    ASSERT_TRUE(Click("EpisodeCell1/MapCell"));
    EXPECT_TRUE(Active("LevelButton1-1"));
    ASSERT_TRUE(Click("EpisodeCell1/MapCell"));
    EXPECT_FALSE(Active("LevelButton1-1"));
}

TEST_F(MapWidgetTest, ALevelClickHidesTheMenusSelectsTheLevelAndLoadsItsSceneAfterTwoSeconds) {
    AddAdManager();
    // Set before the menu opens, because the manager is given the campaign while the scene is
    // being built.
    campaign[0].levels[1].levelSceneIndex = kMissionScene;
    OpenMapWithFirstEpisode();
    ASSERT_TRUE(Click("LevelButton1-2"));

    EXPECT_FALSE(Active("HomeWidget"));
    EXPECT_FALSE(Active("MapWidget"));
    // Button 1-2 selects by zero-based ids: episode 0, level 1.
    EXPECT_EQ(Manager().currentEpisode.Id, 0);
    EXPECT_EQ(Manager().currentLevel.Id, 1);
    EXPECT_TRUE(Active("LoadingWidget/overlayRoot"));
    EXPECT_FALSE(Active("TopBarWidget/topBarWidget"));
    EXPECT_EQ(Interstitials(), 1);

    // The two runs bracket the two-second delay: at 1.9 seconds the menu is still loaded, at 2.1
    // the mission is. The margin on both sides keeps the test from depending on the exact frame.
    RunFor(1.9);
    EXPECT_EQ(world().ActiveSceneIndex(), kMenuScene);
    RunFor(0.2);
    EXPECT_EQ(world().ActiveSceneIndex(), kMissionScene);
}

TEST_F(MapWidgetTest, ALevelStartsWithoutAnAdManager) {
    // No ad manager is added to the scene here, so starting a level must not depend on one being
    // present.
    OpenMapWithFirstEpisode();
    ASSERT_TRUE(Click("LevelButton1-1"));
    RunFor(2.1);
    EXPECT_EQ(world().ActiveSceneIndex(), kMissionScene);
}

TEST_F(MapWidgetTest, ALockedLevelCannotBeStarted) {
    OpenMapWithFirstEpisode();
    // The click is refused because a locked level's button is not interactable.
    EXPECT_FALSE(Click("LevelButton1-3"));
    EXPECT_TRUE(Active("MapWidget"));
    // Waits longer than the two-second loading delay, so a load that had been started by mistake
    // would show up.
    RunFor(2.5);
    EXPECT_EQ(world().ActiveSceneIndex(), kMenuScene);
    EXPECT_EQ(Manager().currentLevel.Id, 0);
}

TEST_F(MapWidgetTest, BackIsBoundOnlyWhileTheMapComponentIsActive) {
    OpenMenu();
    platform::Button* back = ButtonAt("MapWidget/backButton");
    EXPECT_EQ(back->onClick.ListenerCount(), 1u);
    // Only the component is switched off, not its object. The count has to come back to 1 and not
    // 2, which shows that each enabling is matched by a removal.
    Map().SetEnabled(false);
    EXPECT_EQ(back->onClick.ListenerCount(), 0u);
    Map().SetEnabled(true);
    EXPECT_EQ(back->onClick.ListenerCount(), 1u);
}

TEST_F(MapWidgetTest, CreateMapReplacesTheCellsWithTheGivenCampaign) {
    OpenMenu();
    Map().CreateMap({MakeEpisode(0, 2, 2, 2, true)});
    // The old cells are gone only after a frame. Until then a lookup of "EpisodeCell1" could
    // return the old cell, which has the same name as the new one.
    Step();
    ASSERT_EQ(LiveChildren("MapWidget/mapScrollView/mapScrollContent"), 1);
    EXPECT_EQ(TextAt("EpisodeCell1/progressGroup/ProgressValueText"), "Completed\n100%");
    EXPECT_EQ(At("EpisodeCell2"), nullptr);
    EXPECT_EQ(LiveChildren("EpisodeCell1/levelsPanel/LevelsScrollContent"), 2);
}

TEST_F(MapWidgetTest, TheMenuSceneLoadedAgainBuildsItsMapFromTheCampaignOfThatMoment) {
    OpenMapWithFirstEpisode();
    ASSERT_TRUE(Click("LevelButton1-2"));
    RunFor(2.1);
    ASSERT_EQ(world().ActiveSceneIndex(), kMissionScene);
    // The level is won: the manager records it and moves the selection on.
    Manager().OnPlayerWonHandler(3, 0, 10, true);
    // The rebuilt menu scene sets up a manager from the fixture's unchanged campaign again, so the
    // progress checked below can only come from the recorded win. Completed levels go from 1 to 2
    // of 3, which prints as 66.67%.
    world().LoadScene(kMenuScene);
    Step(2);
    EXPECT_TRUE(At("LevelButton1-2/completedMarker")->ActiveSelf());
    EXPECT_TRUE(At("LevelButton1-3/currentMarker")->ActiveSelf());
    EXPECT_FALSE(At("LevelButton1-3/lockedMarker")->ActiveSelf());
    EXPECT_TRUE(ButtonAt("LevelButton1-3")->interactable);
    EXPECT_EQ(TextAt("EpisodeCell1/progressGroup/ProgressValueText"), "Completed\n66.67%");
}

// At the default screen the view below the title holds about two cells: the third episode and
// its levels are reached by scrolling, by a finger's drag and by the wheel.
TEST_F(MapWidgetTest, TheMapScrollsToItsLastEpisodesLevelsAndNoFurther) {
    OpenMapWithFirstEpisode();
    platform::GameObject* view = At("MapWidget/mapScrollView");
    // Read once, because scrolling moves the content and not the view. Cell rectangles are read
    // anew through the lambda each time, as they shift with every scroll.
    const platform::UiRect viewRect = view->GetComponent<platform::ScrollView>()->ViewportRect();
    auto rect = [this](const std::string& path) {
        return At(path)->GetComponent<platform::RectPlacement>()->CanvasRect();
    };
    platform::PointerRouter finger;
    // A drag by {0, 0} is a plain tap. Here it lands on a part of the map cut off by the view, so
    // it must be reported as clipped.
    EXPECT_TRUE(finger.Drag(world(), *At("EpisodeCell3/MapCell"), {0, 0}).clipped)
        << "below the view at first";

    // A drag far up stops with the last cell's bottom on the view's bottom.
    EXPECT_TRUE(finger.Drag(world(), *At("EpisodeCell1/MapCell"), {0, 3000}).reached);
    // The 3000 units asked for are more than the content can move, so this equality tests the stop
    // at the end. A rectangle's y is its bottom edge and YMax its top.
    EXPECT_FLOAT_EQ(viewRect.y, rect("EpisodeCell3").y);
    const platform::PointerRouter::Gesture open =
        finger.Drag(world(), *At("EpisodeCell3/MapCell"), {0, 0});
    EXPECT_TRUE(open.reached) << open.landedOn;
    ASSERT_TRUE(At("EpisodeCell3/levelsPanel")->ActiveSelf()) << "the tap unfolded the levels";
    // Gives the layout a frame to place the unfolded buttons before their rectangles are read.
    Step();
    const platform::UiRect level = rect("LevelButton3-4");
    EXPECT_GE(level.y, viewRect.y);
    EXPECT_LE(level.YMax(), viewRect.YMax());
    std::vector<platform::UiItem> items;
    platform::CollectUi(world(), items);
    // The lookup takes fractions of the screen, so the centre is divided by the 1920 by 1080
    // canvas: a centre of (960, 540) would become (0.5, 0.5). All four levels of this episode are
    // unlocked, so the button can take the press.
    EXPECT_EQ(At("LevelButton3-4")->GetComponent<platform::Button>(),
              platform::ButtonUnder(items, {level.Center().x / 1920, level.Center().y / 1080}))
        << "a press there would start the level";

    // The wheel turned away from the user goes back up, no further than the first cell.
    EXPECT_TRUE(finger.Wheel(world(), {0.5f, 0.3f}, {0, 50}));
    // Fifty wheel steps overshoot the top as well, so the first cell's top edge must rest exactly
    // on the view's.
    EXPECT_FLOAT_EQ(viewRect.YMax(), rect("EpisodeCell1").YMax());
    EXPECT_TRUE(finger.Drag(world(), *At("EpisodeCell1/MapCell"), {0, 0}).reached);
}

}  // namespace
}  // namespace menustest
