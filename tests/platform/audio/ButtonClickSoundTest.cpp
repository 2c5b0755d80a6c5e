/*
 * Clicks two buttons and counts how often the click clip was played, to show that a single
 * ButtonClickSound on another object hears them, but only while its own object is active.
 */
#include "platform/audio/ButtonClickSound.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

TEST(ButtonClickSoundTest, ClicksForEveryButtonThatReallyClickedWhileItIsActive) {
    testsupport::TestWorld test;
    GameObject* sounds = test.world().CreateObject("UiSounds");
    sounds->AddComponent<AudioSource>([](AudioSource& s) { s.playOnAwake = false; });
    sounds->AddComponent<ButtonClickSound>([](ButtonClickSound& c) {
        c.clip = AudioClip::FromSamples("Sounds/ui_click", {0.5f, -0.5f}, 22050);
    });
    Button* play = test.world().CreateObject("Play")->AddComponent<Button>();
    Button* locked = test.world().CreateObject("Locked")->AddComponent<Button>();
    locked->interactable = false;
    // The count is a running total that no step resets, so a click that must stay silent shows as
    // an unchanged number: 1, 1, then 2.
    auto clicks = [] { return SoundRecorder::Current()->PlayCount("ui_click"); };

    play->Click();
    locked->Click();  // refused: no click heard
    EXPECT_EQ(1u, clicks());
    sounds->SetActive(false);
    play->Click();
    EXPECT_EQ(1u, clicks());
    // Reactivation has to make the component listen again, exactly once: a doubled subscription
    // would give 3 below.
    sounds->SetActive(true);
    play->Click();
    EXPECT_EQ(2u, clicks());
}

}  // namespace
}  // namespace platform
