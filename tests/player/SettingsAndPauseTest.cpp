/*
 * Drives the settings screen and the pause popup through their own buttons and sliders, and the
 * pause through input, focus and window events, then checks what comes out: stored preferences,
 * captions, muted audio groups, the mouse look, opened links and the world's time scale. The
 * shared fixture registers a menu and a mission scene and finds widgets by path. Tests common to
 * both screens run once for each, with a bool choosing the screen, and the pause tests start
 * directly in a mission.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/MyGlobalValues.h"
#include "campaign/PrefKeys.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/OutwardLinks.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/LookSensitivity.h"
#include "player/PausePopupWidget.h"
#include "player/PlayerBuilder.h"
#include "player/PlayerPause.h"
#include "player/PlayerScreens.h"
#include "player/SettingsWidget.h"
#include "support/TestWorld.h"
#include "support/WindowEvents.h"

// The settings screen and the pause popup: the four stored settings from both, the mouse-look's
// sensitivity, the issue mail, the privacy page, the audio switches, and pausing and resuming a
// mission with its time scale.
namespace player {
namespace {

using campaign::PrefKeys;
using platform::Prefs;

constexpr int kMenu = 0;
constexpr int kMission = 1;

// The fixture is itself the test world, so each test gets a fresh one and calls world() and Step()
// directly.
class SettingsAndPauseTest : public testing::Test, public testsupport::TestWorld {
protected:
    SettingsAndPauseTest() {
        world().SetSceneList({
            {"Menu", [] { BuildSettingsScreen(); }},
            {"Mission",
             [this] {
                 // Each load of the mission builds another player and overwrites parts, so a
                 // reference taken from it before a reload must not be used afterwards.
                 parts = BuildPlayer(100);
                 platform::PlayerMover::Place(*parts.root, {0, 0, 0}, 0);
                 parts.root->SetActive(true);
                 BuildPausePopup();
             }},
        });
    }
    void OpenMission() {
        world().OpenScene(kMission);
        // Frames for the new scene's objects to awake and start before a test touches them.
        Step(2);
    }

    // The object down a path of child names from root.
    static platform::GameObject* At(platform::GameObject& root, const std::string& path) {
        // Takes one name per round. For "MusicButton/MusicButtonText", 27 characters long, the
        // first round ends at 11 and goes on from 12; the second finds no slash, ends at 27 and
        // sets from to 28, which stops the loop. A name that is not found also stops it and gives
        // null.
        platform::Transform* t = &root.transform();
        std::size_t from = 0;
        while (t && from <= path.size()) {
            const std::size_t end = std::min(path.find('/', from), path.size());
            t = t->Find(std::string_view(path).substr(from, end - from));
            from = end + 1;
        }
        return t ? &t->gameObject() : nullptr;
    }
    // The root object of each screen (the pause popup's widgets lie in its box).
    static platform::GameObject& Controls(bool pausePopup) {
        if (pausePopup) return *At(*PausePopupWidget::Instance->PausePopupWidgetRoot, "PauseBox");
        return *SettingsWidget::Instance->SettingsScreenWidgetRoot;
    }
    // A button's label is a child named after the button with "Text" added, so the button's name
    // is enough to find it.
    static std::string Caption(bool pausePopup, const std::string& button) {
        return At(Controls(pausePopup), button + "/" + button + "Text")
            ->GetComponent<platform::Text>()
            ->text;
    }
    static void Press(bool pausePopup, const std::string& button) {
        // A failed ASSERT returns from this helper alone, not from the test that called it, and it
        // needs a function returning void.
        ASSERT_TRUE(At(Controls(pausePopup), button)->GetComponent<platform::Button>()->Click())
            << button;
    }
    static platform::Slider& Slider(bool pausePopup) {
        return *At(Controls(pausePopup), "SensitivitySlider")->GetComponent<platform::Slider>();
    }
    static void ShowScreen(bool pausePopup) {
        if (pausePopup)
            PausePopupWidget::Instance->Show();
        else
            SettingsWidget::Instance->Show();
    }
    // Read from the mouse look itself, so it shows that a setting arrived there and not just that
    // it was stored. In these tests it is four times the stored value: 0.75 gives 3 and 1.5 gives
    // 6.
    float LookSensitivity() const {
        return parts.root->GetComponentInChildren<platform::MouseLook>()->sensitivity;
    }

    PlayerParts parts;
};

// Both screens, opened in a mission (the settings screen survives from the menus).
class BothScreens : public SettingsAndPauseTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The menu comes first because that scene builds the settings screen; a mission opened
        // alone would have just the popup.
        world().OpenScene(kMenu);
        Step();
        OpenMission();
        ShowScreen(GetParam());
    }
};

struct Switch {
    const char* button;
    std::string_view key;
    const char* name;  // in the caption
};
// The names must match the captions letter for letter, as the tests build the expected text from
// them.
const Switch kSwitches[] = {
    {"MusicButton", PrefKeys::kMusic, "MUSIC"},
    {"SoundButton", PrefKeys::kSound, "Sound"},
    {"TargetAssistButton", PrefKeys::kTargetAssit, "TargetAssit"},
};

TEST_P(BothScreens, EachSwitchStartsOnAndEachPressStoresAndShowsTheOtherState) {
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.button);
        // Nothing has been stored yet, so a missing key has to read as on.
        EXPECT_EQ(Caption(GetParam(), s.button), std::string(s.name) + ": On");
        Press(GetParam(), s.button);
        // The fallback "absent" is neither of the two states, so a press that stored nothing fails
        // here.
        EXPECT_EQ(Prefs::GetString(s.key, "absent"), "off");
        EXPECT_EQ(Caption(GetParam(), s.button), std::string(s.name) + ": Off");
        Press(GetParam(), s.button);
        EXPECT_EQ(Prefs::GetString(s.key, "absent"), "on");
        EXPECT_EQ(Caption(GetParam(), s.button), std::string(s.name) + ": On");
    }
}

TEST_P(BothScreens, AStoredSwitchOtherThanOnReadsOffAndTheNextPressStoresOn) {
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.button);
        // The capital letter matters: just the exact text "on" counts as on. The caption follows
        // at the next Show, and the press then turns off into on and replaces the odd value.
        Prefs::SetString(s.key, "On");
        ShowScreen(GetParam());
        EXPECT_EQ(Caption(GetParam(), s.button), std::string(s.name) + ": Off");
        Press(GetParam(), s.button);
        EXPECT_EQ(Prefs::GetString(s.key, "absent"), "on");
    }
}

TEST_P(BothScreens, TheSliderStoresTheSensitivityCaptionsItAndTurnsTheLook) {
    // With nothing stored the slider stands at the default.
    EXPECT_EQ(Slider(GetParam()).Value(), 0.75f);
    EXPECT_EQ(LookSensitivity(), 3);
    Slider(GetParam()).SetValue(1.5f);
    EXPECT_EQ(Prefs::GetFloat(PrefKeys::kSensitivity, 0), 1.5f);
    EXPECT_EQ(
        At(Controls(GetParam()), "SensitivitySliderText")->GetComponent<platform::Text>()->text,
        "X1.50");
    EXPECT_EQ(LookSensitivity(), 6);
    // The slider keeps the view turning: it never reaches 0.
    Slider(GetParam()).SetValue(0);
    // Asking for 0 ends at the slider's lower end, 0.1, and that is the value stored.
    EXPECT_EQ(Prefs::GetFloat(PrefKeys::kSensitivity, 0), 0.1f);
}

TEST_P(BothScreens, OpeningWithAnotherStoredSensitivityStoresItAgainAndAnnouncesIt) {
    int announced = 0;
    // Each screen has its own event, so the test listens to the one that belongs to the screen
    // under test.
    const platform::Subscription heard =
        (GetParam() ? PausePopupWidget::OnSensitivityChanged : SettingsWidget::OnSensitivityChanged)
            .Subscribe([&announced] { ++announced; });
    // Written straight to the store, so the open screen, still at 0.75 from SetUp, learns of it at
    // the next Show. That moves the slider to 1.25, which announces once and brings the look to 5.
    Prefs::SetFloat(PrefKeys::kSensitivity, 1.25f);
    ShowScreen(GetParam());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Slider(GetParam()).Value(), 1.25f);
    EXPECT_EQ(LookSensitivity(), 5);
    ShowScreen(GetParam());  // the same value: no change, no announcement
    EXPECT_EQ(announced, 1);
}

TEST_P(BothScreens, TheMusicAndSoundSwitchesSilenceTheirAudioGroups) {
    using platform::Audio;
    using platform::AudioGroup;
    Press(GetParam(), "MusicButton");
    EXPECT_TRUE(Audio::GroupMuted(AudioGroup::Music));
    // Checked after each press so that a switch wired to the wrong group, or to both, is caught.
    EXPECT_FALSE(Audio::GroupMuted(AudioGroup::Effects));
    Press(GetParam(), "SoundButton");
    EXPECT_TRUE(Audio::GroupMuted(AudioGroup::Effects));
    Press(GetParam(), "MusicButton");
    EXPECT_FALSE(Audio::GroupMuted(AudioGroup::Music));
}

// Bool() runs each test with false for the settings screen and true for the pause popup; the
// lambda turns that into a readable suffix for the test name.
INSTANTIATE_TEST_SUITE_P(SettingsScreenAndPausePopup, BothScreens, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "PausePopup" : "SettingsScreen";
                         });

TEST_F(SettingsAndPauseTest, StoredSettingsAreHeardAndShownFromTheStart) {
    // Stored before any scene is opened, so the values can reach the game only by being read at
    // the start. The muting is checked before Show, since it must not wait for the player to open
    // the screen.
    Prefs::SetString(PrefKeys::kMusic, "off");
    Prefs::SetFloat(PrefKeys::kSensitivity, 0.5f);
    world().OpenScene(kMenu);
    Step();
    EXPECT_TRUE(platform::Audio::GroupMuted(platform::AudioGroup::Music));
    EXPECT_FALSE(platform::Audio::GroupMuted(platform::AudioGroup::Effects));
    SettingsWidget::Instance->Show();
    EXPECT_EQ(Caption(false, "MusicButton"), "MUSIC: Off");
    EXPECT_EQ(Slider(false).Value(), 0.5f);
    OpenMission();
    EXPECT_EQ(LookSensitivity(), 2);
}

TEST_F(SettingsAndPauseTest, BothScreensSurviveSceneLoadsAndACopyRemovesItself) {
    world().OpenScene(kMenu);
    Step();
    SettingsWidget* settings = SettingsWidget::Instance.Get();
    OpenMission();
    PausePopupWidget* popup = PausePopupWidget::Instance.Get();
    // Loading the menu and then the mission again runs both builders a second time. The instances
    // must still be the first ones, and the search below must find a single popup.
    world().LoadScene(kMenu);
    Step(2);
    OpenMission();
    EXPECT_EQ(SettingsWidget::Instance.Get(), settings);
    EXPECT_EQ(PausePopupWidget::Instance.Get(), popup);
    std::vector<PausePopupWidget*> popups;
    world().FindComponents(popups, true);
    EXPECT_EQ(popups.size(), 1u);
}

TEST_F(SettingsAndPauseTest, ThePausePopupShowsWhatTheSettingsScreenChanged) {
    world().OpenScene(kMenu);
    Step();
    OpenMission();
    // Shown and hidden once beforehand, so that the popup already holds the old values and has to
    // read the settings anew at its second Show.
    PausePopupWidget::Instance->Show();
    PausePopupWidget::Instance->Hide();
    SettingsWidget::Instance->Show();
    Press(false, "SoundButton");
    Slider(false).SetValue(2);
    PausePopupWidget::Instance->Show();
    EXPECT_EQ(Caption(true, "SoundButton"), "Sound: Off");
    EXPECT_EQ(Slider(true).Value(), 2);
}

TEST_F(SettingsAndPauseTest, TheIssueReportMailsTheSupportAddressWithAnEscapedSubjectAndBody) {
    world().OpenScene(kMenu);
    Step();
    SettingsWidget::Instance->supportEmail = "help@example.org";
    SettingsWidget::Instance->Show();
    Press(false, "ReportButton");
    ASSERT_EQ(platform::OutwardLinks::Opened().size(), 1u);
    // A space becomes %20, the bar %7C and the line break %0A, so none of them breaks up the link.
    EXPECT_EQ(platform::OutwardLinks::Opened().back(),
              "mailto:help@example.org?subject=Vexmoor%20%7C%20Issue%20Report"
              "&body=Describe%20your%20issue%20here%0A");
    // A plus sign has to be escaped as well, and a space must not turn into a plus, because a
    // mailto link takes a plus literally.
    EXPECT_EQ(SettingsWidget::MyEscapeURL("a+b c"), "a%2Bb%20c");
}

TEST_F(SettingsAndPauseTest, PrivacyOpensThePrivacyPageOnlyWhenTheBuildHasOne) {
    world().OpenScene(kMenu);
    Step();
    SettingsWidget::Instance->Show();
    ads::MyGlobalValues::ppLink = std::string("https://example.org/privacy");
    Press(false, "PrivacyButton");
    ads::MyGlobalValues::ppLink = std::string();
    Press(false, "PrivacyButton");
    // The whole list is compared, so a link opened by the second press would show up as a second
    // entry.
    EXPECT_EQ(platform::OutwardLinks::Opened(),
              std::vector<std::string>{"https://example.org/privacy"});
}

// ---- Pause ----

class PauseTest : public SettingsAndPauseTest {
protected:
    // Goes straight to the mission, so the settings screen is not built in these tests.
    void SetUp() override { OpenMission(); }
    static PausePopupWidget& Popup() { return *PausePopupWidget::Instance; }
    platform::PlayerController& Player() {
        return *parts.root->GetComponent<platform::PlayerController>();
    }
    // The same input pauses and resumes. It works at time scale 0 too, because the world's frames
    // go on being stepped while game time stands still.
    void PressPause() {
        platform::Input::Press("Pause");
        Step(2);
    }
};

TEST_F(PauseTest, APausePressStopsGameTimeAndASecondOneResumes) {
    PressPause();
    EXPECT_TRUE(Popup().IsShown());
    EXPECT_TRUE(Player().paused);
    EXPECT_EQ(world().TimeScale(), 0);
    const double frozenAt = world().GameTime();
    Step(30);
    // An exact comparison is right here: at time scale 0 the 30 frames add nothing at all to the
    // game time.
    EXPECT_EQ(world().GameTime(), frozenAt);
    PressPause();
    EXPECT_FALSE(Popup().IsShown());
    EXPECT_FALSE(Player().paused);
    EXPECT_EQ(world().TimeScale(), 1);
    Step(30);
    EXPECT_GT(world().GameTime(), frozenAt);
}

TEST_F(PauseTest, TheResumeButtonResumesThroughThePlayer) {
    PressPause();
    // On the popup this button is RESUME. The player's own paused flag has to clear too; hiding
    // the popup alone would leave the player held.
    Press(true, "ReportButton");
    EXPECT_FALSE(Popup().IsShown());
    EXPECT_FALSE(Player().paused);
    EXPECT_EQ(world().TimeScale(), 1);
}

TEST_F(PauseTest, WithoutAPlayerToResumeTheResumeButtonLeavesTheGamePaused) {
    PressPause();
    parts.root->SetActive(false);  // its pause hooks go with it
    // The button still accepts the click, as Press requires, but nobody is left to answer it.
    Press(true, "ReportButton");
    EXPECT_TRUE(Popup().IsShown());
    EXPECT_EQ(world().TimeScale(), 0);
}

TEST_F(PauseTest, LosingFocusPausesAndThePauseHoldsWhenFocusComesBack) {
    // Raise calls the handlers at once, and the popup is expected without a frame in between.
    platform::Application::OnFocusChanged.Raise(false);
    EXPECT_TRUE(Popup().IsShown());
    EXPECT_EQ(world().TimeScale(), 0);
    platform::Application::OnFocusChanged.Raise(true);
    platform::Application::OnFocusChanged.Raise(false);  // already paused: nothing more
    Step(10);
    EXPECT_TRUE(Popup().IsShown());
    EXPECT_TRUE(Player().paused);
    // One press is enough to resume, so the two losses of focus did not add up to two pauses.
    PressPause();
    EXPECT_EQ(world().TimeScale(), 1);
}

// The second between the player's death and the result screen: the mission is decided, so
// neither the pause input nor the window losing focus pauses it (a popup over the fall held
// the failure screen back until the player resumed).
TEST_F(PauseTest, ADeadPlayerIsNotPaused) {
    Player().ApplyDamage(1000);
    // Death counts from the moment of the damage, before any frame has run, so the presses below
    // meet a dead player from the start.
    ASSERT_TRUE(Player().IsDead());
    PressPause();
    platform::Application::OnFocusChanged.Raise(false);
    Step();
    EXPECT_FALSE(Popup().IsShown());
    EXPECT_FALSE(Player().paused);
    EXPECT_EQ(world().TimeScale(), 1);
}

// What the window hears: Escape, a phone's back key and a gamepad's start button are the pause
// input; a window minimised pauses the mission, and restoring it does not resume.
TEST_F(PauseTest, TheWindowsEscapeBackKeyPadStartAndMinimisingWorkThePause) {
    using Events = testsupport::WindowEvents;
    Events window(world());
    ASSERT_TRUE(window.Ready()) << SDL_GetError();
    // The key is released, with frames on both sides, so that the next press counts as a new one
    // and not as a key still held.
    auto press = [this](SDL_Event down, SDL_Event up) {
        Events::Push(down);
        Step(2);
        Events::Push(up);
        Step(2);
    };
    auto key = [&press](SDL_Scancode code) {
        press(Events::Key(SDL_KEYDOWN, code), Events::Key(SDL_KEYUP, code));
    };
    auto start = [&press] {
        press(Events::PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
              Events::PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START));
    };
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Popup().IsShown());
    EXPECT_EQ(world().TimeScale(), 0);
    // Start resumes what Escape paused, and below what the back key paused: the keys work one and
    // the same pause.
    start();
    EXPECT_FALSE(Popup().IsShown());
    EXPECT_EQ(world().TimeScale(), 1);
    key(SDL_SCANCODE_AC_BACK);
    EXPECT_TRUE(Popup().IsShown());
    start();
    EXPECT_FALSE(Popup().IsShown());

    Events::Push(Events::Window(SDL_WINDOWEVENT_MINIMIZED));
    Step(2);
    EXPECT_TRUE(Popup().IsShown());
    Events::Push(Events::Window(SDL_WINDOWEVENT_RESTORED));
    Step(30);
    EXPECT_TRUE(Popup().IsShown());
    EXPECT_TRUE(Player().paused);
    EXPECT_EQ(world().TimeScale(), 0);
}

TEST_F(PauseTest, LeavingRestoresTimeScaleOneBeforeTheMenusLoad) {
    PressPause();
    // No real time scale is negative, so a menu that never loads fails the check instead of
    // passing by chance.
    float scaleAtLoad = -1;
    // Replaces the fixture's scenes. The menu builder now just notes the time scale at the moment
    // it runs, which a check after the load could not tell from a scale restored too late.
    world().SetSceneList({
        {"Menu", [this, &scaleAtLoad] { scaleAtLoad = world().TimeScale(); }},
        {"Mission", [] {}},
    });
    // On the popup this button leaves the mission for the menus.
    Press(true, "PrivacyButton");
    Step();
    EXPECT_EQ(world().ActiveSceneName(), "Menu");
    EXPECT_EQ(scaleAtLoad, 1);
    // The popup outlives scene loads, so it has to be hidden on leaving or it would lie over the
    // menus.
    EXPECT_FALSE(Popup().IsShown());
}

TEST_F(PauseTest, NoPauseWhereTheSceneForbidsItOrAnotherScreenFroze) {
    bool allowed = false;
    // Captured by reference and asked at the time of the press, so changing allowed below is
    // enough to change the answer.
    parts.pause->pauseAllowed = [&allowed] { return allowed; };
    PressPause();
    EXPECT_FALSE(Popup().IsShown());
    allowed = true;
    world().SetTimeScale(0);  // the result screen froze the game
    PressPause();
    EXPECT_FALSE(Popup().IsShown());
    EXPECT_FALSE(Player().paused);
    // The refused press must not touch the time scale either: treating the freeze as a pause of
    // its own would set the game running behind the other screen.
    EXPECT_EQ(world().TimeScale(), 0);
}

}  // namespace
}  // namespace player
