#pragma once

#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace platform {

// A sound emitter on a scene object: plays its clip (looping or once) and any number of
// overlapping one-shots from the object's position. Settings may change while it plays (a
// moving NPC's footsteps follow it; a volume change is heard at once). Every play, one-shot and
// stop is recorded (SoundRecorder).
//
// The bypass flags are kept for the scenes that set them; this mixer has no effects, listener
// effects or reverb zones for them to bypass.
class AudioSource final : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;        // [0, 1]
    float pitch = 1;         // play speed, [0, 3]; 0 holds the sound where it is
    float spatialBlend = 0;  // 0 heard flat (2D), 1 fully placed in the scene (3D)
    float dopplerLevel = 1;  // 0 turns the pitch change of moving sounds off
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    float minDistance = 1;    // full loudness within
    float maxDistance = 500;  // silent beyond (linear roll-off) or no quieter (logarithmic)
    AudioRolloff rolloffMode = AudioRolloff::Logarithmic;
    bool loop = false;
    bool playOnAwake = true;  // plays clip each time the emitter becomes active
    bool mute = false;        // keeps playing, silently
    AudioGroup group = AudioGroup::Effects;

    // Plays clip from its start (restarting it if it was playing); one-shots go on. Nothing
    // happens without a clip; an inactive emitter logs and plays nothing.
    void Play();
    // Plays another clip once, over whatever is sounding, at volume x volumeScale. A missing
    // clip or an inactive emitter is logged and plays nothing.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1);
    // Cuts everything the emitter is playing, one-shots included.
    void Stop();
    // Whether the clip or any one-shot is still sounding.
    bool IsPlaying() const;
    // Seconds into the playing clip (not the one-shots); 0 when it is not playing.
    float Time() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
