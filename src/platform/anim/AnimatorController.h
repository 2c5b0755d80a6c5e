#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // ints and bools as 0/1 or the whole number
};

// How a condition tests its parameter: If / IfNot for bools and triggers (a trigger holds while
// it is set), Greater / Less for floats and ints, Equals / NotEqual for ints.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    int wholeThreshold = 0;  // threshold rounded to the nearest int, what Equals / NotEqual test
};

// A move from one state (or from any state) to another, taken in the first frame in which every
// condition holds and, with an exit time, the source state has reached that normalised time.
// Triggers among the conditions are consumed when it is taken.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalised time of the source. A looping source below 1 is tested at that point of every
    // loop; otherwise once the source's normalised time has reached it.
    float exitTime = 1;
    float duration = 0;  // cross-fade in seconds; 0 switches at once
    float offset = 0;    // normalised time the destination starts at
    // Only for transitions from any state: may restart the state the layer is already in.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be none: a state that only keeps time
    float length = 1;                           // seconds of one pass
    bool loop = true;
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying speed, or -1
    // The layer's transitions that may leave this state, in the order they are tried (those
    // from any state first, as given, then those from this one); the builder fills it in.
    std::vector<int> transitionsTried;
};

// How a layer combines with the layers below it: Override replaces their values with its own
// (by its weight), Additive adds its clips' change from their first key.
enum class LayerBlending { Override, Additive };

struct AnimatorLayer {
    std::string name;
    LayerBlending blending = LayerBlending::Override;
    float defaultWeight = 1;  // layer 0 always weighs 1
    // Paths the layer may drive (a path and everything under it); empty means all.
    std::vector<std::string> mask;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> transitions;
};

// The definition of a state machine: parameters, layers, states and transitions. Immutable once
// built and shared by every animator that uses it (a figure template and all its copies).
class AnimatorController {
public:
    class Builder;
    static Builder Build();

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& Layers() const { return layers_; }
    // -1 when absent.
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

// Builds a controller in code. Each call refines the last layer, state or transition named:
//
//   auto soldier = AnimatorController::Build()
//       .Int("AnimState").Trigger("Attack")
//       .Layer("Base")
//       .State("Idle", idle).State("Walk", walk).State("Die", die).Loop(false)
//       .Transition("Idle", "Walk").When("AnimState", ConditionMode::Equals, 1).Blend(0.2f)
//       .Transition("Walk", "Idle").When("AnimState", ConditionMode::Equals, 0).Blend(0.2f)
//       .Layer("Upper", LayerBlending::Override).Mask({"Torso"})
//       .State("Empty").State("Fire", fire).Loop(false)
//       .FromAnyState("Fire").When("Attack").Blend(0.05f)
//       .Transition("Fire", "Empty").ExitTime(1).Blend(0.1f)
//       .Done();
//
// A layer's first state is its default unless Default() says otherwise. State and parameter
// names are resolved by Done(), so transitions may name states declared later; a transition
// naming an unknown state or parameter, a condition that does not fit its parameter's type, or
// a transition with neither conditions nor exit time is logged and left out.
class AnimatorController::Builder {
public:
    Builder();

    Builder& Float(std::string name, float defaultValue = 0);
    Builder& Int(std::string name, int defaultValue = 0);
    Builder& Bool(std::string name, bool defaultValue = false);
    Builder& Trigger(std::string name);

    Builder& Layer(std::string name, LayerBlending blending = LayerBlending::Override,
                   float weight = 1);
    Builder& Mask(std::vector<std::string> paths);

    // A state plays its clip; its length is the clip's (1 s without a clip) unless Length says.
    Builder& State(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
    Builder& Loop(bool loop);
    Builder& Speed(float speed);
    Builder& SpeedParameter(std::string floatParameter);
    Builder& Length(float seconds);
    Builder& Default();  // the last state is its layer's default

    Builder& Transition(std::string from, std::string to);
    Builder& FromAnyState(std::string to, bool canTransitionToSelf = false);
    Builder& When(std::string parameter, ConditionMode mode = ConditionMode::If,
                  float threshold = 0);
    Builder& WhenNot(std::string parameter) {
        return When(std::move(parameter), ConditionMode::IfNot);
    }
    Builder& ExitTime(float normalizedTime);
    Builder& Blend(float seconds);
    Builder& Offset(float normalizedTime);

    std::shared_ptr<const AnimatorController> Done();

private:
    struct PendingCondition {
        std::string parameter;
        ConditionMode mode;
        float threshold;
    };
    struct PendingTransition {
        std::string from;  // empty: any state
        std::string to;
        std::vector<PendingCondition> conditions;
        AnimatorTransition settings;
    };
    struct PendingLayer {
        AnimatorLayer layer;
        std::vector<std::string> speedParameters;  // by state
        std::vector<bool> lengthSet;               // by state
        std::vector<PendingTransition> transitions;
    };
    PendingLayer& CurrentLayer();
    AnimatorState* CurrentState();
    PendingTransition* CurrentTransition();

    std::vector<AnimatorParameter> parameters_;
    std::vector<PendingLayer> layers_;
    bool lastWasTransition_ = false;
};

}  // namespace platform
