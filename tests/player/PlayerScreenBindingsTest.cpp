/*
 * Opens each of the player's screens in a world of its own, destroys the component behind it, then
 * moves the sliders, drags the handles and clicks the buttons that are left in the layout. A table
 * of cases says how to open a screen and which widgets to work. A snapshot of preferences, opened
 * links, time scale and visible screens is taken after the destruction and again after the
 * presses, and the two must be equal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/OutwardLinks.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"
#include "player/PausePopupWidget.h"
#include "player/PlayerBuilder.h"
#include "player/PlayerPause.h"
#include "player/PlayerScreens.h"
#include "player/SettingsWidget.h"
#include "player/TouchLayoutEditor.h"
#include "support/TestWorld.h"

// The player's screens' handlers go with their component: once it is destroyed, its buttons,
// sliders and drag handles still work as widgets (they belong to the layout) but reach nothing
// of it. Under the sanitizers a handler left behind is a use after free.
namespace player {
namespace {

constexpr int kMenu = 0;
constexpr int kMission = 1;

// A run with the settings screen in the menu scene and the player and pause popup in a mission.
class ScreensRun : public testsupport::TestWorld {
public:
    // The order of this list is what kMenu and kMission index. The builders run when a scene is
    // opened, not here, so a case pays just for the scene it opens.
    ScreensRun() {
        world().SetSceneList({
            {"Menu", [] { BuildSettingsScreen(); }},
            {"Mission",
             [this] {
                 parts = BuildPlayer(100);
                 // Placed before it is activated, so that the activation happens at the start
                 // position.
                 platform::PlayerMover::Place(*parts.root, {0, 0, 0}, 0);
                 parts.root->SetActive(true);
                 BuildPausePopup();
             }},
        });
    }

    // What a press on one of the screens could change.
    struct Observed {
        // The whole store as text, so a write to any key shows up, not just to the settings the
        // screens are known for.
        std::string prefs;
        std::size_t links;
        float timeScale;
        std::vector<bool> shown;
        bool operator==(const Observed&) const = default;
    };
    Observed Observe() const {
        Observed o{platform::Prefs::Store().DumpJson(),
                   platform::OutwardLinks::Opened().size(),
                   world().TimeScale(),
                   {}};
        // A screen the opened scene never built counts as not shown, so one list serves both
        // scenes and the vector has three entries in each snapshot.
        for (const char* name : {"SettingsWidget", "PausePopupWidget", "TouchLayoutEditor"}) {
            const platform::GameObject* object = world().FindObject(name);
            o.shown.push_back(object && object->ActiveInHierarchy());
        }
        return o;
    }
    platform::GameObject& Object(const std::string& name) const {
        platform::GameObject* object = world().FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    // Filled when the mission scene is built; the menu cases leave it as it was constructed.
    PlayerParts parts;
};

TEST(PlayerScreenBindingsTest, WidgetsOfADestroyedScreenReachNothingOfIt) {
    struct Case {
        const char* screen;
        // Opens the screen and gives the component to destroy.
        std::function<platform::Component*(ScreensRun&)> prepare;
        std::vector<std::string> buttons;
        std::vector<std::string> sliders;
        std::vector<std::string> dragged;
    };
    // The settings screen and the pause popup use the same button names, though not for the same
    // actions: on the popup ReportButton is RESUME.
    const std::vector<std::string> switches = {"MusicButton", "SoundButton", "TargetAssistButton",
                                               "ReportButton", "PrivacyButton"};
    auto withBack = switches;
    withBack.push_back("BackButton");
    const Case cases[] = {
        {"settings screen",
         [](ScreensRun& test) -> platform::Component* {
             test.world().OpenScene(kMenu);
             test.Step();
             SettingsWidget::Instance->Show();
             return SettingsWidget::Instance.Get();
         },
         withBack,
         {"SensitivitySlider"},
         {}},
        {"pause popup",
         [](ScreensRun& test) -> platform::Component* {
             test.world().OpenScene(kMission);
             test.Step(2);
             // The popup is opened through the pause input rather than by Show, so the game is
             // really paused and a RESUME that still worked would change the time scale.
             platform::Input::Press("Pause");
             test.Step(2);
             EXPECT_TRUE(PausePopupWidget::Instance->IsShown());
             return PausePopupWidget::Instance.Get();
         },
         switches,
         {"SensitivitySlider"},
         {}},
        {"pause handler",
         [](ScreensRun& test) -> platform::Component* {
             test.world().OpenScene(kMission);
             test.Step(2);
             platform::Input::Press("Pause");
             test.Step(2);
             EXPECT_TRUE(PausePopupWidget::Instance->IsShown());
             // Here the popup itself stays alive and shown. Its RESUME button can still be
             // clicked, but with PlayerPause gone the popup must stay up and the time scale must
             // stay where the pause put it.
             return test.parts.root->GetComponent<PlayerPause>();
         },
         {"ReportButton"},  // RESUME
         {},
         {}},
        {"touch layout editor",
         [](ScreensRun& test) -> platform::Component* {
             test.world().OpenScene(kMenu);
             test.Step();
             TouchLayoutEditor::Instance->Show();
             return TouchLayoutEditor::Instance.Get();
         },
         {"ResetButton", "DoneButton", "FireHandle", "JumpHandle"},
         {"SizeSlider"},
         {"FireHandle", "PauseHandle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ScreensRun test;
        platform::Component* screen = c.prepare(test);
        ASSERT_NE(screen, nullptr);
        // Just the component goes, not its object, so the widgets remain to be found. The frame
        // that follows comes before the snapshot, so changes made by the destruction itself are
        // not held against the presses.
        test.world().Destroy(screen);
        test.Step();
        // Found first: a press that still reached the screen could hide the others.
        std::vector<platform::Button*> buttons;
        for (const std::string& name : c.buttons)
            buttons.push_back(test.Object(name).GetComponent<platform::Button>());
        std::vector<platform::Slider*> sliders;
        for (const std::string& name : c.sliders)
            sliders.push_back(test.Object(name).GetComponent<platform::Slider>());
        std::vector<platform::GameObject*> dragged;
        for (const std::string& name : c.dragged) dragged.push_back(&test.Object(name));
        const ScreensRun::Observed before = test.Observe();
        // A value inside the range, away from both ends: a range of 0 to 1 would give 0.37.
        // Setting a slider to the value it already has might announce nothing and prove nothing.
        for (platform::Slider* slider : sliders)
            slider->SetValue(slider->MinValue() +
                             0.37f * (slider->MaxValue() - slider->MinValue()));
        platform::PointerRouter finger;
        // The check on reached makes sure the drag landed on the handle; a drag that missed would
        // leave the snapshots equal for the wrong reason.
        for (platform::GameObject* object : dragged)
            EXPECT_TRUE(finger.Drag(test.world(), *object, {-200, 150}).reached) << object->Name();
        for (platform::Button* button : buttons) EXPECT_TRUE(button->Click());
        // Gives effects that wait for a later frame, such as a scene load, time to show in the
        // second snapshot.
        test.Step(3);
        EXPECT_TRUE(test.Observe() == before);
    }
}

}  // namespace
}  // namespace player
