/*
 * Opens the game's real scenes in a test world and checks what the audio layer plays in them, then
 * loads each shipped .wav file by itself. SetUp names the asset folder and the scene list; a test
 * then opens a scene by index and in most cases steps the world before looking. What was played is
 * read in two ways: the mixer's voices give the gains of the moment, while the sound recorder
 * keeps events that can be queried after they happened.
 */
#include "content/SceneAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

namespace content {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(VEX_SOURCE_DIR) / "assets";

class SceneAudioTest : public testing::Test, public testsupport::TestWorld {
protected:
    // The asset folder is set before a scene opens, because clips are named by paths relative to
    // it, such as "Music/" and a file's stem.
    void SetUp() override {
        platform::Audio::SetResourceFolder(kAssets.string());
        world().SetSceneList(SceneList());
    }
    // Gives null both when the scene has no "Music" object and when that object carries no audio
    // source, so callers check the result once.
    platform::AudioSource* Music() {
        platform::GameObject* music = world().FindObject("Music");
        return music ? music->GetComponent<platform::AudioSource>() : nullptr;
    }
};

TEST_F(SceneAudioTest, TheMenuAndEveryMissionLoopTheirMusicInTheMusicGroup) {
    struct Case {
        int scene;
        std::string_view clip;
    };
    std::vector<Case> cases = {{0, kMenuMusic}};
    // Starts at 2: scene 1 is held to neither the menu's clip nor the missions'.
    for (int i = 2; i < world().SceneCount(); ++i) cases.push_back({i, kMissionMusic});
    for (const Case& c : cases) {
        SCOPED_TRACE(world().SceneName(c.scene));
        world().OpenScene(c.scene);
        Step();
        platform::AudioSource* music = Music();
        ASSERT_TRUE(music);
        ASSERT_TRUE(music->clip);
        EXPECT_EQ(c.clip, music->clip->Name());
        EXPECT_TRUE(music->IsPlaying());
        EXPECT_TRUE(music->loop);
        EXPECT_EQ(platform::AudioGroup::Music, music->group);
        EXPECT_EQ(0, music->spatialBlend);
        // Exactly one event from this source: a track started twice would still pass the IsPlaying
        // check above.
        EXPECT_EQ(1u, platform::SoundRecorder::Current()->Count(
                          platform::SoundQuery().Clip(c.clip).Emitter(music)));
    }
}

TEST_F(SceneAudioTest, MutingTheMusicGroupSilencesTheMenuMusic) {
    world().OpenScene(0);
    Step();
    // Gives the louder of the two channels, or -1 when no playing voice belongs to the music
    // source. The -1 keeps a stopped track apart from a muted one, which has a voice with gain 0.
    auto heard = [this] {
        for (const platform::AudioMixer::Voice& v : platform::Audio::Mixer()->Voices())
            if (v.playing && v.source.Get() == Music())
                return std::max(v.gains.left, v.gains.right);
        return -1.0f;
    };
    EXPECT_GT(heard(), 0);
    platform::Audio::SetGroupMuted(platform::AudioGroup::Music, true);
    Step();
    EXPECT_EQ(0, heard());  // still playing, silently
}

TEST_F(SceneAudioTest, PressingAButtonClicks) {
    world().OpenScene(0);
    Step();
    std::vector<platform::Button*> buttons;
    world().FindComponents(buttons);
    auto clickable = std::find_if(buttons.begin(), buttons.end(),
                                  [](platform::Button* b) { return b->CanBeClicked(); });
    // Stops the test when no button can be clicked, since the iterator is dereferenced next.
    ASSERT_NE(clickable, buttons.end());
    ASSERT_TRUE((*clickable)->Click());
    const auto click = platform::SoundRecorder::Current()->Last(
        platform::SoundQuery().Clip(kButtonClick).Kind(platform::SoundEvent::Kind::OneShot));
    ASSERT_TRUE(click);
    EXPECT_EQ("UiSounds", click->object);
    EXPECT_EQ(platform::AudioGroup::Effects, click->group);
    EXPECT_EQ(0, click->spatialBlend);
}

TEST_F(SceneAudioTest, AMissionIsHeardFromItsMainCamera) {
    world().OpenScene(2);
    std::vector<platform::AudioListener*> listeners;
    world().FindComponents(listeners, true);
    ASSERT_EQ(1u, listeners.size());
    EXPECT_EQ("MainCamera", listeners[0]->gameObject().Name());
}

// Every sound the game ships is a short mono 16-bit clip at 22,050 Hz that really sounds.
TEST_F(SceneAudioTest, EveryShippedSoundLoadsAndIsNotSilent) {
    int checked = 0;
    for (const char* folder : {"Sounds", "Music"}) {
        for (const auto& entry : std::filesystem::directory_iterator(kAssets / folder)) {
            if (entry.path().extension() != ".wav") continue;
            // Folder and stem without the extension, the form LoadClip is given.
            const std::string path = std::string(folder) + "/" + entry.path().stem().string();
            SCOPED_TRACE(path);
            std::shared_ptr<const platform::AudioClip> clip = platform::Audio::LoadClip(path);
            ASSERT_TRUE(clip);
            EXPECT_EQ(22050, clip->SampleRate());
            const bool music = std::string_view(folder) == "Music";
            // Music must last between 8 and 30 seconds, an effect between 0.005 and 5.
            EXPECT_GT(clip->Length(), music ? 8.0f : 0.005f);
            EXPECT_LT(clip->Length(), music ? 30.0f : 5.0f);
            float peak = 0;
            // The largest absolute sample, so a clip that swings mostly below zero counts as loud
            // too.
            for (float s : clip->Samples()) peak = std::max(peak, std::fabs(s));
            EXPECT_GT(peak, 0.3f);
            EXPECT_LE(peak, 1.0f);
            ++checked;
        }
    }
    // Without this count, empty folders would pass, as the loop body would never run.
    EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace content
