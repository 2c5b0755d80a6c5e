#include "content/SceneAudio.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ButtonClickSound.h"
#include "platform/core/World.h"

namespace content {
namespace {
// Music sits under the effects, which carry the game's information.
constexpr float kMusicVolume = 0.55f;
constexpr float kClickVolume = 0.6f;
}  // namespace

void BuildSceneAudio(std::string_view musicPath) {
    platform::GameObject* music = platform::CreateObject("Music");
    music->AddComponent<platform::AudioSource>([musicPath](platform::AudioSource& source) {
        source.clip = platform::Audio::LoadClip(musicPath);
        source.loop = true;
        source.playOnAwake = true;
        source.spatialBlend = 0;
        source.volume = kMusicVolume;
        source.group = platform::AudioGroup::Music;
    });

    platform::GameObject* ui = platform::CreateObject("UiSounds");
    ui->AddComponent<platform::AudioSource>([](platform::AudioSource& source) {
        source.playOnAwake = false;
        source.spatialBlend = 0;
    });
    ui->AddComponent<platform::ButtonClickSound>([](platform::ButtonClickSound& click) {
        click.clip = platform::Audio::LoadClip(kButtonClick);
        click.volume = kClickVolume;
    });
}

}  // namespace content
