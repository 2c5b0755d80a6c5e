#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {

class AudioSource;

// One play, one-shot or stop of an emitter, with the emitter's settings at that moment.
struct SoundEvent {
    enum class Kind { Play, OneShot, Stop };
    Kind kind = Kind::Play;
    std::uint64_t number = 0;  // running number in the recorder
    std::uint64_t frame = 0;
    double gameTime = 0;
    double realTime = 0;
    Ref<AudioSource> emitter;
    std::string_view object;  // the emitter's object's name when it happened
    std::string_view clip;    // the clip's resource path; empty for a stop
    float clipLength = 0;
    Vector3 position;  // the emitter's world position
    float volume = 0;  // the emitter's volume times the one-shot's scale
    float pitch = 1;
    float spatialBlend = 0;
    float dopplerLevel = 0;
    float minDistance = 0;
    float maxDistance = 0;
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    bool loop = false;
    bool mute = false;
    AudioGroup group = AudioGroup::Effects;
    float groupGain = 1;    // the group's level then (0 when muted)
    int voicesStopped = 0;  // for a stop: how many sounds it cut
};

// Which events a query wants: every field left empty matches all. A clip matches by its whole
// resource path ("Sounds/rifle_shot_2") or, for a name without '/', by the path's last part
// ("rifle_shot_2"); either also matches its numbered variations ("rifle_shot" matches
// "Sounds/rifle_shot_1" and "Sounds/rifle_shot_2", not "Sounds/rifle_shot_big").
struct SoundQuery {
    std::string_view clip;
    std::string_view object;
    const AudioSource* emitter = nullptr;
    std::optional<SoundEvent::Kind> kind;
    bool playsOnly = false;   // plays and one-shots, no stops
    std::uint64_t since = 0;  // events numbered at least this

    // Chained setters: SoundQuery().Clip("rifle_shot").Since(mark).
    SoundQuery& Clip(std::string_view value) { return clip = value, *this; }
    SoundQuery& Object(std::string_view value) { return object = value, *this; }
    SoundQuery& Emitter(const AudioSource* value) { return emitter = value, *this; }
    SoundQuery& Kind(SoundEvent::Kind value) { return kind = value, *this; }
    SoundQuery& PlaysOnly() { return playsOnly = true, *this; }
    SoundQuery& Since(std::uint64_t number) { return since = number, *this; }
};

// What the current world's emitters played, for tests and scripts (and all a headless run
// has of its sound). Keeps the newest kCapacity events; the play counts by clip are exact
// however long the run. Recording does not allocate once warm.
class SoundRecorder {
public:
    static constexpr std::size_t kCapacity = 16384;
    // Plays (one-shots included) of each clip so far, by resource path.
    using PlayCounts = std::unordered_map<std::string_view, std::uint64_t>;

    // The current world's recorder; nullptr without a world.
    static SoundRecorder* Current();

    std::vector<SoundEvent> Events(const SoundQuery& query = {}) const;
    std::size_t Count(const SoundQuery& query) const;
    std::optional<SoundEvent> Last(const SoundQuery& query) const;
    // Plays of a clip (matched as in SoundQuery) since the recorder began.
    std::uint64_t PlayCount(std::string_view clip) const;
    // Plays of the clip since the counts were taken.
    std::uint64_t PlaysSince(const PlayCounts& before, std::string_view clip) const;
    const PlayCounts& Counts() const { return counts_; }
    // The number the next event will get (a mark for "since now").
    std::uint64_t NextNumber() const;
    void Clear();

    static bool ClipMatches(std::string_view clipPath, std::string_view wanted);

    // Used by AudioSource.
    void Record(SoundEvent event, std::string_view objectName, std::string_view clipName);

    SoundRecorder();
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    PlayCounts counts_;
};

}  // namespace platform
