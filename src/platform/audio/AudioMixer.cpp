/*
 * Mixes a fixed set of voices into stereo, keeping one copy of their state for the game's clock
 * and another for the audio thread. Start and the stop calls change only the game's copy; Advance
 * moves it on, and Publish carries the changes across, after which Render mixes from its own copy.
 * A per-slot generation number tells Publish that a slot holds a new sound. Publish, Render and
 * the two setters share a mutex, while the other voice calls take no lock and so belong on the
 * game's thread. The free functions turn positions and speeds into gains and a pitch ratio.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"

namespace platform {
namespace {

constexpr float kSpeedOfSound = 343.0f;

// Keeps a loud mix from wrapping: linear up to the knee, then bent smoothly towards 1.
float SoftClip(float x) {
    constexpr float kKnee = 0.75f;
    const float magnitude = std::fabs(x);
    if (magnitude <= kKnee) return x;
    // The slope is 1 at the knee, so the curve joins the straight part without a corner. An input
    // of 1 gives 0.75 + 0.25 * tanh(1), about 0.94.
    const float bent = kKnee + (1 - kKnee) * std::tanh((magnitude - kKnee) / (1 - kKnee));
    return x < 0 ? -bent : bent;
}

}  // namespace

float DistanceAttenuation(AudioRolloff rolloff, float minDistance, float maxDistance,
                          float distance) {
    const float minD = std::max(minDistance, 0.0f);
    // A maximum below the minimum is raised to it, which keeps the result within [0, 1].
    const float maxD = std::max(maxDistance, minD);
    if (distance <= minD) return 1;
    if (rolloff == AudioRolloff::Linear) {
        if (distance >= maxD || maxD <= minD) return 0;
        // With minimum 1 and maximum 5, a distance of 2 gives (5 - 2) / (5 - 1) = 0.75.
        return (maxD - distance) / (maxD - minD);
    }
    // With a maximum of 0 as well, the division below would be 0 / 0.
    if (minD <= 0) return 0;
    return minD / std::min(distance, maxD);
}

StereoGains SpatialGains(float volume, float spatialBlend, AudioRolloff rolloff, float minDistance,
                         float maxDistance, Vector3 position, const ListenerPose& listener) {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    const float level = std::max(volume, 0.0f);
    const Vector3 offset = position - listener.position;
    const float distance = offset.Magnitude();
    const float attenuation = DistanceAttenuation(rolloff, minDistance, maxDistance, distance);
    // Blends the flat and the attenuated level: volume 1, blend 0.5 and attenuation 0.2 give 0.5 +
    // 0.1 = 0.6.
    const float loudness = level * ((1 - blend) + blend * attenuation);
    float side = 0;  // -1 fully left, 1 fully right
    // A sound practically at the listener has no direction, so it stays centred and the division
    // by a near-zero distance is avoided.
    if (distance > 1e-4f) side = Vector3::Dot(offset / distance, listener.right.Normalized());
    const float pan = blend * kMaxPan * std::clamp(side, -1.0f, 1.0f);
    StereoGains gains;
    // Only the far ear is lowered: side 0.5 at blend 1 gives pan 0.4, so the left ear gets 0.6 of
    // the loudness and the right ear all of it.
    gains.left = loudness * (pan > 0 ? 1 - pan : 1);
    gains.right = loudness * (pan < 0 ? 1 + pan : 1);
    return gains;
}

float DopplerRatio(float dopplerLevel, Vector3 sourcePosition, Vector3 sourceVelocity,
                   Vector3 listenerPosition, Vector3 listenerVelocity) {
    if (dopplerLevel <= 0) return 1;
    const Vector3 towardListener = (listenerPosition - sourcePosition).Normalized();
    if (towardListener.SqrMagnitude() == 0) return 1;
    // Speeds along the line from source to listener: the source closing in raises the pitch,
    // the listener moving away lowers it.
    const float sourceSpeed = dopplerLevel * Vector3::Dot(sourceVelocity, towardListener);
    const float listenerSpeed = dopplerLevel * Vector3::Dot(listenerVelocity, towardListener);
    // A source at or above the speed of sound would make this zero or negative; held at 1, the
    // ratio stays positive and the clamp limits it. A source closing in at 34.3 on a still
    // listener gives 343 / 308.7, about 1.11.
    const float denominator = std::max(kSpeedOfSound - sourceSpeed, 1.0f);
    return std::clamp((kSpeedOfSound - listenerSpeed) / denominator, 0.5f, 2.0f);
}

AudioMixer::AudioMixer() = default;

// outputBusy_ is as old as the last Publish, so a stopped voice that was sounding on the output
// keeps its slot until the next one.
bool AudioMixer::SlotFree(int index) const {
    const std::size_t i = static_cast<std::size_t>(index);
    return !voices_[i].playing && !outputBusy_[i];
}

int AudioMixer::Start(Ref<AudioSource> source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                      float volumeScale, bool loop, std::uint64_t frame) {
    int slot = -1;
    for (int i = 0; i < kVoiceCount && slot < 0; ++i)
        if (SlotFree(i)) slot = i;
    if (slot < 0) {
        // Every voice is taken: cut the one that has sounded longest, loops last.
        std::uint64_t oldest = 0;
        for (int i = 0; i < kVoiceCount; ++i) {
            const Voice& v = voices_[static_cast<std::size_t>(i)];
            if (v.loop) continue;
            if (slot < 0 || v.startOrder < oldest) {
                slot = i;
                oldest = v.startOrder;
            }
        }
    }
    if (slot < 0) return -1;
    // A stolen slot is simply overwritten. outputClip is left alone, because the output side may
    // still be reading the old clip until Publish swaps it.
    Voice& voice = voices_[static_cast<std::size_t>(slot)];
    voice.playing = true;
    voice.stopRequested = false;
    voice.source = source;
    voice.clip = std::move(clip);
    voice.oneShot = oneShot;
    voice.volumeScale = volumeScale;
    voice.loop = loop;
    voice.position = 0;
    voice.startFrame = frame;
    voice.startOrder = nextStartOrder_++;
    voice.gains = {0, 0};
    // Plays at the clip's own speed until the rate is set from outside. The clip must not be null
    // here.
    voice.rate = static_cast<float>(voice.clip->SampleRate());
    voice.hasLastPosition = false;
    // The new number makes Publish restart the output side, even when the slot was stolen in
    // mid-sound.
    ++generations_[static_cast<std::size_t>(slot)];
    return slot;
}

// Only marks the voices; the output side falls silent at the next Publish.
int AudioMixer::StopSource(const AudioSource* source) {
    int stopped = 0;
    for (Voice& voice : voices_) {
        if (!voice.playing || voice.source.Get() != source) continue;
        voice.playing = false;
        voice.stopRequested = true;
        ++stopped;
    }
    return stopped;
}

bool AudioMixer::StopMainVoice(const AudioSource* source) {
    bool stopped = false;
    for (Voice& voice : voices_) {
        if (!voice.playing || voice.oneShot || voice.source.Get() != source) continue;
        voice.playing = false;
        voice.stopRequested = true;
        stopped = true;
    }
    return stopped;
}

bool AudioMixer::IsSourcePlaying(const AudioSource* source) const {
    for (const Voice& voice : voices_)
        if (voice.playing && voice.source.Get() == source) return true;
    return false;
}

float AudioMixer::MainVoiceTime(const AudioSource* source) const {
    for (const Voice& voice : voices_)
        if (voice.playing && !voice.oneShot && voice.source.Get() == source)
            return static_cast<float>(voice.position / voice.clip->SampleRate());
    return 0;
}

void AudioMixer::Advance(double seconds, std::uint64_t frame) {
    for (Voice& voice : voices_) {
        // A sound started this frame has not yet used up any of the frame's time.
        if (!voice.playing || voice.startFrame == frame) continue;
        const double count = static_cast<double>(voice.clip->Samples().size());
        voice.position += seconds * voice.rate;
        if (voice.position < count) continue;
        // A loop keeps its overshoot: position 130 in a clip of 100 samples becomes 30. An empty
        // clip ends here even when looping, as there is nothing to wrap around.
        if (voice.loop && count > 0) {
            voice.position = std::fmod(voice.position, count);
        } else {
            voice.playing = false;
        }
    }
}

void AudioMixer::Publish() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& voice = voices_[i];
        OutputVoice& out = output_[i];
        // Stops go first, so that a start handled below is not cut by them.
        if (voice.stopRequested) {
            out.playing = false;
            voice.stopRequested = false;
        }
        // Runs once per start. A sound that stopped before it was published never reaches the
        // output.
        if (voice.playing && out.generation != generations_[i]) {
            out.generation = generations_[i];
            voice.outputClip = voice.clip;
            out.clip = voice.outputClip.get();
            out.position = 0;
            // Without a device the start is still marked as taken over, so attaching one later
            // does not bring this sound in halfway.
            out.playing = outputAttached_;
            out.current = voice.gains;  // a sound starts at its level: no fade-in on the attack
        }
        if (out.generation == generations_[i]) {
            out.loop = voice.playing && voice.loop;
            out.rate = voice.rate;
            // If the game's clock ends a sound first, the output keeps its last gains while it
            // plays out the rest.
            out.target = voice.playing || out.playing ? voice.gains : StereoGains{0, 0};
        }
        if (!outputAttached_) out.playing = false;
        outputBusy_[i] = out.playing;
        // Dropping the clip waits for both sides, since the output holds only a raw pointer to it.
        if (!out.playing && !voice.playing) voice.outputClip.reset();
    }
}

void AudioMixer::Render(float* out, int frames, int sampleRate) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    if (frames <= 0 || sampleRate <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const float inverseFrames = 1.0f / static_cast<float>(frames);
    for (OutputVoice& voice : output_) {
        if (!voice.playing || !voice.clip) continue;
        const std::vector<float>& samples = voice.clip->Samples();
        const double count = static_cast<double>(samples.size());
        if (count <= 0) {
            voice.playing = false;
            continue;
        }
        // Clip samples per output frame: a rate of 22050 on a 44100 device steps by 0.5, so each
        // clip sample spans two frames.
        const double step = static_cast<double>(voice.rate) / sampleRate;
        const StereoGains from = voice.current;
        const StereoGains to = voice.target;
        for (int n = 0; n < frames; ++n) {
            // Linear interpolation between neighbouring samples; a loop reads across its seam.
            const std::size_t index = static_cast<std::size_t>(voice.position);
            const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
            const float a = samples[index];
            const float b = index + 1 < samples.size() ? samples[index + 1]
                            : voice.loop               ? samples[0]
                                                       : 0.0f;
            const float sample = a + (b - a) * fraction;
            // Gains glide across the buffer, so a moving or muted sound does not click.
            const float t = static_cast<float>(n + 1) * inverseFrames;
            out[2 * n] += sample * (from.left + (to.left - from.left) * t);
            out[2 * n + 1] += sample * (from.right + (to.right - from.right) * t);
            voice.position += step;
            // Ending or wrapping here keeps the position below count, which the samples[index]
            // read relies on.
            if (voice.position >= count) {
                if (!voice.loop) {
                    voice.playing = false;
                    break;
                }
                voice.position = std::fmod(voice.position, count);
            }
        }
        voice.current = to;
    }
    for (int n = 0; n < frames * 2; ++n) out[n] = SoftClip(out[n] * masterVolume_);
}

void AudioMixer::SetOutputAttached(bool attached) {
    std::lock_guard<std::mutex> lock(mutex_);
    outputAttached_ = attached;
    // Clearing these lets the next Publish release the slots and clips, as no Render call would
    // finish them.
    if (!attached)
        for (OutputVoice& voice : output_) voice.playing = false;
}

void AudioMixer::SetMasterVolume(float volume) {
    // Render reads the volume on the device's thread, so it changes only between buffers.
    std::lock_guard<std::mutex> lock(mutex_);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace platform
