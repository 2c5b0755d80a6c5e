/*
 * Builds keyframed clips and samples their tracks at a given time. The builder gathers keys into
 * one track for each pair of path and property, sorts them by time and, for rotations, works out
 * the arc between neighbouring keys in advance. Sampling then finds the first key after the time
 * and blends it with the key before it, reading those arcs instead of computing an inverse cosine.
 * The search relies on sorted keys and the arcs on their order, so keys must not be moved once the
 * arcs exist.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// The index of the first key after time, so keys[i - 1] and keys[i] bracket it.
template <class V>
std::size_t UpperKey(const std::vector<Keyframe<V>>& keys, float time) {
    // The comparison is strict, so a time that falls exactly on a key counts as past it. With keys
    // at 0, 0.5 and 1, time 0.5 gives 2, and time 1 gives 3, the key count, which the samplers
    // read as "after the last key".
    return static_cast<std::size_t>(
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const Keyframe<V>& key) { return t < key.time; }) -
        keys.begin());
}

// UpperKey, starting from the key the last sample fell before: sampled times mostly move forward
// by less than a key's span, so the key found last time (or the next) is nearly always the one.
template <class V>
std::size_t UpperKey(const std::vector<Keyframe<V>>& keys, float time, std::uint32_t& hint) {
    const std::size_t count = keys.size();
    // i is time's upper key exactly when the key before it is not after time and it is.
    const auto fits = [&](std::size_t i) {
        return (i == 0 || !(time < keys[i - 1].time)) && (i == count || time < keys[i].time);
    };
    std::size_t i = hint;
    // The hint may be any number, so it is checked against the count before fits reads a key with
    // it. When playback loops back to the start, neither this key nor the next fits and the full
    // search takes over.
    if (i > count || !fits(i)) {
        if (i < count && fits(i + 1))
            ++i;
        else
            i = UpperKey(keys, time);
    }
    hint = static_cast<std::uint32_t>(i);
    return i;
}

template <class V>
void SortKeys(std::vector<Keyframe<V>>& keys) {
    // Stable, so keys with equal times keep the order they were given in. Two keys at the same
    // time thus make a jump, with the later one's value holding from that moment.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<V>& a, const Keyframe<V>& b) { return a.time < b.time; });
}

}  // namespace

Vector3 AnimationTrack::SampleVector(float time) const {
    if (vectorKeys.empty()) return property == AnimatedProperty::Scale ? Vector3::One() : Vector3{};
    return VectorAt(time, UpperKey(vectorKeys, time));
}

Vector3 AnimationTrack::SampleVector(float time, std::uint32_t& key) const {
    if (vectorKeys.empty()) return property == AnimatedProperty::Scale ? Vector3::One() : Vector3{};
    return VectorAt(time, UpperKey(vectorKeys, time, key));
}

// The sample at time, i being its upper key.
Vector3 AnimationTrack::VectorAt(float time, std::size_t i) const {
    // The end cases also serve a track with a single key: its value holds at every time.
    if (i == 0) return vectorKeys.front().value;
    if (i == vectorKeys.size()) return vectorKeys.back().value;
    const Keyframe<Vector3>& a = vectorKeys[i - 1];
    const Keyframe<Vector3>& b = vectorKeys[i];
    const float span = b.time - a.time;
    // With keys at 0 and 0.5, time 0.125 blends a quarter of the way. The span test keeps a zero
    // span from dividing.
    return Vector3::Lerp(a.value, b.value, span > 0 ? (time - a.time) / span : 1.0f);
}

Quaternion AnimationTrack::SampleRotation(float time) const {
    if (rotationKeys.empty()) return Quaternion::Identity();
    return RotationAt(time, UpperKey(rotationKeys, time));
}

Quaternion AnimationTrack::SampleRotation(float time, std::uint32_t& key) const {
    if (rotationKeys.empty()) return Quaternion::Identity();
    return RotationAt(time, UpperKey(rotationKeys, time, key));
}

// Callers rule out an empty track first; front() and the size minus one below depend on that.
Quaternion AnimationTrack::RotationAt(float time, std::size_t i) const {
    if (i == 0) return rotationKeys.front().value;
    if (i == rotationKeys.size()) return rotationKeys.back().value;
    const Keyframe<Quaternion>& a = rotationKeys[i - 1];
    const Keyframe<Quaternion>& b = rotationKeys[i];
    if (a.value == b.value) return a.value;  // a pose held between two keys
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    // The key vectors are public, so a track filled without the builder may lack arcs; it takes
    // the general interpolation instead.
    if (arcs.size() != rotationKeys.size() - 1) return Quaternion::Slerp(a.value, b.value, t);
    // Spherical interpolation with the arc known in advance.
    const Arc& arc = arcs[i - 1];
    float wa = 1 - t, wb = t;
    // An inverseSine of 0 marks nearly equal keys, which keep the linear weights. Otherwise, for
    // keys 90 degrees of rotation apart, the angle is 45 degrees, and halfway both weights are sin
    // 22.5 / sin 45, about 0.541.
    if (arc.inverseSine > 0) {
        wa = std::sin((1 - t) * arc.angle) * arc.inverseSine;
        wb = std::sin(t * arc.angle) * arc.inverseSine;
    }
    // A quaternion and its negative are the same rotation, so negating the weight changes the way
    // taken, not the pose reached.
    if (arc.flip) wb = -wb;
    // Unit length already, but for the straight blend of nearly equal keys.
    Quaternion q(wa * a.value.x + wb * b.value.x, wa * a.value.y + wb * b.value.y,
                 wa * a.value.z + wb * b.value.z, wa * a.value.w + wb * b.value.w);
    if (arc.inverseSine > 0) return q;
    const float scale = 1.0f / std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x * scale, q.y * scale, q.z * scale, q.w * scale};
}

const AnimationTrack* AnimationClip::FindTrack(std::string_view path,
                                               AnimatedProperty property) const {
    for (const AnimationTrack& track : tracks_)
        if (track.property == property && track.path == path) return &track;
    return nullptr;
}

AnimationClip::Builder AnimationClip::Build(std::string name, float lengthSeconds) {
    return Builder(std::move(name), lengthSeconds);
}

AnimationClip::Builder::Builder(std::string name, float lengthSeconds)
    : clip_(std::make_shared<AnimationClip>()) {
    clip_->name_ = std::move(name);
    clip_->length_ = lengthSeconds;
}

// Returns an emptied track, which is how a repeated path and property replaces the earlier keys.
// The reference points into a vector that may grow, so it holds only until the next track is
// added.
AnimationTrack& AnimationClip::Builder::TrackFor(std::string path, AnimatedProperty property) {
    for (AnimationTrack& track : clip_->tracks_)
        if (track.property == property && track.path == path) {
            track.vectorKeys.clear();
            track.rotationKeys.clear();
            track.arcs.clear();
            return track;
        }
    AnimationTrack& track = clip_->tracks_.emplace_back();
    track.path = std::move(path);
    track.property = property;
    return track;
}

AnimationClip::Builder& AnimationClip::Builder::Position(std::string path,
                                                         std::vector<Keyframe<Vector3>> keys) {
    AnimationTrack& track = TrackFor(std::move(path), AnimatedProperty::Position);
    track.vectorKeys = std::move(keys);
    SortKeys(track.vectorKeys);
    return *this;
}

// Angles become quaternions before any blending, so each step takes the shorter way: keys at 0 and
// 270 degrees about one axis turn 90 degrees backwards. A longer turn needs keys in between.
AnimationClip::Builder& AnimationClip::Builder::Euler(std::string path,
                                                      std::vector<Keyframe<Vector3>> degreeKeys) {
    std::vector<Keyframe<Quaternion>> keys;
    keys.reserve(degreeKeys.size());
    for (const Keyframe<Vector3>& key : degreeKeys)
        keys.push_back({key.time, Quaternion::Euler(key.value)});
    return Rotation(std::move(path), std::move(keys));
}

AnimationClip::Builder& AnimationClip::Builder::Rotation(std::string path,
                                                         std::vector<Keyframe<Quaternion>> keys) {
    AnimationTrack& track = TrackFor(std::move(path), AnimatedProperty::Rotation);
    track.rotationKeys = std::move(keys);
    // Unit length first, because the dot product below is taken as the cosine of the angle.
    for (Keyframe<Quaternion>& key : track.rotationKeys) key.value = key.value.Normalized();
    SortKeys(track.rotationKeys);
    track.arcs.clear();
    for (std::size_t i = 1; i < track.rotationKeys.size(); ++i) {
        const Quaternion& a = track.rotationKeys[i - 1].value;
        const Quaternion& b = track.rotationKeys[i].value;
        AnimationTrack::Arc arc;
        double dot = Quaternion::Dot(a, b);
        arc.flip = dot < 0;
        if (arc.flip) dot = -dot;
        // Nearly the same rotation: the sine ratio is ill-conditioned, a straight blend is
        // exact enough.
        if (dot < 0.9999) {
            arc.angle = static_cast<float>(std::acos(std::min(dot, 1.0)));
            arc.inverseSine = 1.0f / std::sin(arc.angle);
        }
        // Stored for nearly equal keys too, so that arcs[i - 1] always belongs to keys i - 1 and
        // i.
        track.arcs.push_back(arc);
    }
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Scale(std::string path,
                                                      std::vector<Keyframe<Vector3>> keys) {
    AnimationTrack& track = TrackFor(std::move(path), AnimatedProperty::Scale);
    track.vectorKeys = std::move(keys);
    SortKeys(track.vectorKeys);
    return *this;
}

std::shared_ptr<const AnimationClip> AnimationClip::Builder::Done() {
    // Written as a negation so that a NaN length is replaced as well. Each track is sorted, so its
    // last key is its latest; a clip with keys only at time 0 gets 1 s.
    if (!(clip_->length_ > 0)) {
        float last = 0;
        for (const AnimationTrack& track : clip_->tracks_) {
            if (!track.vectorKeys.empty()) last = std::max(last, track.vectorKeys.back().time);
            if (!track.rotationKeys.empty()) last = std::max(last, track.rotationKeys.back().time);
        }
        clip_->length_ = last > 0 ? last : 1.0f;
    }
    // The finished clip leaves the builder, and a fresh one takes its place, so later calls on the
    // builder cannot alter a clip already shared. The fresh one has no name and a length of 0.
    std::shared_ptr<const AnimationClip> done = std::move(clip_);
    clip_ = std::make_shared<AnimationClip>();
    return done;
}

}  // namespace platform
