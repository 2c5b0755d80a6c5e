#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/shooter/InstanceEvent.h"
#include "platform/shooter/PlayerLayers.h"

namespace platform {

class WeaponInventory;

// What one shot found: the first thing in its path (nearest first), or nothing.
struct ShotResult {
    bool hitSomething = false;
    Vector3 origin;
    Vector3 direction;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<GameObject> hitObject;
    // The shot hit a character of an NPC (through its damage component), and its head.
    bool hitCharacter = false;
    bool headshot = false;
    bool killed = false;
    // The surface takes a bullet mark: still scenery, not a body, not tagged "NoHitMark".
    bool leavesMark = false;
};

// A hit-scan gun, on its own object under the weapons object: each shot is an instant ray from
// the main camera's eye along its forward (turned by the spread; from a third-person camera,
// from the player's eyes towards what that line meets), against hitMask, that stops
// at the nearest collider not of the shooter's own and hurts it when it is part of a living
// character (a CharacterDamage on it or above it). A hit on a collider tagged "Head" counts as
// a headshot and does headshotMultiplier times the damage; hits go through the character's
// CharacterDamage marked as the player's, so the mission rules count them. The weapon in hand
// fires from the "Fire" button (held for automatic guns) and reloads from "Reload" or by
// itself when the clip runs dry.
class Weapon final : public Component {
public:
    // Tag of a collider that counts as a head, and of surfaces that take no bullet marks.
    static constexpr const char* kHeadTag = "Head";
    static constexpr const char* kNoHitMarkTag = "NoHitMark";
    // Tag of the colliders of characters' bodies.
    static constexpr const char* kFleshTag = "Flesh";

    float damage = 25;
    float headshotMultiplier = 3;
    float range = 150;
    // Shots a second; automatic guns fire while the button is held.
    float fireRate = 8;
    bool automatic = true;
    int clipSize = 30;
    int ammoInClip = 30;
    // Rounds carried besides the clip; below 0 for no limit.
    int reserveAmmo = -1;
    float reloadSeconds = 1.8f;
    // Cone half-angle of a shot from the hip and while aiming, degrees.
    float spreadDegrees = 1.5f;
    float zoomedSpreadDegrees = 0.25f;
    // The view's kick per shot (up, degrees).
    float recoilDegrees = 0.6f;
    // Layers the shots test.
    std::uint32_t hitMask = PlayerLayers::kWorldMask;
    // Shots make no sound (enemies do not hear them).
    bool silentShots = false;
    // Scoped: the camera goes to first person while aiming in third person.
    bool firstPersonWhenZoomed = false;
    // Seconds after a switch to this weapon before it fires.
    float readyTime = 0.4f;
    // Seconds a melee swing has still to run; 0 when idle (these guns have none).
    float meleeSwingDelay = 0;

    // Game time of the last shot fired (every shot of a burst updates it).
    double shotStartTime = -1e9;
    // Game time the trigger was last let go after firing.
    double triggerReleaseTime = -1e9;

    // After every shot fired.
    InstanceEvent<const ShotResult&> Fired;

    bool Reloading() const { return reloading_; }
    // Fires one shot now if the gun is ready (in hand long enough, not reloading, the fire
    // interval past, a round in the clip, its holder alive); returns whether it fired. An
    // empty clip starts a reload instead.
    bool Fire();
    // Fires every shot due by now (more than one when a frame is longer than the interval
    // between shots); returns how many.
    int FireDueShots();
    // Starts a reload when the clip is not full and rounds are left.
    bool Reload();
    // Whether the view's line (from the main camera, as long as the range, against hitMask)
    // first meets a body: a collider tagged "Flesh" or "Head", or a part of a living character
    // that is not one of the player's allies. What auto-fire waits for.
    bool ViewRestsOnBody() const;
    // The last shot's result.
    const ShotResult& LastShot() const { return lastShot_; }

    void Awake() override;
    void Update() override;

private:
    friend class WeaponInventory;
    // Hits a shot's ray may meet before its scratch list has to grow (in play, never).
    static constexpr std::size_t kHitsReserved = 64;
    bool InHand() const;
    // The player holding the gun has died: it fires no more.
    bool HolderDead() const;
    void Cast(Vector3 origin, Vector3 direction);
    // A view from a camera away from the player's eyes (third person) aims: the shot leaves
    // the eyes towards what the view's line meets beyond the player. Unchanged otherwise.
    void FromTheEyes(Vector3& origin, Vector3& direction) const;
    // The character holding the gun: the player object above it, else the root.
    GameObject& Shooter() const;
    // The nearest hit along the ray that is not on the shooter's own object tree, from `from`
    // metres along it to `from` + range.
    const RaycastHit* FirstOtherHit(Vector3 origin, Vector3 direction, float from = 0) const;
    // How far along the view's line from origin the player's eyes lie: what is nearer stands
    // behind the player (next to nothing in first person).
    float EyesAlong(Vector3 origin, Vector3 direction) const;
    // The main camera's eye and view, or this gun's own when there is no camera.
    void ViewOrigin(Vector3& origin, Quaternion& view) const;

    Ref<WeaponInventory> inventory_;
    double nextShotTime_ = -1e9;
    double reloadEndTime_ = 0;
    bool reloading_ = false;
    bool wasFiring_ = false;
    ShotResult lastShot_;
    mutable std::vector<RaycastHit> hits_;  // scratch of the ray queries
};

}  // namespace platform
