/*
 * Creates one looping, non-positional music emitter in the current world and returns its object to
 * the caller.
 */
#include "content/SceneMusic.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace content {
namespace {
// Music sits under the effects, which carry the game's information.
constexpr float kMusicVolume = 0.55f;
}  // namespace

platform::GameObject* BuildSceneMusic(std::string_view clipPath) {
    platform::GameObject* music = platform::CreateObject("Music");
    // The lambda holds a view, not a copy of the path, so the characters behind clipPath must last
    // until it has run.
    music->AddComponent<platform::AudioSource>([clipPath](platform::AudioSource& source) {
        source.clip = platform::Audio::LoadClip(clipPath);
        source.loop = true;
        source.playOnAwake = true;
        source.spatialBlend = 0;
        source.volume = kMusicVolume;
        source.group = platform::AudioGroup::Music;
    });
    return music;
}

}  // namespace content
