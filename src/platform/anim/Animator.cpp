/*
 * Steps layered animation state machines and blends the clips of their states into the local
 * placements of a figure's parts. A frame goes through Advance, which binds the parts if needed,
 * steps the layers in order and lets WritePose build the pose from rest upward. Play, CrossFade
 * and transitions meet in Enter, which sets up the fade that later frames play out. The tables
 * made by Bind hold raw pointers into the controller's clips, so a new controller needs a new Bind
 * before the next pose. A skipped pose is remembered as layer state and worked out later if a fade
 * needs it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/AnimationRecorder.h"
#include "platform/anim/AnimatorViewpoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// A mask entry admits its own part and everything beneath it, and an empty mask admits every part.
// The entry "Hips/Arm" admits "Hips/Arm/Hand" but not "Hips/Armour", because the character after
// the prefix must be a slash.
bool MaskAllows(const std::vector<std::string>& mask, std::string_view path) {
    if (mask.empty()) return true;
    for (const std::string& entry : mask) {
        if (path == entry) return true;
        // The length test comes first, so that reading the character just past the prefix stays in
        // range.
        if (path.size() > entry.size() && path.substr(0, entry.size()) == entry &&
            path[entry.size()] == '/')
            return true;
    }
    return false;
}

// The child at a '/'-joined path of direct-child names; "" is root itself.
Transform* FindPath(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        // Without a slash, the substr count is npos and takes the whole remaining name. A missing
        // child makes the result null, which ends the loop and is returned as it is.
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

}  // namespace

// The binding tables, the bound flag and the warned flag keep their initial values here, so the
// copy binds on its first Advance and may log a parameter mistake of its own.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      farDistance(other.farDistance),
      farPoseInterval(other.farPoseInterval),
      controller_(other.controller_),
      values_(other.values_),
      layers_(other.layers_) {
    // A layer that was fading from a snapshot has no fromState, so dropping the flag leaves it
    // settled in the state it was entering. A fade from a real state goes on in the copy.
    for (LayerRuntime& layer : layers_) layer.fromSnapshot = false;  // snapshots are not copied
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Controllers are compared by pointer, so another object with equal contents still resets the
    // parameters and layers.
    if (controller == controller_) return;
    controller_ = std::move(controller);
    ResetRuntime();
    // The tables still point at tracks of the previous controller. With the flag down, Enter
    // leaves the pose tables alone and the next Advance rebuilds them before sampling.
    bound_ = false;
}

// Leaves one value per controller parameter and one runtime per layer, in the controller's order.
// Indices elsewhere rely on this match. Triggers start unset whatever their default says.
void Animator::ResetRuntime() {
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& parameter : controller_->Parameters())
        values_.push_back(
            parameter.type == AnimatorParameterType::Trigger ? 0.0f : parameter.defaultValue);
    for (const AnimatorLayer& layer : controller_->Layers()) {
        LayerRuntime runtime;
        // An index outside the states goes to the nearest one: with three states, a default of 5
        // becomes 2 and -1 becomes 0.
        runtime.state =
            std::clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1);
        // The list is still empty only while the first layer is handled, which gives the base
        // layer full weight whatever its definition says.
        runtime.weight = layers_.empty() ? 1.0f : std::clamp(layer.defaultWeight, 0.0f, 1.0f);
        layers_.push_back(runtime);
    }
}

// ---- Parameters ----

int Animator::ParameterIndex(std::string_view name) const {
    return controller_ ? controller_->FindParameter(name) : -1;
}

// Turns a name into an index for the overloads that take a number. A failed lookup gives -1, which
// Check then rejects without a second message.
int Animator::Lookup(std::string_view name) const {
    const int index = ParameterIndex(name);
    // The flag is shared with Check, so one message covers both unknown names and wrong types for
    // this animator. It is mutable because the const getters come through here too.
    if (index < 0 && !warned_) {
        warned_ = true;
        Log::Write("Animator on " + gameObject().Name() + ": no parameter '" + std::string(name) +
                   "'" + (controller_ ? "" : " (no controller set)"));
    }
    return index;
}

// Guards every access by parameter index. An index within values_ also proves that a controller is
// set, since ResetRuntime fills that list from the controller and empties it otherwise.
bool Animator::Check(int parameter, AnimatorParameterType type) const {
    if (parameter < 0 || parameter >= static_cast<int>(values_.size())) return false;
    const AnimatorParameter& p = controller_->Parameters()[static_cast<std::size_t>(parameter)];
    if (p.type == type) return true;
    if (!warned_) {
        warned_ = true;
        Log::Write("Animator on " + gameObject().Name() + ": parameter '" + p.name +
                   "' is of type " + TypeName(p.type) + ", not " + TypeName(type));
    }
    return false;
}

// Reads the value back from values_, so callers must store it first. The index must already have
// passed Check. Without a current recorder this does nothing.
void Animator::Record(int parameter) {
    AnimationRecorder* recorder = AnimationRecorder::Current();
    if (!recorder) return;
    const AnimatorParameter& p = controller_->Parameters()[static_cast<std::size_t>(parameter)];
    AnimationEvent event;
    event.kind = p.type == AnimatorParameterType::Trigger ? AnimationEvent::Kind::Trigger
                                                          : AnimationEvent::Kind::Parameter;
    event.animator = Ref<Animator>(this);
    event.type = p.type;
    event.value = values_[static_cast<std::size_t>(parameter)];
    recorder->Record(event, gameObject().Name(), p.name);
}

void Animator::SetFloat(int parameter, float value) {
    if (!Check(parameter, AnimatorParameterType::Float)) return;
    float& slot = values_[static_cast<std::size_t>(parameter)];
    // An unchanged value returns before Record, so code that sets the same value every frame adds
    // no events.
    if (slot == value) return;
    slot = value;
    Record(parameter);
}

void Animator::SetInteger(int parameter, int value) {
    if (!Check(parameter, AnimatorParameterType::Int)) return;
    float& slot = values_[static_cast<std::size_t>(parameter)];
    // The comparison is made on the float form in which integers are stored. Whole numbers up to
    // 16777216 in magnitude are held exactly.
    if (slot == static_cast<float>(value)) return;
    slot = static_cast<float>(value);
    Record(parameter);
}

void Animator::SetBool(int parameter, bool value) {
    if (!Check(parameter, AnimatorParameterType::Bool)) return;
    float& slot = values_[static_cast<std::size_t>(parameter)];
    if (slot == (value ? 1.0f : 0.0f)) return;
    slot = value ? 1.0f : 0.0f;
    Record(parameter);
}

void Animator::SetTrigger(int parameter) {
    if (!Check(parameter, AnimatorParameterType::Trigger)) return;
    // Setting a trigger that is already set is recorded again, unlike an unchanged value in the
    // other setters. ResetTrigger records nothing.
    values_[static_cast<std::size_t>(parameter)] = 1;
    Record(parameter);
}

void Animator::ResetTrigger(int parameter) {
    if (!Check(parameter, AnimatorParameterType::Trigger)) return;
    values_[static_cast<std::size_t>(parameter)] = 0;
}

float Animator::GetFloat(int parameter) const {
    // A rejected index reads as zero, which a caller cannot tell from a stored zero; the other
    // getters answer 0 or false in the same way.
    return Check(parameter, AnimatorParameterType::Float)
               ? values_[static_cast<std::size_t>(parameter)]
               : 0.0f;
}

int Animator::GetInteger(int parameter) const {
    return Check(parameter, AnimatorParameterType::Int)
               ? static_cast<int>(values_[static_cast<std::size_t>(parameter)])
               : 0;
}

bool Animator::GetBool(int parameter) const {
    return Check(parameter, AnimatorParameterType::Bool) &&
           values_[static_cast<std::size_t>(parameter)] != 0;
}

bool Animator::IsTriggerSet(int parameter) const {
    return Check(parameter, AnimatorParameterType::Trigger) &&
           values_[static_cast<std::size_t>(parameter)] != 0;
}

// ---- States ----

float Animator::StateSpeed(const AnimatorState& state) const {
    float s = state.speed;
    // A negative index means that no parameter scales the speed. A state speed of 2 with a
    // parameter value of 0.5 plays at 1, and a value of 0 holds the state still.
    if (state.speedParameter >= 0) s *= values_[static_cast<std::size_t>(state.speedParameter)];
    return s;
}

double Animator::NormalizedTime(int layerIndex, int state, double time) const {
    const AnimatorState& s = controller_->Layers()[static_cast<std::size_t>(layerIndex)]
                                 .states[static_cast<std::size_t>(state)];
    // A state of no length has no passes to count, so its seconds stand in for the normalised
    // time, and exit times are compared with those seconds.
    return s.length > 0 ? time / s.length : time;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(layer, state) : -1;
    if (index < 0) {
        Log::Write("Animator on " + gameObject().Name() + ": no state '" + std::string(state) +
                   "' on layer " + std::to_string(layer));
        return;
    }
    // A fade of 0 seconds makes Enter cut straight to the state and drop any fade in progress.
    Enter(layer, index, normalizedTime, 0);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
    const int index = controller_ ? controller_->FindState(layer, state) : -1;
    if (index < 0) {
        Log::Write("Animator on " + gameObject().Name() + ": no state '" + std::string(state) +
                   "' on layer " + std::to_string(layer));
        return;
    }
    Enter(layer, index, 0, seconds);
}

// The single way into a state. It needs valid layer and state indices, and must record what is
// being left before it overwrites the layer's state and time.
void Animator::Enter(int layerIndex, int state, float normalizedTime, float fadeSeconds) {
    LayerRuntime& layer = layers_[static_cast<std::size_t>(layerIndex)];
    // Taken before the branches below change these fields, because it decides whether there is a
    // half-finished fade to carry on from.
    const bool fading = layer.fromState >= 0 || layer.fromSnapshot;
    if (fadeSeconds > 0) {
        // Before binding there are no stored poses to copy, so an interrupted fade then takes the
        // other branch and fades from the state it was entering.
        if (fading && bound_) {
            // An interrupted fade goes on from the pose it had reached, so nothing jumps.
            if (poseStale_) {
                // The last frame's pose was skipped, so lastLayerValues_ is older than the layers.
                // This computes that frame's values for all posing layers without moving a part,
                // and clearing the flag spares another layer's Enter the same work.
                WritePose(unposedLayers_, false);
                poseStale_ = false;
            }
            const std::size_t count = bindings_.size();
            // Each layer owns a run of one value per binding. With 20 bindings, layer 1 copies
            // entries 20 to 39.
            const std::size_t base = static_cast<std::size_t>(layerIndex) * count;
            std::copy(lastLayerValues_.begin() + static_cast<std::ptrdiff_t>(base),
                      lastLayerValues_.begin() + static_cast<std::ptrdiff_t>(base + count),
                      snapshots_.begin() + static_cast<std::ptrdiff_t>(base));
            layer.fromSnapshot = true;
            // The snapshot replaces the old source state, whose clock no longer needs to run.
            layer.fromState = -1;
        } else {
            layer.fromSnapshot = false;
            // The state being left and its clock are saved separately, so fading from a state into
            // itself works: the old pass plays on while the new one starts.
            layer.fromState = layer.state;
            layer.fromTime = layer.time;
        }
        layer.fadeElapsed = 0;
        layer.fadeDuration = fadeSeconds;
    } else {
        layer.fromState = -1;
        layer.fromSnapshot = false;
    }
    const AnimatorState& s = controller_->Layers()[static_cast<std::size_t>(layerIndex)]
                                 .states[static_cast<std::size_t>(state)];
    layer.state = state;
    // The clock is kept in seconds, so a start at 0.25 of a 2 second state becomes 0.5.
    layer.time = static_cast<double>(normalizedTime) * s.length;
    // Play, CrossFade and transitions all pass here, so one event covers each way of entering a
    // state.
    if (AnimationRecorder* recorder = AnimationRecorder::Current()) {
        AnimationEvent event;
        event.kind = AnimationEvent::Kind::StateEntered;
        event.animator = Ref<Animator>(this);
        event.layer = layerIndex;
        recorder->Record(event, gameObject().Name(), s.name);
    }
}

namespace {

// Whether every condition of the transition holds for the parameter values.
bool ConditionsHold(const AnimatorTransition& transition, const float* values) {
    // All conditions must hold, and a transition without conditions passes at once, leaving its
    // exit time as the remaining test.
    for (const AnimatorCondition& c : transition.conditions) {
        const float value = values[c.parameter];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = value != 0;
                break;
            case ConditionMode::IfNot:
                holds = value == 0;
                break;
            case ConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case ConditionMode::Less:
                holds = value < c.threshold;
                break;
            case ConditionMode::Equals:
                // The cast drops the fraction, so a value of 2.7 counts as equal to 2. NotEqual
                // compares in the same way.
                holds = static_cast<int>(value) == c.wholeThreshold;
                break;
            case ConditionMode::NotEqual:
                holds = static_cast<int>(value) != c.wholeThreshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

}  // namespace

bool Animator::ExitTimeReached(const AnimatorTransition& transition, const AnimatorState& state,
                               double before, double after) const {
    // Without an exit time, the conditions alone decide.
    if (!transition.hasExitTime) return true;
    const double exit = transition.exitTime;
    // A one-shot state, or an exit point at or beyond 1, stays open once reached. Otherwise the
    // frame must cross the point: with exit 0.75, moving from 1.70 to 1.80 takes the floor from 0
    // to 1 and passes, while 1.80 to 1.90 stays at 1 and must wait for the next pass.
    if (!state.loop || exit >= 1) return after >= exit;
    // A looping state below 1 meets its exit point once a pass: when this frame crossed it.
    return std::floor(after - exit) > std::floor(before - exit);
}

void Animator::StartTransition(int layerIndex, const AnimatorTransition& transition) {
    // Only the triggers this transition tests are used up; others stay set. As layers step in
    // order, a trigger taken by a lower layer is already clear when a higher one tests it.
    for (const AnimatorCondition& c : transition.conditions)
        if (controller_->Parameters()[static_cast<std::size_t>(c.parameter)].type ==
            AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameter)] = 0;
    Enter(layerIndex, transition.to, transition.offset, transition.duration);
}

// Moves one layer on by a frame: first the fade, then the state's own clock, then at most one
// transition. WritePose reads the result later.
void Animator::StepLayer(int layerIndex, float seconds) {
    const AnimatorLayer& definition = controller_->Layers()[static_cast<std::size_t>(layerIndex)];
    LayerRuntime& layer = layers_[static_cast<std::size_t>(layerIndex)];

    if (layer.fromState >= 0 || layer.fromSnapshot) {
        // The fade runs on the frame's seconds, not on a state's speed. The state being left keeps
        // playing at its own speed, so it does not freeze while it fades out.
        layer.fadeElapsed += seconds;
        if (layer.fromState >= 0)
            layer.fromTime +=
                seconds * StateSpeed(definition.states[static_cast<std::size_t>(layer.fromState)]);
        // A fade that is complete ends before transitions are tried, so one taken on this frame
        // starts from a settled state and needs no snapshot.
        if (layer.fadeElapsed >= layer.fadeDuration) {
            layer.fromState = -1;
            layer.fromSnapshot = false;
        }
    }

    const AnimatorState& state = definition.states[static_cast<std::size_t>(layer.state)];
    // The times before and after the step bracket this frame's movement, which ExitTimeReached
    // needs to notice a crossing.
    const double before = NormalizedTime(layerIndex, layer.state, layer.time);
    layer.time += static_cast<double>(seconds) * StateSpeed(state);
    const double after = NormalizedTime(layerIndex, layer.state, layer.time);

    // Transitions from any state are tried first, then those of the state the layer is in.
    for (const int index : state.transitionsTried) {
        const AnimatorTransition& t = definition.transitions[static_cast<std::size_t>(index)];
        // These are tested during a fade too, so the state being entered can already be left again
        // and interrupt its own fade.
        if (!ConditionsHold(t, values_.data()) || !ExitTimeReached(t, state, before, after))
            continue;
        StartTransition(layerIndex, t);
        // The first match wins. Going on would test the old state's transitions against a layer
        // that is already in another state.
        return;
    }
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Index 0 is refused together with invalid ones, which keeps the base layer at full weight.
    // Other changes show when the pose is next computed.
    if (layer <= 0 || layer >= LayerCount()) return;
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= LayerCount()) return info;
    const LayerRuntime& runtime = layers_[static_cast<std::size_t>(layer)];
    // A fade from a snapshot has no source state, so the state being entered is then reported both
    // here and by GetNextStateInfo.
    const bool leaving = runtime.fromState >= 0;
    const int state = leaving ? runtime.fromState : runtime.state;
    const double time = leaving ? runtime.fromTime : runtime.time;
    const AnimatorState& s = controller_->Layers()[static_cast<std::size_t>(layer)]
                                 .states[static_cast<std::size_t>(state)];
    info.state = state;
    info.name = s.name;
    info.normalizedTime = static_cast<float>(NormalizedTime(layer, state, time));
    info.length = s.length;
    info.loop = s.loop;
    info.speed = StateSpeed(s);
    return info;
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= LayerCount()) return info;
    const LayerRuntime& runtime = layers_[static_cast<std::size_t>(layer)];
    // The default info, with state -1, tells the caller that no fade is running.
    if (runtime.fromState < 0 && !runtime.fromSnapshot) return info;
    const AnimatorState& s = controller_->Layers()[static_cast<std::size_t>(layer)]
                                 .states[static_cast<std::size_t>(runtime.state)];
    info.state = runtime.state;
    info.name = s.name;
    info.normalizedTime = static_cast<float>(NormalizedTime(layer, runtime.state, runtime.time));
    info.length = s.length;
    info.loop = s.loop;
    info.speed = StateSpeed(s);
    return info;
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return false;
    const LayerRuntime& runtime = layers_[static_cast<std::size_t>(layer)];
    return runtime.fromState >= 0 || runtime.fromSnapshot;
}

// ---- Pose ----

void Animator::Rebind() {
    // The search waits until the next Advance. Rest placements are read from wherever the parts
    // stand at that moment, so an animated pose still on them becomes the new rest.
    bound_ = false;
}

// Builds the lookup tables that let a frame sample clips without searching paths. It finds the
// driven parts, saves their rest, then lists the usable tracks by layer and by state. Advance runs
// it before any layer steps.
void Animator::Bind() {
    bound_ = true;
    // A skipped pose described the old bindings, so it must not be worked out against the new
    // ones.
    poseStale_ = false;
    unposedLayers_.reserve(layers_.size());  // so that leaving a pose out never allocates
    viewpoint_ = &gameObject().world().Service<AnimatorViewpoint>();
    detailFrame_ = viewpoint_->NextPhase();  // this animator's turn among the far ones
    bindings_.clear();
    tracks_.clear();
    stateBase_.clear();
    if (!controller_) return;
    const std::vector<AnimatorLayer>& layers = controller_->Layers();

    // Every (path, property) some clip drives, once each.
    std::vector<const AnimationTrack*> distinct;
    for (const AnimatorLayer& layer : layers)
        for (const AnimatorState& state : layer.states) {
            if (!state.clip) continue;
            for (const AnimationTrack& track : state.clip->Tracks()) {
                // Two tracks are the same target when path and property both match, so a part's
                // position and rotation become two bindings. The first track found stands in for
                // the others, for its path and property only.
                const bool known =
                    std::any_of(distinct.begin(), distinct.end(), [&](const AnimationTrack* t) {
                        return t->path == track.path && t->property == track.property;
                    });
                if (!known) distinct.push_back(&track);
            }
        }
    std::vector<const AnimationTrack*> bound;
    for (const AnimationTrack* track : distinct) {
        Transform* target = FindPath(transform(), track->path);
        // A clip may name a part this object lacks. It gets no binding, so the other parts still
        // play.
        if (!target) {
            Log::Write("Animator on " + gameObject().Name() + ": no part at '" + track->path + "'");
            continue;
        }
        Binding binding;
        binding.target = Ref<Transform>(target);
        binding.property = track->property;
        // The vector slot serves both positions and scales; the property tells which one it holds.
        // A rotation binding uses only the quaternion.
        binding.rest.vector = track->property == AnimatedProperty::Scale ? target->LocalScale()
                                                                         : target->LocalPosition();
        binding.rest.rotation = target->LocalRotation();
        bindings_.push_back(binding);
        // Pushed together with the binding, so that index b means the same part in both lists when
        // the tracks are looked up below.
        bound.push_back(track);
    }

    const std::size_t count = bindings_.size();
    int base = 0;
    for (const AnimatorLayer& layer : layers) {
        // States of all layers form consecutive rows of the track table. With layers of 2 and 3
        // states the bases are 0 and 2, so state 1 of layer 1 is row 3; with 4 bindings it owns
        // slots 12 to 15.
        stateBase_.push_back(base);
        base += static_cast<int>(layer.states.size());
        for (const AnimatorState& state : layer.states)
            for (std::size_t b = 0; b < count; ++b)
                tracks_.push_back(state.clip
                                      ? state.clip->FindTrack(bound[b]->path, bound[b]->property)
                                      : nullptr);
    }
    layerDriven_.clear();
    // The list starts with one 0 and gains an end after each layer, so layer l runs from entry l
    // to entry l + 1 and an empty layer needs no special case.
    layerDrivenBegin_.assign(1, 0);
    stateTracks_.clear();
    stateTracksBegin_.assign(1, 0);
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        const std::size_t first = layerDriven_.size();
        for (std::size_t b = 0; b < count; ++b) {
            bool drives = false;
            // The mask is applied here alone. The pose loops visit only what these lists contain,
            // so a masked part can't be reached by either of them.
            if (MaskAllows(layer.mask, bound[b]->path))
                for (std::size_t s = 0; s < layer.states.size() && !drives; ++s)
                    drives = tracks_[(static_cast<std::size_t>(stateBase_[l]) + s) * count + b] !=
                             nullptr;
            if (drives) layerDriven_.push_back(static_cast<std::uint32_t>(b));
        }
        layerDrivenBegin_.push_back(static_cast<std::uint32_t>(layerDriven_.size()));
        // The state lists are drawn from the layer's driven parts rather than from the full row,
        // which carries the mask over to them. They store whole slots of tracks_, not binding
        // indices.
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            const std::size_t row = (static_cast<std::size_t>(stateBase_[l]) + s) * count;
            for (std::size_t d = first; d < layerDriven_.size(); ++d)
                if (tracks_[row + layerDriven_[d]])
                    stateTracks_.push_back(static_cast<std::uint32_t>(row + layerDriven_[d]));
            stateTracksBegin_.push_back(static_cast<std::uint32_t>(stateTracks_.size()));
        }
    }
    // One hint per slot, so two states that drive the same part don't disturb each other's search
    // position.
    keyHints_.assign(tracks_.size(), 0);
    snapshots_.assign(layers.size() * count, PoseValue{});
    lastLayerValues_.assign(layers.size() * count, PoseValue{});
    pose_.assign(count, PoseValue{});
    // The snapshots were just emptied. A layer that was fading from one settles in the state it
    // was entering.
    for (LayerRuntime& layer : layers_) layer.fromSnapshot = false;
}

// Must follow the row order in which Bind fills tracks_: states across all layers, then bindings
// within a state.
std::size_t Animator::TrackSlot(int layerIndex, int state, std::size_t binding) const {
    return (static_cast<std::size_t>(stateBase_[static_cast<std::size_t>(layerIndex)] + state)) *
               bindings_.size() +
           binding;
}

namespace {

Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

namespace {

// Where time falls in a loop of length seconds: what fmod does (the remainder, made positive), but
// for the forward times of a playing state without the library call. The pass count k is found
// by a division that may round to a neighbour; with it checked, time - k * length is exact (the
// product has a float's digits times at most 29 bits), so the result is fmod's to the bit.
double WrapTime(double time, float length) {
    const double span = length;
    // The limit is 2 to the 29th, which keeps the pass count within the bits named above.
    // Negative, very large and non-finite times go to the fmod call below.
    if (time >= 0 && time / span < 536870912.0) {
        // For a time of 5 and a length of 2, the quotient 2.5 gives 2 passes and a rest of 1.
        double passes = std::floor(time / span);
        double rest = time - passes * span;
        // A quotient rounded up to the next whole number counts one pass too many and shows as a
        // negative rest; one rounded down shows as a rest of a full span or more.
        if (rest < 0) {
            passes -= 1;
            rest = time - passes * span;
        } else if (rest >= span) {
            passes += 1;
            rest = time - passes * span;
        }
        if (rest >= 0 && rest < span) return rest;
    }
    double t = std::fmod(time, span);
    // fmod keeps the sign of the time: -0.5 in a loop of 2 gives -0.5, which is moved to 1.5, so
    // playing backwards wraps from the start to the end.
    if (t < 0) t += length;
    return t;
}

}  // namespace

float Animator::SampleTime(int layerIndex, int state, double time) const {
    const AnimatorLayer& layer = controller_->Layers()[static_cast<std::size_t>(layerIndex)];
    const AnimatorState& s = layer.states[static_cast<std::size_t>(state)];
    double t = time;
    // A state of no length samples at 0 even when it loops, since there is nothing to divide by.
    if (s.loop && s.length > 0) {
        t = WrapTime(t, s.length);
    } else {
        t = std::clamp(t, 0.0, static_cast<double>(s.length));
    }
    return static_cast<float>(t);
}

// Samples one track, and for an additive layer turns the sample into its difference from the
// clip's start. The key hint is passed by reference, so the next sample can begin its search
// there.
Animator::PoseValue Animator::LayerValue(bool additive, std::size_t slot, float at) {
    const AnimationTrack& track = *tracks_[slot];
    std::uint32_t& key = keyHints_[slot];
    PoseValue value;
    if (track.property == AnimatedProperty::Rotation) {
        value.rotation = track.SampleRotation(at, key);
        // The inverse stands on the left because WritePose multiplies the difference on the right
        // of the pose below. Start times difference then gives back the sampled rotation.
        if (additive)
            value.rotation = Quaternion::Inverse(track.SampleRotation(0)) * value.rotation;
    } else {
        value.vector = track.SampleVector(at, key);
        // A track that starts at 1.0 and now stands at 1.5 contributes 0.5.
        if (additive) value.vector = value.vector - track.SampleVector(0);
    }
    return value;
}

namespace {

// Blends of whole poses (cross-fades, layer weights) use a normalised linear blend of
// rotations along the shorter arc: far cheaper than a spherical one and indistinguishable for
// the angles poses differ by; keys are still interpolated spherically.
Quaternion BlendRotation(const Quaternion& a, Quaternion b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    // A quaternion and its negative are the same rotation. Flipping one when the dot product is
    // negative makes the blend take the shorter way round.
    if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    const Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                       a.w + (b.w - a.w) * t};
    // After the flip, two unit quaternions have a dot product of at least 0, so the blend is never
    // shorter than about 0.707 and the division can't meet zero.
    const float scale = 1.0f / std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x * scale, q.y * scale, q.z * scale, q.w * scale};
}

// Changes only the member that the property uses and leaves the other as it was.
void Mix(AnimatedProperty property, Vector3& vector, Quaternion& rotation, const Vector3& toVector,
         const Quaternion& toRotation, float t) {
    if (property == AnimatedProperty::Rotation)
        rotation = BlendRotation(rotation, toRotation, t);
    else
        vector = LerpUnclamped(vector, toVector, t);
}

}  // namespace

bool Animator::Poses(std::size_t layer, const LayerRuntime& runtime) const {
    if (layer == 0) return true;
    // The weight is tested before the fade, so a layer at weight 0 is skipped even in the middle
    // of one.
    if (runtime.weight <= 0) return false;
    // A layer resting in a state without a clip (an idle upper layer) changes nothing.
    const bool fading = runtime.fromState >= 0 || runtime.fromSnapshot;
    // A fade counts even when the state being entered has no clip, because the old pose still has
    // to fade out.
    return fading ||
           controller_->Layers()[layer].states[static_cast<std::size_t>(runtime.state)].clip;
}

// Builds the pose in pose_, starting from rest and laying each layer over the result of those
// below. It needs valid bindings and one runtime per layer.
void Animator::WritePose(const std::vector<LayerRuntime>& runtimes, bool write) {
    const std::size_t count = bindings_.size();
    if (count == 0) return;
    const std::vector<AnimatorLayer>& layers = controller_->Layers();
    {
        const Binding* binding = bindings_.data();
        PoseValue* pose = pose_.data();
        // Starting from rest each time stops additive layers from piling up over frames, and
        // returns parts without a track to rest.
        for (std::size_t b = 0; b < count; ++b) pose[b] = binding[b].rest;
    }

    for (std::size_t l = 0; l < layers.size(); ++l) {
        const LayerRuntime& runtime = runtimes[l];
        if (!Poses(l, runtime)) continue;
        // The base layer has nothing below it to blend with, so its weight and blending mode are
        // not consulted.
        const float layerWeight = l == 0 ? 1.0f : runtime.weight;
        const bool additive = l > 0 && layers[l].blending == LayerBlending::Additive;
        const bool fading = runtime.fromState >= 0 || runtime.fromSnapshot;
        // The share of the state being entered: 0.1 seconds into a fade of 0.4 gives 0.25. The
        // result is 1 when no fade runs.
        const float fade = fading && runtime.fadeDuration > 0
                               ? std::clamp(runtime.fadeElapsed / runtime.fadeDuration, 0.0f, 1.0f)
                               : 1.0f;
        const int layerIndex = static_cast<int>(l);
        // The clips' times are the same for every part.
        const float at = SampleTime(layerIndex, runtime.state, runtime.time);
        const float fromAt = fading && !runtime.fromSnapshot
                                 ? SampleTime(layerIndex, runtime.fromState, runtime.fromTime)
                                 : 0.0f;
        const std::uint32_t* driven = layerDriven_.data() + layerDrivenBegin_[l];
        const std::uint32_t* drivenEnd = layerDriven_.data() + layerDrivenBegin_[l + 1];
        if (!fading && !additive && layerWeight >= 1) {
            // Fully weighted and settled: the parts the state has no track for keep the pose
            // below as they are, so only the state's tracks are visited.
            PoseValue* pose = pose_.data();
            PoseValue* last = lastLayerValues_.data() + l * count;
            // Saves the pose below for every driven part before the tracks overwrite some of them.
            // A snapshot taken later then has a proper value for parts this state leaves alone.
            for (const std::uint32_t* d = driven; d != drivenEnd; ++d) last[*d] = pose[*d];
            const std::size_t row = static_cast<std::size_t>(stateBase_[l] + runtime.state);
            const std::uint32_t* end = stateTracks_.data() + stateTracksBegin_[row + 1];
            for (const std::uint32_t* t = stateTracks_.data() + stateTracksBegin_[row]; t != end;
                 ++t) {
                // Turns a slot back into a binding: slot 14 in row 3 with 4 bindings is binding 2.
                const std::size_t b = *t - row * count;
                const AnimationTrack& track = *tracks_[*t];
                PoseValue& value = pose[b];
                // What Mix at full weight gives: the rotation itself, the vector by the lerp.
                if (track.property == AnimatedProperty::Rotation) {
                    value.rotation = last[b].rotation = track.SampleRotation(at, keyHints_[*t]);
                } else {
                    const Vector3 sampled = track.SampleVector(at, keyHints_[*t]);
                    last[b].vector = sampled;
                    // a + (b - a) can round to something slightly different from b, so the call is
                    // kept to match the general path exactly when a fade or a partial weight
                    // begins or ends.
                    value.vector = LerpUnclamped(value.vector, sampled, 1.0f);
                }
            }
            continue;
        }
        for (const std::uint32_t* d = driven; d != drivenEnd; ++d) {
            const std::size_t b = *d;
            const std::size_t slot = l * count + b;
            const AnimatedProperty property = bindings_[b].property;
            PoseValue& value = pose_[b];
            // A part a state has no track for keeps the pose below (or adds nothing).
            const PoseValue unchanged = additive ? PoseValue{} : value;
            const std::size_t to = TrackSlot(layerIndex, runtime.state, b);
            PoseValue layerValue = tracks_[to] ? LayerValue(additive, to, at) : unchanged;
            if (fading) {
                // A source state without a track for this part fades from the pose below, or from
                // no change in an additive layer.
                PoseValue from = unchanged;
                if (runtime.fromSnapshot) {
                    from = snapshots_[slot];
                } else {
                    const std::size_t source = TrackSlot(layerIndex, runtime.fromState, b);
                    if (tracks_[source]) from = LayerValue(additive, source, fromAt);
                }
                Mix(property, from.vector, from.rotation, layerValue.vector, layerValue.rotation,
                    fade);
                layerValue = from;
            }
            // Stored before the layer weight is applied, because a snapshot is weighted again when
            // it is used. With 0 below, a layer value of 10 and weight 0.5, the part shows 5;
            // storing that 5 would make the next fade start from 2.5.
            lastLayerValues_[slot] = layerValue;
            if (additive) {
                if (property == AnimatedProperty::Rotation)
                    value.rotation =
                        value.rotation *
                        BlendRotation(Quaternion::Identity(), layerValue.rotation, layerWeight);
                else
                    value.vector = value.vector + layerValue.vector * layerWeight;
            } else {
                Mix(property, value.vector, value.rotation, layerValue.vector, layerValue.rotation,
                    layerWeight);
            }
        }
    }

    // Without write, the stored layer values are brought up to date while the parts keep what they
    // show.
    if (!write) return;
    const Binding* binding = bindings_.data();
    const PoseValue* pose = pose_.data();
    for (std::size_t b = 0; b < count; ++b) {
        Transform* target = binding[b].target.Get();
        // A part may have gone since binding; the others are still written.
        if (!target) continue;
        switch (binding[b].property) {
            case AnimatedProperty::Position:
                target->SetLocalPosition(pose[b].vector);
                break;
            case AnimatedProperty::Rotation:
                target->SetLocalRotation(pose[b].rotation);
                break;
            case AnimatedProperty::Scale:
                target->SetLocalScale(pose[b].vector);
                break;
        }
    }
}

// Binding comes first because a transition may copy stored poses. All layers step before anything
// is posed, so the pose shows them at the same moment.
void Animator::Advance(float seconds) {
    if (!controller_) return;
    const bool fresh = !bound_;
    if (fresh) Bind();
    for (int l = 0; l < LayerCount(); ++l) StepLayer(l, seconds);
    // A layer keeps the values of the last frame it was posed in; when that frame's pose was
    // left out and the layer now rests, they are worked out, for a fade that may interrupt it.
    if (poseStale_)
        for (std::size_t l = 0; l < layers_.size(); ++l)
            if (Poses(l, unposedLayers_[l]) && !Poses(l, layers_[l])) {
                // A fading layer whose weight has just been set to 0 is such a case. This must run
                // before unposedLayers_ is overwritten below, and one call covers all layers,
                // hence the break.
                WritePose(unposedLayers_, false);
                poseStale_ = false;
                break;
            }
    // The first frame after binding is always posed.
    if (SkipsPose() && !fresh) {
        // Kept after stepping, so it describes exactly the frame whose pose is being left out.
        unposedLayers_ = layers_;
        poseStale_ = true;
        return;
    }
    WritePose(layers_, true);
    poseStale_ = false;
}

bool Animator::SkipsPose() {
    // Counts on every call, including the first frame after binding and frames when the figure is
    // near, so its turn among the others doesn't drift.
    ++detailFrame_;
    if (!(farDistance > 0) || farPoseInterval <= 1) return false;
    // With an interval of 4, counts 5, 6 and 7 may be skipped and 8 is posed. This cheap test
    // comes before the viewpoint lookup.
    if (detailFrame_ % static_cast<std::uint32_t>(farPoseInterval) == 0) return false;
    Vector3 viewpoint;
    if (!viewpoint_->Find(gameObject().world(), viewpoint)) return false;
    // Squared lengths avoid a square root: a limit of 30 is compared as 900. A figure exactly at
    // the limit counts as near.
    return (transform().Position() - viewpoint).SqrMagnitude() > farDistance * farDistance;
}

void Animator::LateUpdate() {
    // Speed scales fades as well as state clocks. At speed 0 nothing moves on, but transitions are
    // still tested and the pose is still handled.
    Advance(gameObject().world().DeltaTime() * speed);
}

}  // namespace platform
