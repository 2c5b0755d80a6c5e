#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// Which part of a placement a track drives: local position, local rotation or local scale.
enum class AnimatedProperty { Position, Rotation, Scale };

template <class V>
struct Keyframe {
    float time = 0;  // seconds from the start of the clip
    V value{};
};

// The keys of one property of one child object, found by its path under the animated object
// ("Hips/LeftLeg": names of direct children joined by '/'; "" is the animated object itself).
// Positions and scales are interpolated linearly between keys, rotations spherically; before
// the first key the first value holds, after the last key the last.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe<Vector3>> vectorKeys;       // position or scale, by time
    std::vector<Keyframe<Quaternion>> rotationKeys;  // rotation, by time
    // By pair of neighbouring rotation keys: the arc between them, worked out once when the
    // clip is built so that sampling needs no inverse cosine (the builder fills it in).
    struct Arc {
        float angle = 0;        // half the rotation angle between the keys, radians
        float inverseSine = 0;  // 1 / sin(angle), 0 when the keys are (nearly) the same
        bool flip = false;      // the second key is negated to take the shorter way
    };
    std::vector<Arc> arcs;

    Vector3 SampleVector(float time) const;
    Quaternion SampleRotation(float time) const;
    // The same samples, with key: the caller's note of the key its last sample of this track fell
    // before. Times that move forward (or stay) then find their keys without a search; any value
    // gives the same sample, and key is updated.
    Vector3 SampleVector(float time, std::uint32_t& key) const;
    Quaternion SampleRotation(float time, std::uint32_t& key) const;

private:
    Vector3 VectorAt(float time, std::size_t key) const;
    Quaternion RotationAt(float time, std::size_t key) const;
};

// A pose animation made in code: keyframed local placements of the parts of a figure (legs,
// arms, torso, a rifle). Immutable once built and shared by every animator that plays it.
//
//   auto walk = AnimationClip::Build("Walk", 1.0f)
//                   .Euler("LeftLeg", {{0, {30, 0, 0}}, {0.5f, {-30, 0, 0}}, {1, {30, 0, 0}}})
//                   .Position("Torso", {{0, {0, 1.2f, 0}}, {0.25f, {0, 1.25f, 0}}})
//                   .Done();
class AnimationClip {
public:
    class Builder;
    static Builder Build(std::string name, float lengthSeconds);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
    // The track of path and property, or nullptr.
    const AnimationTrack* FindTrack(std::string_view path, AnimatedProperty property) const;

private:
    std::string name_;
    float length_ = 0;
    std::vector<AnimationTrack> tracks_;
};

// Collects a clip's tracks. Keys may be given in any order (they are sorted by time); a path
// and property given twice keep the later keys. A clip's length must be positive: a length of
// 0 or less becomes the time of its last key, or 1 s when it has no keys.
class AnimationClip::Builder {
public:
    Builder(std::string name, float lengthSeconds);

    Builder& Position(std::string path, std::vector<Keyframe<Vector3>> keys);
    // Rotation keys as angles in degrees (z, then x, then y, as Quaternion::Euler).
    Builder& Euler(std::string path, std::vector<Keyframe<Vector3>> degreeKeys);
    Builder& Rotation(std::string path, std::vector<Keyframe<Quaternion>> keys);
    Builder& Scale(std::string path, std::vector<Keyframe<Vector3>> keys);

    std::shared_ptr<const AnimationClip> Done();

private:
    AnimationTrack& TrackFor(std::string path, AnimatedProperty property);
    std::shared_ptr<AnimationClip> clip_;
};

}  // namespace platform
