#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"

namespace platform {

class AudioMixer;
class SoundRecorder;

// The output groups a sound belongs to, so that the player's settings can switch music and
// sound effects separately.
enum class AudioGroup { Effects, Music };

// How a sound played at a point is heard: fully 3D with linear roll-off.
struct PointSound {
    float volume = 1;
    float pitch = 1;
    float minDistance = 1;
    float maxDistance = 40;
};

// The sound of the current world: where clips are read from, the group volumes and mutes,
// what is sounding and what has been played. Each world (the program's, each test's) has its
// own. Every frame, after the late updates, emitters' voices follow their objects and the
// listener, advance by the real frame time (sound goes on while the game is paused) and go to
// the audio device when one is attached (see AudioDevice); without one they are only kept
// and recorded, the same way.
class Audio {
public:
    // Clips are WAV files in this folder: "Sounds/rifle_shot" is <folder>/Sounds/rifle_shot.wav.
    static void SetResourceFolder(std::string folder);
    static std::string ResourceFolder();
    // The clip at a resource path, read once per world and shared afterwards; nullptr (and a
    // log line, once per path) when there is no such file or it is not a sound.
    static std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
    // The numbered variations of a sound, "<path>_1", "<path>_2", ... up to the first that is
    // missing (footsteps, a soldier's alert lines); empty, with a log line, when there is none.
    static std::vector<std::shared_ptr<const AudioClip>> LoadClipSeries(std::string_view path);
    // Makes a clip made in code loadable under its name (tests, generated sounds).
    static void RegisterClip(std::shared_ptr<const AudioClip> clip);

    // Group volume in [0, 1] (default 1) and mute (default off). A muted group's sounds go on
    // playing silently, so music switched back on carries on where it is.
    static void SetGroupVolume(AudioGroup group, float volume);
    static float GroupVolume(AudioGroup group);
    static void SetGroupMuted(AudioGroup group, bool muted);
    static bool GroupMuted(AudioGroup group);
    // The level a group is heard at: its volume, or 0 while muted.
    static float GroupGain(AudioGroup group);

    // Everything heard is scaled by this (the listener's volume), in [0, 1].
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    // Plays clip once at position (an impact, a blast), from one of a few emitters the current
    // scene keeps for it ("PointSound" objects, made on first use); when all are sounding, the
    // one that started longest ago is cut. Effects group; a missing clip plays nothing.
    static void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position,
                                const PointSound& settings = {});
    static constexpr int kPointEmitters = 12;

    // The current world's mixer and recorder; nullptr without a world.
    static AudioMixer* Mixer();
    static SoundRecorder* Recorder();
};

}  // namespace platform
