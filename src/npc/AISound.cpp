// The agent's sounds (footsteps and voice lines) and its debug shapes.

#include "npc/AI.h"
#include "platform/physics/Physics.h"
#include "platform/render/DebugDraw.h"

namespace npc {

using platform::Vector3;
namespace Wait = platform::Wait;

namespace {
// Together with the linear rolloff set in ConfigureEmitter, this bounds how far steps and
// positional voice lines carry.
constexpr float kEmitterMaxDistance = 10;
constexpr float kVoicePitchMin = 0.94f;
constexpr float kVoicePitchMax = 1;
constexpr float kGizmoRadius = 0.2f;
constexpr float kGizmoForward = 0.6f;
const platform::Color kGizmoYellow(1, 235.0f / 255, 4.0f / 255, 1);
const platform::Color kGizmoRed(1, 0, 0, 1);
const platform::Color kGizmoGreen(0, 1, 0, 1);
const platform::Color kGizmoBlue(0, 0, 1, 1);
}  // namespace

// Runs when an emitter is added and again on each activation from OnEnable, so it must stay
// repeatable. It also undoes what playback left behind, such as the random pitch and flat blend
// set by PlayVoice.
void AI::ConfigureEmitter(platform::AudioSource& emitter, float volume) const {
    emitter.spatialBlend = 1;
    emitter.volume = volume;
    emitter.pitch = 1;
    emitter.dopplerLevel = 0;
    emitter.bypassEffects = true;
    emitter.bypassListenerEffects = true;
    emitter.bypassReverbZones = true;
    emitter.maxDistance = kEmitterMaxDistance;
    emitter.rolloffMode = platform::AudioRolloff::Linear;
    emitter.playOnAwake = false;
}

platform::AudioSource* AI::AddEmitter(float volume) {
    platform::AudioSource* emitter = gameObject().AddComponent<platform::AudioSource>(
        [this, volume](platform::AudioSource& e) { ConfigureEmitter(e, volume); });
    return emitter;
}

// The list must not be empty: DrawIndex answers 0 for a count of 0, which would index past the
// end, so PlayFootSteps tests for that first. With four clips a draw of 0.6 gives index 2, and a
// draw of 1 is clamped to 3.
const AI::Clip& AI::PickClip(const std::vector<Clip>& clips) {
    return clips[static_cast<std::size_t>(DrawIndex(static_cast<int>(clips.size())))];
}

// Does nothing without an emitter or a clip. The volume argument counts only when changeVolume is
// set; pitch and blend are overwritten on each call and stay on the emitter afterwards.
void AI::PlayVoice(const Clip& clip, float volume, bool changeVolume, float spatialBlend) {
    platform::AudioSource* voice = vocalFx.Get();
    if (!voice || !clip) return;
    if (changeVolume) voice->volume = volume;
    voice->pitch = DrawRange(kVoicePitchMin, kVoicePitchMax);
    voice->spatialBlend = spatialBlend;
    voice->PlayOneShot(clip);
}

// The result says whether a line is set, not whether it was heard: it is true even if PlayVoice
// finds no emitter.
bool AI::SpeakMoveToLine() {
    if (!moveToFx1 && !moveToFx2) return false;
    // An even chance between the lines that are set.
    const Clip& line = moveToFx1 && moveToFx2 ? (Draw01() > 0.5f ? moveToFx1 : moveToFx2)
                                              : (moveToFx1 ? moveToFx1 : moveToFx2);
    // The 0 volume is ignored because changeVolume is false; the last 0 makes the line
    // non-positional, equally loud wherever the agent stands.
    PlayVoice(line, 0, false, 0);
    return true;
}

// Never ends by itself: SpawnNPC starts it and StopBehaviour stops it by name. SetSpeed steers it
// through stepInterval, where -1 means standing and keeps it silent.
platform::Sequence AI::PlayFootSteps() {
    for (;;) {
        if (!footSteps.empty() && stepInterval > 0) {
            if (platform::AudioSource* steps = footstepsFx.Get()) {
                steps->pitch = 1;
                steps->volume = footStepVol;
                steps->PlayOneShot(PickClip(footSteps));
            }
        }
        // The interval is read anew on each pass, so a change of pace is heard only after the wait
        // under way has ended.
        co_await Wait::Seconds(stepInterval);
    }
}

void AI::OnDrawGizmos() {
    if (!drawDebugGizmos) return;
    const platform::Transform& own = transform();
    const Vector3 position = own.Position();
    platform::DebugDraw::Sphere(position, kGizmoRadius, kGizmoYellow);
    platform::DebugDraw::Sphere(position + Vector3::Up() * eyeHeight, kGizmoRadius, kGizmoRed);

    const Vector3 eye = position + own.Up() * eyeHeight;
    // The agent's own body, around its eyes, is not in between.
    bool between = false;
    // The ray's length is the distance to the aim point, so walls behind that point do not turn
    // the line red.
    const Vector3 toAim = lastVisibleTargetPosition - eye;
    platform::Physics::RaycastAll(eye, toAim, gizmoHits_, toAim.Magnitude(),
                                  platform::Layers::kDefaultRaycast);
    for (const platform::RaycastHit& hit : gizmoHits_) {
        const platform::GameObject* object = hit.gameObject();
        if (object && !PartOf(*object, &own)) between = true;
    }
    const platform::Color sight = between ? kGizmoRed : kGizmoGreen;
    platform::DebugDraw::Line(eye, lastVisibleTargetPosition, sight);
    platform::DebugDraw::Sphere(lastVisibleTargetPosition, kGizmoRadius, sight);
    if (const platform::Transform* aimed = target.Get())
        platform::DebugDraw::Line(eye, aimed->Position() + own.Up() * targetEyeHeight,
                                  kGizmoYellow);
    platform::DebugDraw::Sphere(eye + own.Forward() * kGizmoForward, kGizmoRadius, kGizmoGreen);

    // Turning forward by -90 degrees about the up axis gives the left side: (0, 0, 1) becomes (-1,
    // 0, 0).
    const Vector3 left = platform::Quaternion::AngleAxis(-90, Vector3::Up()) * own.Forward();
    const platform::NavMeshAgent* nav = GetComponent<platform::NavMeshAgent>();
    // Without a navigation agent the radius is 0 and both blue spheres fall on the eye.
    const float r = nav ? nav->radius : 0;
    platform::DebugDraw::Sphere(eye + left * r, kGizmoRadius, kGizmoBlue);
    platform::DebugDraw::Sphere(eye - left * r, kGizmoRadius, kGizmoBlue);
}

}  // namespace npc
