/*
 * Keeps the sound state of the current world and drives it frame by frame. The static calls look
 * up the current world's AudioWorld each time, and without a world they do nothing or return a
 * default. Constructing an AudioWorld hooks Tick into the world's Draw phase, where each playing
 * voice gets its gains and rate from its source and the listener before the mixer advances. A
 * group volume or mute set during a frame therefore reaches sounding voices at the next Tick,
 * whereas the master volume goes to the mixer at once.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {
namespace detail {
namespace {

std::size_t GroupIndex(AudioGroup group) {
    return group == AudioGroup::Music ? 1 : 0;
}

// Once a frame, after the late updates: voices follow their emitters and the listener, then
// advance by the real frame time and go to the output.
void Tick(AudioWorld& audio, World& world) {
    ListenerPose listener;
    Vector3 listenerVelocity;
    const double seconds = world.UnscaledDeltaTime();
    // Refs that test false are dropped first, because the loop below dereferences each one without
    // a check.
    std::erase_if(audio.listeners, [](const Ref<AudioListener>& l) { return !l; });
    for (const Ref<AudioListener>& ref : audio.listeners) {
        // The first active entry wins. AudioListener adds itself at the end of the list when
        // enabled, so that is the one enabled earliest.
        if (!ref->IsActiveAndEnabled()) continue;
        const Transform& t = ref->transform();
        listener.position = t.Position();
        listener.right = t.Right();
        break;
    }
    // Velocity is the change in position since the last tick, so moving 0.5 units in 0.02 s gives
    // 25 units per second. The first tick has no earlier position and a frame of zero length would
    // divide by zero; both leave the velocity as constructed.
    if (audio.hasListenerPosition && seconds > 0)
        listenerVelocity =
            (listener.position - audio.lastListenerPosition) / static_cast<float>(seconds);
    audio.lastListenerPosition = listener.position;
    audio.hasListenerPosition = true;

    AudioMixer& mixer = *audio.mixer;
    for (AudioMixer::Voice& voice : mixer.Voices()) {
        if (!voice.playing) continue;
        AudioSource* source = voice.source.Get();
        // A voice cannot outlast its source: when that is gone or inactive the voice is ended
        // here, and the code below can use source without a null check.
        if (!source || !source->IsActiveAndEnabled()) {
            voice.playing = false;
            voice.stopRequested = true;
            continue;
        }
        const Vector3 position = source->transform().Position();
        const float groupGain = audio.groupMuted[GroupIndex(source->group)]
                                    ? 0.0f
                                    : audio.groupVolume[GroupIndex(source->group)];
        // Only the source's own volume is clamped here. With volume 0.8, a voice scale of 0.5 and
        // a group gain of 0.5 the result is 0.2. Muting just zeroes this value, so the voice keeps
        // its place in the clip.
        const float volume =
            source->mute ? 0.0f
                         : std::clamp(source->volume, 0.0f, 1.0f) * voice.volumeScale * groupGain;
        voice.gains = SpatialGains(volume, source->spatialBlend, source->rolloffMode,
                                   source->minDistance, source->maxDistance, position, listener);
        float doppler = 1;
        // Sources with no spatial blend keep a ratio of 1. Otherwise the blend scales the effect:
        // a doppler level of 1 at blend 0.5 counts as 0.5.
        if (voice.hasLastPosition && seconds > 0 && source->spatialBlend > 0) {
            const Vector3 velocity =
                (position - voice.lastSourcePosition) / static_cast<float>(seconds);
            doppler =
                DopplerRatio(source->dopplerLevel * std::clamp(source->spatialBlend, 0.0f, 1.0f),
                             position, velocity, listener.position, listenerVelocity);
        }
        // Stored even when the doppler step was skipped, so that the next frame measures its
        // velocity over one frame only.
        voice.lastSourcePosition = position;
        voice.hasLastPosition = true;
        // Clip samples consumed per second: a 44100 Hz clip at pitch 1.5 without doppler runs at
        // 66150. A negative pitch is clamped to 0.
        voice.rate = static_cast<float>(voice.clip->SampleRate()) *
                     std::clamp(source->pitch, 0.0f, 3.0f) * doppler;
        // A one-shot ends after one pass even if its source is set to loop.
        voice.loop = !voice.oneShot && source->loop;
    }
    // Advance must follow the loop, so that it works with this frame's rates and gains and sees
    // the voices that were just ended.
    mixer.Advance(seconds, world.FrameCount());
    mixer.Publish();
}

}  // namespace

AudioWorld::AudioWorld(World& world) {
    // The hook holds this and the world by reference, so both must still exist whenever the Draw
    // phase runs.
    world.AddHook(World::Phase::Draw, [this, &world] { Tick(*this, world); });
}

AudioWorld* CurrentAudio() {
    World* world = World::CurrentOrNull();
    return world ? &world->Service<AudioWorld>() : nullptr;
}

AudioWorld& AudioOf(World& world) {
    return world.Service<AudioWorld>();
}

}  // namespace detail

using detail::AudioWorld;
using detail::CurrentAudio;

namespace {
std::size_t GroupIndex(AudioGroup group) {
    return group == AudioGroup::Music ? 1 : 0;
}
}  // namespace

void Audio::SetResourceFolder(std::string folder) {
    if (AudioWorld* audio = CurrentAudio()) audio->folder = std::move(folder);
}

std::string Audio::ResourceFolder() {
    AudioWorld* audio = CurrentAudio();
    return audio ? audio->folder : std::string();
}

std::shared_ptr<const AudioClip> Audio::LoadClip(std::string_view path) {
    AudioWorld* audio = CurrentAudio();
    if (!audio) return nullptr;
    // Both caches are consulted before the disk, so a path that failed once is neither read nor
    // logged again until RegisterClip supplies it.
    if (auto it = audio->clips.find(path); it != audio->clips.end()) return it->second;
    if (audio->missing.contains(path)) return nullptr;
    // This text is logged as it stands when the folder is empty; otherwise a failing LoadWav
    // replaces it.
    std::string error = "no resource folder is set";
    std::shared_ptr<const AudioClip> clip;
    if (!audio->folder.empty()) {
        const std::string file =
            (std::filesystem::path(audio->folder) / (std::string(path) + ".wav")).string();
        clip = AudioClip::LoadWav(file, std::string(path), error);
        if (!clip) error = file + ": " + error;
    }
    if (!clip) {
        audio->missing.emplace(path);
        Log::Write("No sound " + std::string(path) + " (" + error + ")");
        return nullptr;
    }
    audio->clips.emplace(std::string(path), clip);
    return clip;
}

std::vector<std::shared_ptr<const AudioClip>> Audio::LoadClipSeries(std::string_view path) {
    std::vector<std::shared_ptr<const AudioClip>> series;
    AudioWorld* audio = CurrentAudio();
    if (!audio) return series;
    // The series stops at the first gap: with _1, _2 and _4 on disk it holds two clips. A file
    // that exists but cannot be read ends it too, after LoadClip has logged it.
    for (int i = 1;; ++i) {
        const std::string name = std::string(path) + "_" + std::to_string(i);
        // Only a variation that is there is read, so the end of the series is not an error.
        const bool present =
            audio->clips.contains(name) ||
            (!audio->folder.empty() &&
             std::filesystem::exists(std::filesystem::path(audio->folder) / (name + ".wav")));
        std::shared_ptr<const AudioClip> clip = present ? LoadClip(name) : nullptr;
        if (!clip) break;
        series.push_back(std::move(clip));
    }
    if (series.empty()) Log::Write("No sounds " + std::string(path) + "_1, _2, ...");
    return series;
}

void Audio::RegisterClip(std::shared_ptr<const AudioClip> clip) {
    AudioWorld* audio = CurrentAudio();
    if (!audio || !clip) return;
    // Keeps a name from being listed as both missing and loaded.
    audio->missing.erase(clip->Name());
    // The pointer is moved inside the assignment, after Name() has been read for the key. A clip
    // already under that name is replaced in the cache, while holders of the old one keep it.
    audio->clips[clip->Name()] = std::move(clip);
}

void Audio::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position,
                            const PointSound& settings) {
    AudioWorld* audio = CurrentAudio();
    if (!audio || !clip) return;
    std::vector<Ref<AudioSource>>& pool = audio->pointEmitters;
    if (pool.size() < static_cast<std::size_t>(kPointEmitters))
        pool.resize(static_cast<std::size_t>(kPointEmitters));
    // A quiet emitter if there is one, else the next in turn (the one that started longest ago).
    std::size_t chosen = audio->nextPointEmitter % pool.size();
    // The search starts at the next emitter in turn and wraps round. An empty slot counts as
    // quiet, so emitters are made only as needed. If all 12 are sounding and the turn is at 5,
    // chosen stays 5 and the turn moves to 6.
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const std::size_t at = (audio->nextPointEmitter + i) % pool.size();
        if (!pool[at] || !pool[at]->IsPlaying()) {
            chosen = at;
            break;
        }
    }
    // This may equal the pool size; the modulo at the next call wraps it to 0.
    audio->nextPointEmitter = chosen + 1;
    if (!pool[chosen]) {
        // Made in the loaded scene, so they go with it; the next scene makes its own.
        GameObject* object = World::Current().CreateObject("PointSound");
        pool[chosen] = object->AddComponent<AudioSource>([](AudioSource& s) {
            s.playOnAwake = false;
            s.spatialBlend = 1;
            s.dopplerLevel = 0;
            s.rolloffMode = AudioRolloff::Linear;
        });
    }
    AudioSource& emitter = *pool[chosen];
    // The old sound has to stop before the emitter is moved, since Tick reads position, volume and
    // pitch from the source and would apply the new ones to it.
    if (emitter.IsPlaying()) emitter.Stop();
    emitter.transform().SetPosition(position);
    emitter.volume = settings.volume;
    emitter.pitch = settings.pitch;
    emitter.minDistance = settings.minDistance;
    emitter.maxDistance = settings.maxDistance;
    emitter.PlayOneShot(std::move(clip));
}

void Audio::SetGroupVolume(AudioGroup group, float volume) {
    // Clamping on the way in keeps GroupGain within 0 to 1 for its callers.
    if (AudioWorld* audio = CurrentAudio())
        audio->groupVolume[GroupIndex(group)] = std::clamp(volume, 0.0f, 1.0f);
}

float Audio::GroupVolume(AudioGroup group) {
    AudioWorld* audio = CurrentAudio();
    return audio ? audio->groupVolume[GroupIndex(group)] : 1.0f;
}

void Audio::SetGroupMuted(AudioGroup group, bool muted) {
    if (AudioWorld* audio = CurrentAudio()) audio->groupMuted[GroupIndex(group)] = muted;
}

bool Audio::GroupMuted(AudioGroup group) {
    AudioWorld* audio = CurrentAudio();
    return audio && audio->groupMuted[GroupIndex(group)];
}

float Audio::GroupGain(AudioGroup group) {
    return GroupMuted(group) ? 0.0f : GroupVolume(group);
}

void Audio::SetMasterVolume(float volume) {
    if (AudioWorld* audio = CurrentAudio()) {
        audio->masterVolume = std::clamp(volume, 0.0f, 1.0f);
        // Tick works out only source and group levels, so the mixer has to be told of the master
        // volume separately.
        audio->mixer->SetMasterVolume(audio->masterVolume);
    }
}

float Audio::MasterVolume() {
    AudioWorld* audio = CurrentAudio();
    return audio ? audio->masterVolume : 1.0f;
}

AudioMixer* Audio::Mixer() {
    AudioWorld* audio = CurrentAudio();
    return audio ? audio->mixer.get() : nullptr;
}

// The recorder is part of the AudioWorld, so the pointer must not be kept beyond that world.
SoundRecorder* Audio::Recorder() {
    AudioWorld* audio = CurrentAudio();
    return audio ? &audio->recorder : nullptr;
}

SoundRecorder* SoundRecorder::Current() {
    return Audio::Recorder();
}

}  // namespace platform
