#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Ref.h"

namespace platform {

class Animator;

// One thing an animator did: a parameter took a new value, a trigger was set, or a layer
// entered a state.
struct AnimationEvent {
    enum class Kind { Parameter, Trigger, StateEntered };
    Kind kind = Kind::Parameter;
    std::uint64_t number = 0;  // running number in the recorder
    std::uint64_t frame = 0;
    double gameTime = 0;
    Ref<Animator> animator;
    std::string_view object;  // the animator's object's name when it happened
    std::string_view name;    // the parameter or the state
    AnimatorParameterType type = AnimatorParameterType::Float;
    float value = 0;  // the new value (ints whole, bools 0/1); 1 for a trigger
    int layer = 0;    // for StateEntered
};

// What the current world's animators did, for tests and scripts: every value a parameter took
// (only changes are kept: setting the value it already has records nothing), every trigger set
// (each call counts) and every state entered. Keeps the newest kCapacity events; the totals of
// triggers by name are exact however long the run. Always on; recording does not allocate once
// warm (names are interned, the history is a fixed ring).
class AnimationRecorder {
public:
    static constexpr std::size_t kCapacity = 16384;

    // The current world's recorder (made on first use); nullptr without a world.
    static AnimationRecorder* Current();

    // Filters: an empty name or a null animator matches all.
    // Every value the parameter took, oldest first.
    std::vector<float> Values(std::string_view parameter, const Animator* animator = nullptr) const;
    std::vector<int> IntValues(std::string_view parameter,
                               const Animator* animator = nullptr) const;
    // How many times the trigger was set (by one animator: within the held history).
    std::uint64_t TriggerCount(std::string_view trigger, const Animator* animator = nullptr) const;
    // The states a layer entered, oldest first.
    std::vector<std::string_view> StatesEntered(const Animator* animator = nullptr,
                                                int layer = 0) const;
    // The held events with number >= since, oldest first.
    std::vector<AnimationEvent> Events(std::uint64_t since = 0) const;
    // The number the next event will get (a mark for "since now").
    std::uint64_t NextNumber() const;
    void Clear();

    // Used by Animator.
    void Record(AnimationEvent event, std::string_view objectName, std::string_view name);

    AnimationRecorder();
    ~AnimationRecorder();
    AnimationRecorder(const AnimationRecorder&) = delete;
    AnimationRecorder& operator=(const AnimationRecorder&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
