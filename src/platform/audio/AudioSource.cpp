/*
 * Turns an emitter's calls into mixer voices and writes a matching event to the recorder. Both
 * come from the current world's sound state; without a world the calls do nothing, and the queries
 * answer false or 0. Starts are recorded only after the mixer has given them a voice, so the
 * record holds no play that was refused. The enable and disable hooks tie the sound to the
 * emitter's active state.
 */
#include "platform/audio/AudioSource.h"

#include <string>

#include "platform/audio/AudioWorld.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// Copies the settings by value, so later changes to the emitter do not alter the recorded event.
// Clip length and the number of voices stopped are left to the caller.
SoundEvent Snapshot(AudioSource& source, SoundEvent::Kind kind, const detail::AudioWorld& audio) {
    SoundEvent event;
    event.kind = kind;
    event.emitter = Ref<AudioSource>(&source);
    event.position = source.transform().Position();
    event.volume = source.volume;
    event.pitch = source.pitch;
    event.spatialBlend = source.spatialBlend;
    event.dopplerLevel = source.dopplerLevel;
    event.minDistance = source.minDistance;
    event.maxDistance = source.maxDistance;
    event.rolloff = source.rolloffMode;
    event.loop = source.loop;
    event.mute = source.mute;
    event.group = source.group;
    // Slot 1 holds the music level and slot 0 that of any other group.
    const std::size_t group = source.group == AudioGroup::Music ? 1 : 0;
    event.groupGain = audio.groupMuted[group] ? 0.0f : audio.groupVolume[group];
    return event;
}

}  // namespace

void AudioSource::Play() {
    detail::AudioWorld* audio = detail::CurrentAudio();
    if (!audio || !clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Write("AudioSource on " + gameObject().Name() + ": cannot play while inactive");
        return;
    }
    // Ending the old main voice first keeps the emitter to one, so Time has a single voice to
    // report. This restart records no separate stop.
    audio->mixer->StopMainVoice(this);
    if (audio->mixer->Start(Ref<AudioSource>(this), clip, false, 1, loop,
                            gameObject().world().FrameCount()) < 0)
        return;
    SoundEvent event = Snapshot(*this, SoundEvent::Kind::Play, *audio);
    event.clipLength = clip->Length();
    audio->recorder.Record(event, gameObject().Name(), clip->Name());
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    detail::AudioWorld* audio = detail::CurrentAudio();
    if (!audio) return;
    if (!oneShotClip) {
        Log::Write("AudioSource on " + gameObject().Name() + ": PlayOneShot without a clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Write("AudioSource on " + gameObject().Name() + ": cannot play while inactive");
        return;
    }
    // A negative scale becomes 0: the one-shot still takes a voice and is recorded, but at no
    // volume.
    const float scale = volumeScale < 0 ? 0.0f : volumeScale;
    if (audio->mixer->Start(Ref<AudioSource>(this), oneShotClip, true, scale, false,
                            gameObject().world().FrameCount()) < 0)
        return;
    SoundEvent event = Snapshot(*this, SoundEvent::Kind::OneShot, *audio);
    // Overrides the snapshot with what this one-shot does: volume 0.5 at scale 0.5 is recorded as
    // 0.25, and never as a loop, whatever the emitter's own setting.
    event.volume = volume * scale;
    event.loop = false;
    event.clipLength = oneShotClip->Length();
    audio->recorder.Record(event, gameObject().Name(), oneShotClip->Name());
}

// Recorded even when nothing was sounding, with voicesStopped at 0, unlike the stop in OnDisable.
void AudioSource::Stop() {
    detail::AudioWorld* audio = detail::CurrentAudio();
    if (!audio) return;
    SoundEvent event = Snapshot(*this, SoundEvent::Kind::Stop, *audio);
    event.voicesStopped = audio->mixer->StopSource(this);
    audio->recorder.Record(event, gameObject().Name(), {});
}

bool AudioSource::IsPlaying() const {
    detail::AudioWorld* audio = detail::CurrentAudio();
    return audio && audio->mixer->IsSourcePlaying(this);
}

float AudioSource::Time() const {
    detail::AudioWorld* audio = detail::CurrentAudio();
    return audio ? audio->mixer->MainVoiceTime(this) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Falls silent with its object; recorded as a stop only when it cut something.
    detail::AudioWorld* audio = detail::CurrentAudio();
    // Asked before stopping, because StopSource clears the playing flags this check reads.
    if (!audio || !audio->mixer->IsSourcePlaying(this)) return;
    SoundEvent event = Snapshot(*this, SoundEvent::Kind::Stop, *audio);
    event.voicesStopped = audio->mixer->StopSource(this);
    audio->recorder.Record(event, gameObject().Name(), {});
}

}  // namespace platform
