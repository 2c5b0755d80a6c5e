#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/core/Ref.h"

namespace platform {

class AudioListener;
class AudioSource;
class World;

namespace detail {

// The sound state of one world (a world service), shared by the audio classes (not for game
// code). Its per-frame update is a draw-phase hook of that world.
struct AudioWorld {
    explicit AudioWorld(World& world);
    AudioWorld(const AudioWorld&) = delete;
    AudioWorld& operator=(const AudioWorld&) = delete;

    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
    SoundRecorder recorder;
    std::string folder;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> missing;   // paths already logged as missing
    std::vector<Ref<AudioListener>> listeners;    // in the order they became active
    std::vector<Ref<AudioSource>> pointEmitters;  // PlayClipAtPoint's, of the loaded scene
    std::size_t nextPointEmitter = 0;
    std::array<float, 2> groupVolume{1, 1};
    std::array<bool, 2> groupMuted{false, false};
    float masterVolume = 1;
    Vector3 lastListenerPosition;
    bool hasListenerPosition = false;
};

// The current world's sound state, made (and its per-frame update hooked) on first use;
// nullptr without a world.
AudioWorld* CurrentAudio();
AudioWorld& AudioOf(World& world);

}  // namespace detail
}  // namespace platform
