#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class AnimatorViewpoint;

// What a layer is playing: its state, how far through it is and how long one pass lasts.
struct AnimatorStateInfo {
    int state = -1;  // index in the layer's states, -1 when there is none
    std::string_view name;
    // Not wrapped: it passes 1 at the end of each loop, and a state that has finished stays
    // above 1 (a state at normalised time 2.3 of a loop is 30% into its third pass).
    float normalizedTime = 0;
    float length = 0;  // seconds of one pass
    bool loop = false;
    float speed = 1;  // the state's speed times its speed parameter

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Plays a state machine on its object: parameters that game code sets, states that follow each
// other by their transitions, and the states' pose clips written into the local placements of
// the object's parts (found by the clips' paths under this object). Runs after the frame's
// updates and sequences (in LateUpdate) with the scaled frame time, so a frozen game freezes
// its figures.
//
// Only the placements that some clip of the controller drives are written; a state that does
// not drive one of them puts it back to where it was when the animator first bound its parts
// (its rest pose), so a figure leaving a state returns to rest. An upper layer's state without
// a track for a part leaves that part to the layers below.
//
// Parameters are looked up by name (or, faster, by the index from ParameterIndex); a name the
// controller does not have, or a parameter of another type, is logged (the first time) and
// ignored. Nothing allocates per frame once the parts are bound.
class Animator final : public Component {
public:
    Animator() = default;
    // A copy starts from the original's controller, parameters and states, and binds the parts
    // of its own object.
    Animator(const Animator& other);

    float speed = 1;  // multiplies every layer's time

    // Level of detail, off unless farDistance is set: a figure farther than farDistance metres
    // from its world's viewpoint (AnimatorViewpoint; none found: every figure is near) is posed
    // only every farPoseInterval-th frame, animators taking turns so that the work spreads over
    // the frames. Its state machine and clocks still run every frame, so a frame on which it
    // is posed shows exactly the pose of that time, and a figure that comes near is posed at
    // once. Its parts hold the last pose in between.
    float farDistance = 0;
    int farPoseInterval = 1;

    // Sets the state machine: parameters take their defaults, each layer enters its default
    // state at time 0. Passing the controller already set changes nothing.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // -1 when the controller has no such parameter.
    int ParameterIndex(std::string_view name) const;

    void SetFloat(std::string_view name, float value) { SetFloat(Lookup(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(Lookup(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(Lookup(name), value); }
    // A trigger stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name) { SetTrigger(Lookup(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(Lookup(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(Lookup(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(Lookup(name)); }
    bool GetBool(std::string_view name) const { return GetBool(Lookup(name)); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(Lookup(name)); }

    void SetFloat(int parameter, float value);
    void SetInteger(int parameter, int value);
    void SetBool(int parameter, bool value);
    void SetTrigger(int parameter);
    void ResetTrigger(int parameter);
    float GetFloat(int parameter) const;
    int GetInteger(int parameter) const;
    bool GetBool(int parameter) const;
    bool IsTriggerSet(int parameter) const;

    // Enters the state at once (no cross-fade), at the given normalised time; an unknown state
    // or layer is logged and ignored.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Fades into the state over the given seconds, as a transition would.
    void CrossFade(std::string_view state, float seconds, int layer = 0);

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to [0, 1]; layer 0 stays at 1

    // The state the layer is in; during a cross-fade, the one it is leaving.
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    // During a cross-fade, the state it is entering; otherwise a state of -1.
    AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // Moves the state machine on by seconds and writes the pose: what LateUpdate does with the
    // frame time (times speed). Tests may call it directly.
    void Advance(float seconds);
    // Finds the parts again (after parts were added or renamed); the rest pose is read anew.
    void Rebind();

    void LateUpdate() override;

private:
    struct PoseValue {
        Vector3 vector;
        Quaternion rotation;
    };
    struct Binding {
        Ref<Transform> target;
        AnimatedProperty property = AnimatedProperty::Position;
        PoseValue rest;
    };
    struct LayerRuntime {
        int state = 0;
        double time = 0;  // seconds into the state, scaled by its speed
        // Cross-fade: the state being left (or a frozen pose when a fade was interrupted) and
        // how far the fade has come.
        int fromState = -1;
        double fromTime = 0;
        bool fromSnapshot = false;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
    };

    int Lookup(std::string_view name) const;
    bool Check(int parameter, AnimatorParameterType type) const;
    void Record(int parameter);
    void ResetRuntime();
    void Bind();
    void StepLayer(int layerIndex, float seconds);
    bool ExitTimeReached(const AnimatorTransition& transition, const AnimatorState& state,
                         double before, double after) const;
    void StartTransition(int layerIndex, const AnimatorTransition& transition);
    void Enter(int layerIndex, int state, float normalizedTime, float fadeSeconds);
    double NormalizedTime(int layerIndex, int state, double time) const;
    float StateSpeed(const AnimatorState& state) const;
    // The pose of the layers' states in runtimes, into the parts when write (else only into
    // lastLayerValues_).
    void WritePose(const std::vector<LayerRuntime>& runtimes, bool write);
    // Whether the pose takes the layer's values in (else the layer changes nothing).
    bool Poses(std::size_t layer, const LayerRuntime& runtime) const;
    // Whether this frame's pose may be left out: a far figure between its posed frames.
    bool SkipsPose();
    // Where in its clip a state's time falls (wrapped when it loops, else held at its ends).
    float SampleTime(int layerIndex, int state, double time) const;
    // The layer's value of a part from the track at tracks_[slot] (not null) at time at.
    PoseValue LayerValue(bool additive, std::size_t slot, float at);
    std::size_t TrackSlot(int layerIndex, int state, std::size_t binding) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // by parameter; bools and triggers 0/1
    std::vector<LayerRuntime> layers_;
    mutable bool warned_ = false;  // an unknown or mistyped parameter was logged

    // Parts, found when the animator first runs (never copied: a copy binds its own parts).
    bool bound_ = false;
    std::vector<Binding> bindings_;
    std::vector<int> stateBase_;  // by layer: index of its first state in tracks_
    // By (layer state, binding): the state's clip track for that binding, or nullptr.
    std::vector<const AnimationTrack*> tracks_;
    std::vector<std::uint32_t> keyHints_;  // by slot of tracks_: where its last sample fell
    // The bindings each layer may drive, layer after layer (from layerDrivenBegin_[layer]), and
    // the slots of tracks_ each state has for them, state after state (from
    // stateTracksBegin_[state in tracks_ order]): the pose loops visit only these.
    std::vector<std::uint32_t> layerDrivenBegin_;
    std::vector<std::uint32_t> layerDriven_;
    std::vector<std::uint32_t> stateTracksBegin_;
    std::vector<std::uint32_t> stateTracks_;
    std::vector<PoseValue> snapshots_;        // by (layer, binding): pose of an interrupted fade
    std::vector<PoseValue> lastLayerValues_;  // by (layer, binding): each layer's last pose
    std::vector<PoseValue> pose_;             // by binding: scratch for the frame's pose

    // Level of detail: the frames advanced since bound (with this animator's turn added), and,
    // while the pose is left out, the layers as they were at the last frame (whose pose an
    // interrupted fade needs, worked out then).
    AnimatorViewpoint* viewpoint_ = nullptr;  // the world's, found when bound
    std::uint32_t detailFrame_ = 0;
    bool poseStale_ = false;
    std::vector<LayerRuntime> unposedLayers_;
};

}  // namespace platform
