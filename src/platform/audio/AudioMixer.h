#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class AudioSource;

// How loudness falls with distance between the minimum and maximum distance: Linear from full
// at the minimum to silence at the maximum; Logarithmic as min / distance (full inside the
// minimum, held at min / max beyond the maximum).
enum class AudioRolloff { Logarithmic, Linear };

// Where sounds are heard from: the listener's position and its right-hand direction (which
// side is which ear).
struct ListenerPose {
    Vector3 position;
    Vector3 right = Vector3::Right();
};

struct StereoGains {
    float left = 1;
    float right = 1;
};

// The distance attenuation of a sound at distance metres, in [0, 1].
float DistanceAttenuation(AudioRolloff rolloff, float minDistance, float maxDistance,
                          float distance);

// The loudness of each ear for a sound of volume at position: a 2D sound (blend 0) is heard at
// its volume in both ears; a 3D one (blend 1) is attenuated by distance and panned towards the
// side it is on; blends between mix the two. Panning keeps the near ear at full level and
// lowers the far one, down to 1 - kMaxPan for a sound straight to the side.
StereoGains SpatialGains(float volume, float spatialBlend, AudioRolloff rolloff, float minDistance,
                         float maxDistance, Vector3 position, const ListenerPose& listener);
constexpr float kMaxPan = 0.8f;

// The pitch change of a moving sound: the Doppler ratio for a source and a listener moving at
// the given velocities (metres per second), scaled by dopplerLevel (0 turns it off) and kept
// within [0.5, 2].
float DopplerRatio(float dopplerLevel, Vector3 sourcePosition, Vector3 sourceVelocity,
                   Vector3 listenerPosition, Vector3 listenerVelocity);

// The voices of one world. The game side (the frame's update) starts, stops and steers voices
// and advances their play time by the real frame time, so whether a sound is still playing is
// the same with or without a sound card; the output side (the audio device's thread) mixes the
// same voices into stereo at the device's rate, each with its own read position. The two meet
// under a lock once a frame. A voice is reused only once both sides are done with it.
class AudioMixer {
public:
    static constexpr int kVoiceCount = 64;

    // A voice as the game side sees it.
    struct Voice {
        bool playing = false;        // still sounding by the game's clock
        bool stopRequested = false;  // cut by Stop: the output side stops too
        Ref<AudioSource> source;
        std::shared_ptr<const AudioClip> clip;
        // The clip the output side reads; kept alive here until the output moves on from it.
        std::shared_ptr<const AudioClip> outputClip;
        bool oneShot = false;
        float volumeScale = 1;
        bool loop = false;
        double position = 0;  // in clip samples
        std::uint64_t startFrame = 0;
        std::uint64_t startOrder = 0;
        StereoGains gains{0, 0};  // what each ear hears now, group volume included
        float rate = 1;           // clip samples per second of real time (pitch, Doppler)
        Vector3 lastSourcePosition;
        bool hasLastPosition = false;
    };

    AudioMixer();

    // Takes a free voice (or steals the oldest one-shot when none is free) and starts clip on it;
    // returns the voice's index, or -1 when every voice is a loop that cannot be cut.
    int Start(Ref<AudioSource> source, std::shared_ptr<const AudioClip> clip, bool oneShot,
              float volumeScale, bool loop, std::uint64_t frame);
    // Stops every voice of the source (one-shots too); returns how many were sounding.
    int StopSource(const AudioSource* source);
    // Stops the source's main (not one-shot) voice; returns whether one was sounding.
    bool StopMainVoice(const AudioSource* source);
    bool IsSourcePlaying(const AudioSource* source) const;
    // Seconds into the source's main voice, 0 when it has none.
    float MainVoiceTime(const AudioSource* source) const;

    // The game side's view of the voices (for tests and the per-frame update).
    std::array<Voice, kVoiceCount>& Voices() { return voices_; }
    const std::array<Voice, kVoiceCount>& Voices() const { return voices_; }

    // Advances each playing voice by seconds of real time at its rate and ends the ones that
    // ran out (a loop wraps). Voices started in frame `frame` are left at their start.
    void Advance(double seconds, std::uint64_t frame);
    // Hands the game side's voices to the output side (starts, stops, gains, rates). Called
    // once a frame, after the gains are set.
    void Publish();

    // Output side: mixes frames of interleaved stereo at sampleRate into out (overwritten).
    // Called from the audio device's thread, or by tests. Nothing here allocates.
    void Render(float* out, int frames, int sampleRate);
    // Whether the output side has a device pulling from it; without one, its voices are done
    // at once.
    void SetOutputAttached(bool attached);
    // Multiplies everything the output side mixes (the listener's volume).
    void SetMasterVolume(float volume);

private:
    struct OutputVoice {
        const AudioClip* clip = nullptr;  // kept alive by the game-side voice's outputClip
        bool playing = false;
        bool loop = false;
        double position = 0;
        float rate = 1;
        StereoGains target{0, 0};
        StereoGains current{0, 0};
        std::uint32_t generation = 0;  // which start of the slot this is
    };
    bool SlotFree(int index) const;

    std::array<Voice, kVoiceCount> voices_;
    std::array<std::uint32_t, kVoiceCount> generations_{};  // bumped on each start
    std::array<bool, kVoiceCount> outputBusy_{};  // the output side was still playing at Publish
    std::uint64_t nextStartOrder_ = 1;

    mutable std::mutex mutex_;  // guards output_ and outputAttached_
    std::array<OutputVoice, kVoiceCount> output_;
    bool outputAttached_ = false;
    float masterVolume_ = 1;
};

}  // namespace platform
