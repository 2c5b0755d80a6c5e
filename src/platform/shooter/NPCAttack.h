#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/shooter/InstanceEvent.h"

namespace platform {

class NPCAgent;

// One shot of an NPC's weapon and what it found.
struct NPCShot {
    Vector3 origin;
    Vector3 direction;
    Vector3 end;  // where the shot stopped: the hit point, or its full range
    Ref<GameObject> hitObject;
    bool hitPlayer = false;
    bool hitCharacter = false;  // an NPC's character
    bool headshot = false;
};

// The weapon an NPC fires, on the NPC's root object beside its agent. Fire starts a burst of
// hit-scan shots from the agent's eyes at its aim point (the last known position of its
// target, or an NPC target's eyes as they are now), each turned by a random angle within the
// spread. A shot passes the NPC's own colliders and hurts the first character it meets: the
// player through its controller, an NPC through its character damage (a collider tagged
// "Head" makes it a headshot); anything else stops it. Every shot shows the muzzle flash for a
// moment and plays one of the shot sounds on its emitter.
class NPCAttack final : public Component {
public:
    float damage = 6;
    int burstShots = 3;
    float shotIntervalSeconds = 0.1f;
    float spreadDegrees = 3;
    float range = 60;
    // Drawn for flashSeconds at every shot (its shape's renderer is off otherwise).
    Ref<GameObject> muzzleFlash;
    float flashSeconds = 0.06f;
    // One of these is heard at every shot, through emitter.
    std::vector<std::shared_ptr<const AudioClip>> shotSounds;
    Ref<AudioSource> emitter;

    // After every shot.
    InstanceEvent<const NPCShot&> Fired;

    // Starts a burst: its first shot at once, the others at the interval; a burst still under
    // way is replaced.
    void Fire();
    int ShotsFired() const { return shotsFired_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShootOnce(NPCAgent& agent);
    void ShowFlash(bool shown);

    int shotsFired_ = 0;
    int shotsLeft_ = 0;
    double nextShotTime_ = 0;
    double flashOffTime_ = -1;  // game clock; below 0 while the flash is off
};

}  // namespace platform
