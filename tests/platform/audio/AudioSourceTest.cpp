/*
 * Tests sound emitters from the play call to the mixer and the recorder. The fixture builds a
 * world with a listener on the camera and an emitter on a soldier 5.5 units ahead; stepping the
 * world by fixed frames moves the sounds on and updates their gains. Results are read in two
 * places: the mixer's voices show what is sounding now and how loudly in each ear, while the
 * recorder keeps events with the settings they were played with. No audio device output is
 * examined.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60;

// The samples are constant because the tests look at length, name and gains, not at the waveform.
// 0.5 s gives 11025 samples, or 30 frames of kFrame.
std::shared_ptr<const AudioClip> Tone(std::string name, float seconds) {
    constexpr int kRate = 22050;
    return AudioClip::FromSamples(
        std::move(name), std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.5f),
        kRate);
}

class AudioSourceTest : public testing::Test {
protected:
    // Members are initialised in this order, so the world has to stand before the objects created
    // in it.
    testsupport::TestWorld test;
    World& world = test.world();
    GameObject* camera = world.CreateObject("Main Camera");
    GameObject* soldier = world.CreateObject("Soldier");
    AudioSource* voice = nullptr;
    std::shared_ptr<const AudioClip> alert = Tone("Sounds/alert_1", 0.5f);
    std::shared_ptr<const AudioClip> taunt = Tone("Sounds/taunt_1", 1.0f);
    std::shared_ptr<const AudioClip> music = Tone("Music/menu_loop", 2.0f);

    void SetUp() override {
        camera->AddComponent<AudioListener>();
        soldier->transform().SetPosition({0, 0, 5.5f});
        // The voice emitter an NPC adds when it becomes active.
        voice = soldier->AddComponent<AudioSource>([](AudioSource& s) {
            s.spatialBlend = 1;
            s.volume = 0.7f;
            // Without Doppler, moving the soldier or the camera changes gains but not playing
            // speed, which keeps the frame counts below exact.
            s.dopplerLevel = 0;
            s.bypassEffects = s.bypassListenerEffects = s.bypassReverbZones = true;
            s.maxDistance = 10;
            s.rolloffMode = AudioRolloff::Linear;
            s.playOnAwake = false;
        });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // Needs a current recorder; the pointer is not checked.
    SoundRecorder& Recorder() { return *SoundRecorder::Current(); }
    // The gains of the sounding voices of an emitter, one entry a voice.
    std::vector<StereoGains> GainsOf(const AudioSource* source) {
        // Returns copies, so a result does not follow later frames. A muted voice still counts,
        // with gains of zero, while an ended one is left out.
        std::vector<StereoGains> gains;
        for (const AudioMixer::Voice& v : Audio::Mixer()->Voices())
            if (v.playing && v.source.Get() == source) gains.push_back(v.gains);
        return gains;
    }
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEndWithTheirClips) {
    voice->PlayOneShot(alert);
    Frames(12);  // 0.2 s into the alert
    voice->PlayOneShot(taunt, 0.5f);
    Frames(1);
    EXPECT_EQ(2u, GainsOf(voice).size());  // the taunt does not cut the alert
    EXPECT_TRUE(voice->IsPlaying());
    // 31 frames, about 0.52 s, have now passed for the alert, but just 19, about 0.32 s, for the
    // taunt.
    Frames(18);  // the alert's 0.5 s are over
    EXPECT_EQ(1u, GainsOf(voice).size());
    EXPECT_TRUE(voice->IsPlaying());
    // The taunt has now had 79 frames, about 1.3 s of its 1 s.
    Frames(60);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(AudioSourceTest, StopCutsTheClipAndEveryOneShot) {
    voice->clip = taunt;
    voice->loop = true;
    voice->Play();
    voice->PlayOneShot(alert);
    voice->PlayOneShot(alert);
    Frames(1);
    ASSERT_EQ(3u, GainsOf(voice).size());
    voice->Stop();
    // IsPlaying turns false at once, without a frame in between.
    EXPECT_FALSE(voice->IsPlaying());
    Frames(1);
    EXPECT_TRUE(GainsOf(voice).empty());
    const std::optional<SoundEvent> stop =
        Recorder().Last(SoundQuery().Kind(SoundEvent::Kind::Stop));
    ASSERT_TRUE(stop);
    // One Stop event covers the looping clip and both one-shots.
    EXPECT_EQ(3, stop->voicesStopped);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndALoopGoesOnUntilStopped) {
    voice->clip = alert;
    voice->loop = true;
    voice->Play();
    voice->PlayOneShot(taunt);
    Frames(20);
    EXPECT_NEAR(20 * kFrame, voice->Time(), 1e-4);
    voice->Play();
    EXPECT_FLOAT_EQ(0, voice->Time());
    EXPECT_EQ(2u, GainsOf(voice).size());  // one clip voice, and the one-shot goes on
    // Time wraps with the loop, so it stays below the clip's 0.5 s even after four rounds.
    Frames(120);                           // 2 s of a 0.5 s loop
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_LT(voice->Time(), 0.5f);
}

TEST_F(AudioSourceTest, DistanceSideAndSettingsSetWhatEachEarHears) {
    voice->PlayOneShot(alert);
    Frames(1);
    ASSERT_EQ(1u, GainsOf(voice).size());
    // 5.5 m ahead with linear roll-off from 1 to 10: half of 0.7 in both ears.
    EXPECT_NEAR(0.35f, GainsOf(voice)[0].left, 1e-4f);
    EXPECT_NEAR(0.35f, GainsOf(voice)[0].right, 1e-4f);

    soldier->transform().SetPosition({3, 0, 0});  // the voice follows its object
    Frames(1);
    // At distance 3 the linear roll-off from 1 to 10 leaves (10 - 3) / (10 - 1) = 7/9. The near
    // ear gets all of that, the far ear less because of the pan.
    EXPECT_NEAR(0.7f * 7 / 9, GainsOf(voice)[0].right, 1e-4f);
    EXPECT_LT(GainsOf(voice)[0].left, GainsOf(voice)[0].right);

    camera->transform().SetPosition({3, 0, 0});  // the listener moves onto it
    Frames(1);
    // Distance is now 0, which is inside the minimum and has no side, so the full volume of 0.7
    // returns.
    EXPECT_NEAR(0.7f, GainsOf(voice)[0].left, 1e-4f);

    voice->mute = true;  // a muted emitter goes on silently
    Frames(1);
    ASSERT_EQ(1u, GainsOf(voice).size());
    EXPECT_EQ(0, GainsOf(voice)[0].left);
}

TEST_F(AudioSourceTest, AMutedGroupPlaysOnSilentlyAndIsHeardAgainWhereItIs) {
    GameObject* player = world.CreateObject("MenuMusic");
    AudioSource* source = player->AddComponent<AudioSource>([this](AudioSource& s) {
        s.clip = music;
        s.loop = true;
        s.group = AudioGroup::Music;
    });  // plays on awake
    Frames(10);
    ASSERT_EQ(1u, GainsOf(source).size());
    EXPECT_FLOAT_EQ(1, GainsOf(source)[0].left);

    Audio::SetGroupMuted(AudioGroup::Music, true);
    voice->PlayOneShot(taunt);  // effects are not touched
    Frames(30);
    EXPECT_FLOAT_EQ(0, GainsOf(source)[0].left);
    // The taunt lasts 60 frames, so after 30 its voice is still there to be read.
    EXPECT_GT(GainsOf(voice)[0].left, 0);
    Audio::SetGroupMuted(AudioGroup::Music, false);
    Audio::SetGroupVolume(AudioGroup::Music, 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(0.25f, GainsOf(source)[0].left);
    // 10 frames before the mute, 30 during it and 1 after make 41: the clip's time ran on while it
    // was silent.
    EXPECT_NEAR(41 * kFrame, source->Time(), 1e-4);

    Audio::SetGroupMuted(AudioGroup::Effects, true);
    voice->PlayOneShot(alert);
    EXPECT_EQ(0, Recorder().Last(SoundQuery().Clip("alert_1"))->groupGain);  // recorded as silenced
}

TEST_F(AudioSourceTest, AnEmitterFallsSilentWithItsObjectAndCannotPlayWhileInactive) {
    voice->PlayOneShot(alert);
    Frames(1);
    // Deactivating the object ends its sounds at once; no frame is stepped before the check.
    soldier->SetActive(false);
    EXPECT_FALSE(voice->IsPlaying());
    Log::ClearHistory();
    voice->PlayOneShot(alert);
    EXPECT_FALSE(voice->IsPlaying());
    ASSERT_EQ(1u, Log::History().size());
    EXPECT_NE(std::string::npos, Log::History()[0].find("cannot play while inactive"));

    soldier->SetActive(true);
    voice->PlayOneShot(taunt);
    world.Destroy(soldier);
    Frames(2);
    // Looks through all voices instead of using GainsOf, because the emitter has been destroyed
    // and its pointer must not be used.
    for (const AudioMixer::Voice& v : Audio::Mixer()->Voices()) EXPECT_FALSE(v.playing);
}

TEST_F(AudioSourceTest, TheRecorderKeepsWhatPlayedWhereAndWhenWithItsSettings) {
    Frames(3);
    voice->pitch = 0.97f;
    voice->PlayOneShot(taunt, 0.5f);
    Frames(2);
    voice->Stop();
    GameObject* gun = world.CreateObject("Rifle");
    gun->AddComponent<AudioSource>([](AudioSource& s) { s.playOnAwake = false; })
        ->PlayOneShot(Tone("Sounds/rifle_shot", 0.3f));

    // The Stop event between the two plays is filtered out, so index 0 is the taunt and index 1
    // the rifle.
    const std::vector<SoundEvent> plays = Recorder().Events(SoundQuery().PlaysOnly());
    ASSERT_EQ(2u, plays.size());
    const SoundEvent& line = plays[0];
    EXPECT_EQ(SoundEvent::Kind::OneShot, line.kind);
    EXPECT_EQ("Soldier", line.object);
    EXPECT_EQ("Sounds/taunt_1", line.clip);
    EXPECT_FLOAT_EQ(1.0f, line.clipLength);
    // The recorded volume is the emitter's 0.7 times the one-shot's 0.5.
    EXPECT_FLOAT_EQ(0.35f, line.volume);
    EXPECT_FLOAT_EQ(0.97f, line.pitch);
    EXPECT_FLOAT_EQ(1, line.spatialBlend);
    EXPECT_FLOAT_EQ(10, line.maxDistance);
    EXPECT_EQ(AudioRolloff::Linear, line.rolloff);
    EXPECT_EQ(5.5f, line.position.z);
    EXPECT_NEAR(3 * kFrame, line.gameTime, 1e-9);
    EXPECT_EQ(voice, line.emitter.Get());

    EXPECT_EQ(1u, Recorder().Count(SoundQuery().Clip("taunt_1")));
    EXPECT_EQ(1u, Recorder().Count(SoundQuery().Clip("Sounds/taunt_1")));
    EXPECT_EQ(1u, Recorder().Count(SoundQuery().Clip("Sounds/taunt")));  // any variation
    EXPECT_EQ(1u, Recorder().Count(SoundQuery().Clip("taunt")));
    // A clip query matches the full name or its last part, each with or without the variation
    // number. Another number, a cut-off word or a trailing underscore does not match.
    EXPECT_EQ(0u, Recorder().Count(SoundQuery().Clip("taunt_2")));
    EXPECT_EQ(0u, Recorder().Count(SoundQuery().Clip("tau")));
    EXPECT_EQ(0u, Recorder().Count(SoundQuery().Clip("Sounds/taunt_")));
    EXPECT_EQ(1u, Recorder().Count(SoundQuery().Object("Rifle")));
    EXPECT_EQ(1u, Recorder().Count(SoundQuery().Emitter(voice).Kind(SoundEvent::Kind::Stop)));
    // Since includes the event with the given number, so adding 1 skips the taunt itself.
    EXPECT_EQ(0u, Recorder().Count(SoundQuery().Clip("taunt_1").Since(line.number + 1)));

    // The snapshot already holds one taunt and the rifle shot. Two more taunts make 3 in total but
    // 2 since then, and the rifle stays at 0.
    const SoundRecorder::PlayCounts before = Recorder().Counts();
    voice->PlayOneShot(taunt);
    voice->PlayOneShot(taunt);
    EXPECT_EQ(3u, Recorder().PlayCount("taunt_1"));
    EXPECT_EQ(2u, Recorder().PlaysSince(before, "taunt_1"));
    EXPECT_EQ(0u, Recorder().PlaysSince(before, "rifle_shot"));
}

TEST_F(AudioSourceTest, ASoundAtAPointIsPlacedThereFromASmallPool) {
    Audio::PlayClipAtPoint(alert, {4, 0, 0}, PointSound{.volume = 0.5f});
    Frames(1);
    std::optional<SoundEvent> impact = Recorder().Last(SoundQuery().Object("PointSound"));
    ASSERT_TRUE(impact);
    EXPECT_EQ(4, impact->position.x);
    EXPECT_FLOAT_EQ(0.5f, impact->volume);
    EXPECT_EQ(1, impact->spatialBlend);
    EXPECT_EQ(AudioRolloff::Linear, impact->rolloff);
    // The checked access throws if the emitter has no sounding voice, instead of reading past an
    // empty vector.
    const StereoGains gains = GainsOf(impact->emitter.Get()).at(0);
    EXPECT_GT(gains.right, gains.left);

    // Three more calls than there are emitters force reuse. No frame passes, so no taunt can end
    // by itself and free a place.
    for (int i = 0; i < Audio::kPointEmitters + 3; ++i) Audio::PlayClipAtPoint(taunt, {0, 0, 1});
    std::vector<GameObject*> emitters;
    for (GameObject* object : world.Objects())
        if (object->Name() == "PointSound") emitters.push_back(object);
    EXPECT_EQ(static_cast<std::size_t>(Audio::kPointEmitters), emitters.size());
    int sounding = 0;
    // A voice may have no source, so that is tested before its object is read.
    for (const AudioMixer::Voice& v : Audio::Mixer()->Voices())
        sounding += v.playing && v.source && v.source->gameObject().Name() == "PointSound";
    EXPECT_EQ(Audio::kPointEmitters, sounding);  // the oldest were cut to make room
}

TEST_F(AudioSourceTest, OneShotWithoutAClipIsLogged) {
    Log::ClearHistory();
    voice->PlayOneShot(nullptr);
    ASSERT_EQ(1u, Log::History().size());
    EXPECT_NE(std::string::npos, Log::History()[0].find("PlayOneShot without a clip"));
    // The refused call leaves no event behind either.
    EXPECT_EQ(0u, Recorder().Count(SoundQuery()));
}

TEST_F(AudioSourceTest, AWarmFrameOfSoundAllocatesNothing) {
    if (!testsupport::AllocationCounter::Available())
        GTEST_SKIP() << "allocations are counted under ASan";
    // This warm-up plays a clip and a one-shot and stops them before counting starts, so that
    // first-use allocations are not measured.
    voice->clip = taunt;
    voice->loop = true;
    voice->Play();
    voice->PlayOneShot(alert);
    voice->Stop();
    Frames(2);
    const int allocations = testsupport::AllocationCounter::During([&] {
        for (int frame = 0; frame < 60; ++frame) {
            // Six one-shots start, at frames 0 to 50. Each lasts 30 frames, so they overlap and
            // voices are taken and freed during the measurement.
            if (frame % 10 == 0) voice->PlayOneShot(alert);
            if (frame == 30) voice->Play();
            // Moving from x 0 to 5.9 changes distance and side, so the gains differ from frame to
            // frame.
            soldier->transform().SetPosition({frame * 0.1f, 0, 3});
            Frames(1);
        }
        voice->Stop();
    });
    EXPECT_EQ(0, allocations);
}

}  // namespace
}  // namespace platform
