/*
 * Turns a chain of builder calls into an immutable controller. The calls only collect pending
 * layers, states and transitions that refer to each other by name; most of them act on the last
 * layer, state or transition added, so their order matters. Done() then resolves the names into
 * indices, drops transitions that cannot work with a log line, and precomputes for each state the
 * transitions to try.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <utility>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Gives the pairings Done() accepts between a condition and its parameter. A trigger takes only
// If, so an IfNot on one gets its whole transition left out; a float takes no equality test, while
// an int takes all four comparisons.
bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return mode == ConditionMode::If || mode == ConditionMode::IfNot;
        case AnimatorParameterType::Trigger:
            return mode == ConditionMode::If;
        case AnimatorParameterType::Float:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case AnimatorParameterType::Int:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less ||
                   mode == ConditionMode::Equals || mode == ConditionMode::NotEqual;
    }
    return false;
}

void Refuse(const std::string& layer, const std::string& from, const std::string& to,
            const std::string& why) {
    // An empty source name is how FromAnyState() marks a pending transition, hence the substitute
    // text.
    Log::Write("Animator controller: transition " + (from.empty() ? "Any State" : from) + " -> " +
               to + " on layer " + layer + " left out: " + why);
}

}  // namespace

// A linear search in which the first match wins, so with duplicate names the later parameter
// cannot be reached by name.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    // Checked before the cast to size_t, which would turn a negative layer into a huge index.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const std::vector<AnimatorState>& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorController::Builder AnimatorController::Build() {
    return Builder();
}

AnimatorController::Builder::Builder() = default;

AnimatorController::Builder& AnimatorController::Builder::Float(std::string name, float value) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Float, value});
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Int(std::string name, int value) {
    // Every default is kept as a float, so whole numbers beyond 2^24 may lose precision here.
    parameters_.push_back({std::move(name), AnimatorParameterType::Int, static_cast<float>(value)});
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Bool(std::string name, bool value) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Bool, value ? 1.0f : 0.0f});
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Trigger(std::string name) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, 0});
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Layer(std::string name,
                                                                LayerBlending blending,
                                                                float weight) {
    PendingLayer& layer = layers_.emplace_back();
    layer.layer.name = std::move(name);
    layer.layer.blending = blending;
    // The new layer is already in the list, so a size of 1 means this is layer 0, which weighs 1
    // whatever weight was passed.
    layer.layer.defaultWeight = layers_.size() == 1 ? 1.0f : weight;
    // A condition or blend given right after a new layer must not reach back to an earlier
    // transition.
    lastWasTransition_ = false;
    return *this;
}

// Adds a "Base" layer on first need, so states and transitions may be given without naming a
// layer. The reference holds only until another layer is added.
AnimatorController::Builder::PendingLayer& AnimatorController::Builder::CurrentLayer() {
    if (layers_.empty()) Layer("Base");
    return layers_.back();
}

// The last state of the current layer, or null after logging, in which case the callers skip their
// setting. Transitions added since do not matter: Loop() after Transition() still changes the last
// state.
AnimatorState* AnimatorController::Builder::CurrentState() {
    PendingLayer& layer = CurrentLayer();
    if (layer.layer.states.empty()) {
        Log::Write("Animator controller: a state setting comes before any state");
        return nullptr;
    }
    return &layer.layer.states.back();
}

AnimatorController::Builder::PendingTransition* AnimatorController::Builder::CurrentTransition() {
    PendingLayer& layer = CurrentLayer();
    // The flag is cleared by Layer() and State(), so a setting that follows a state is logged and
    // dropped even if the layer has earlier transitions.
    if (!lastWasTransition_ || layer.transitions.empty()) {
        Log::Write("Animator controller: a transition setting comes before any transition");
        return nullptr;
    }
    return &layer.transitions.back();
}

AnimatorController::Builder& AnimatorController::Builder::Mask(std::vector<std::string> paths) {
    // Replaces the whole mask; a second call does not add to the first.
    CurrentLayer().layer.mask = std::move(paths);
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::State(
    std::string name, std::shared_ptr<const AnimationClip> clip) {
    PendingLayer& layer = CurrentLayer();
    AnimatorState& state = layer.layer.states.emplace_back();
    state.name = std::move(name);
    // Must be read before the clip is moved from on the next line, after which the pointer is
    // null.
    state.length = clip ? clip->Length() : 1.0f;
    state.clip = std::move(clip);
    // Kept in step with the states, one entry each, because Done() uses the same index for both;
    // an empty name means no speed parameter.
    layer.speedParameters.emplace_back();
    layer.lengthSet.push_back(false);
    lastWasTransition_ = false;
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Loop(bool loop) {
    if (AnimatorState* state = CurrentState()) state->loop = loop;
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Speed(float speed) {
    if (AnimatorState* state = CurrentState()) state->speed = speed;
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::SpeedParameter(std::string parameter) {
    if (CurrentState()) CurrentLayer().speedParameters.back() = std::move(parameter);
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Length(float seconds) {
    if (AnimatorState* state = CurrentState()) {
        // Zero and negative values, and NaN, fail this test and leave the length as it was.
        if (seconds > 0) {
            state->length = seconds;
        } else {
            Log::Write("Animator controller: state " + state->name +
                       " needs a positive length; it keeps " + std::to_string(state->length));
        }
    }
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Default() {
    if (CurrentState()) {
        PendingLayer& layer = CurrentLayer();
        // Taken as an index rather than a pointer, since adding states may move them in memory. A
        // later Default() in the same layer wins.
        layer.layer.defaultState = static_cast<int>(layer.layer.states.size()) - 1;
    }
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Transition(std::string from,
                                                                     std::string to) {
    PendingTransition& transition = CurrentLayer().transitions.emplace_back();
    transition.from = std::move(from);
    transition.to = std::move(to);
    // Set after CurrentLayer(), which clears the flag when it has to create the base layer.
    lastWasTransition_ = true;
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::FromAnyState(std::string to,
                                                                       bool canTransitionToSelf) {
    PendingTransition& transition = CurrentLayer().transitions.emplace_back();
    // The source name stays empty, which Done() reads as any state.
    transition.to = std::move(to);
    transition.settings.canTransitionToSelf = canTransitionToSelf;
    lastWasTransition_ = true;
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::When(std::string parameter,
                                                               ConditionMode mode,
                                                               float threshold) {
    // Conditions add up over repeated calls, whereas a repeated ExitTime(), Blend() or Offset()
    // overwrites the earlier value.
    if (PendingTransition* transition = CurrentTransition())
        transition->conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::ExitTime(float normalizedTime) {
    if (PendingTransition* transition = CurrentTransition()) {
        transition->settings.hasExitTime = true;
        // Only negative times are raised to 0; values above 1 pass through, for sources that must
        // run for more than one pass.
        transition->settings.exitTime = normalizedTime < 0 ? 0 : normalizedTime;
    }
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Blend(float seconds) {
    if (PendingTransition* transition = CurrentTransition())
        transition->settings.duration = seconds < 0 ? 0 : seconds;
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Offset(float normalizedTime) {
    if (PendingTransition* transition = CurrentTransition())
        transition->settings.offset = normalizedTime < 0 ? 0 : normalizedTime;
    return *this;
}

std::shared_ptr<const AnimatorController> AnimatorController::Builder::Done() {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters_ = parameters_;
    if (layers_.empty()) Layer("Base");
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        PendingLayer& pending = layers_[l];
        // Works on a copy, so the pending states and settings stay in the builder.
        AnimatorLayer layer = pending.layer;
        // Gives the default index 0 a state to point at even in a layer declared without any.
        if (layer.states.empty()) layer.states.emplace_back().name = "Empty";
        for (std::size_t s = 0; s < pending.speedParameters.size(); ++s) {
            const std::string& name = pending.speedParameters[s];
            if (name.empty()) continue;
            const int index = controller->FindParameter(name);
            // An index found in the controller is valid in the builder's list too, because the one
            // was copied from the other. A bad name costs only the speed parameter; the state
            // stays.
            if (index < 0 ||
                parameters_[static_cast<std::size_t>(index)].type != AnimatorParameterType::Float) {
                Log::Write("Animator controller: speed parameter " + name + " of state " +
                           layer.states[s].name + " is not a float parameter; ignored");
                continue;
            }
            layer.states[s].speedParameter = index;
        }
        // The layer has to be in the controller before its transitions are resolved, because
        // FindState() searches there.
        controller->layers_.push_back(std::move(layer));
        const int layerIndex = static_cast<int>(l);
        AnimatorLayer& built = controller->layers_.back();
        for (PendingTransition& pendingTransition : pending.transitions) {
            AnimatorTransition transition = pendingTransition.settings;
            const std::string& from = pendingTransition.from;
            const std::string& to = pendingTransition.to;
            transition.from = from.empty() ? AnimatorTransition::kAnyState
                                           : controller->FindState(layerIndex, from);
            transition.to = controller->FindState(layerIndex, to);
            // kAnyState and a failed lookup are both -1, so the source name tells them apart: an
            // empty one is any state, a non-empty one giving -1 is unknown.
            if ((!from.empty() && transition.from < 0) || transition.to < 0) {
                Refuse(built.name, from, to, "no such state");
                continue;
            }
            bool fits = true;
            for (const PendingCondition& condition : pendingTransition.conditions) {
                const int index = controller->FindParameter(condition.parameter);
                if (index < 0) {
                    Refuse(built.name, from, to, "no parameter " + condition.parameter);
                    fits = false;
                    break;
                }
                if (!ModeFits(condition.mode, parameters_[static_cast<std::size_t>(index)].type)) {
                    Refuse(built.name, from, to,
                           "the condition does not fit parameter " + condition.parameter);
                    fits = false;
                    break;
                }
                // lround rounds halves away from zero, so a threshold of 1.5 gives a whole
                // threshold of 2 and -1.5 gives -2.
                transition.conditions.push_back(
                    {index, condition.mode, condition.threshold,
                     static_cast<int>(std::lround(condition.threshold))});
            }
            // One bad condition drops the whole transition; keeping it with the remaining
            // conditions would let it fire too easily.
            if (!fits) continue;
            if (transition.conditions.empty() && !transition.hasExitTime) {
                Refuse(built.name, from, to, "it has neither conditions nor an exit time");
                continue;
            }
            built.transitions.push_back(std::move(transition));
        }
        // Runs once the layer's transitions are final, since the lists hold positions among those
        // kept. With 0: Idle to Walk, 1: any to Fire, 2: Walk to Idle, Walk gets {1, 2}, Idle {1,
        // 0} and Fire, barred from restarting itself, an empty list.
        for (std::size_t s = 0; s < built.states.size(); ++s) {
            const int state = static_cast<int>(s);
            std::vector<int>& tried = built.states[s].transitionsTried;
            for (int pass = 0; pass < 2; ++pass)
                for (std::size_t t = 0; t < built.transitions.size(); ++t) {
                    const AnimatorTransition& transition = built.transitions[t];
                    const bool fromAny = transition.from == AnimatorTransition::kAnyState;
                    // Pass 0 takes the transitions from any state, pass 1 those from this state;
                    // kAnyState is negative, so it never equals a state index in pass 1.
                    if (pass == 0 ? !fromAny : transition.from != state) continue;
                    // Only any-state transitions are barred from re-entering their state; one
                    // declared from a state to itself is kept.
                    if (fromAny && transition.to == state && !transition.canTransitionToSelf)
                        continue;
                    tried.push_back(static_cast<int>(t));
                }
        }
    }
    return controller;
}

}  // namespace platform
