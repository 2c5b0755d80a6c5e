/*
 * Runs one weapon's trigger, ammunition and shots. Update completes a due reload, then reads the
 * buttons if the weapon is in hand. Fire decides whether a shot is allowed, spends a round and
 * picks a direction; Cast then fills lastShot_ and applies damage before Fired passes the result
 * on. The ray queries share hits_, so a hit returned by FirstOtherHit must be used before the next
 * query.
 */
#include "platform/shooter/Weapon.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/WeaponInventory.h"

namespace platform {

bool Weapon::InHand() const {
    const WeaponInventory* inventory = inventory_.Get();
    return inventory && inventory->WeaponInHand() == this;
}

void Weapon::Awake() {
    // Room for a long shot's hits made here, so that a shot meeting more than any before it
    // does not grow the list in the middle of play.
    hits_.reserve(kHitsReserved);
}

bool Weapon::Reload() {
    // A reserve of exactly 0 refuses; a negative one stands for endless ammunition, as the refill
    // in Update shows.
    if (reloading_ || ammoInClip >= clipSize || reserveAmmo == 0) return false;
    reloading_ = true;
    reloadEndTime_ = World::Current().GameTime() + reloadSeconds;
    return true;
}

bool Weapon::HolderDead() const {
    const PlayerController* player = gameObject().GetComponentInParent<PlayerController>();
    return player && player->IsDead();
}

bool Weapon::Fire() {
    const double now = World::Current().GameTime();
    if (reloading_ || now < nextShotTime_ || HolderDead()) return false;
    if (const WeaponInventory* inventory = inventory_.Get();
        inventory && now < inventory->lastSwitchTime + readyTime)
        return false;
    // Firing on an empty clip starts a reload instead of a shot.
    if (ammoInClip <= 0) {
        Reload();
        return false;
    }
    --ammoInClip;
    shotStartTime = now;
    // Held fire keeps the gun's rate at any frame rate: a shot that fell due during this frame
    // times the next from when it was due, not from the frame that fired it.
    const double due = now - nextShotTime_ <= Time::DeltaTime() ? nextShotTime_ : now;
    // With fireRate 10, a shot due at 1.00 but fired at 1.03 in a 0.05 s frame sets the next to
    // 1.10, not 1.13. One overdue by more than the frame counts from now, so idle time does not
    // save up shots.
    nextShotTime_ = due + (fireRate > 0 ? 1.0 / fireRate : 0);

    // The shot leaves the eye of the view (the main camera) along its forward, turned by a
    // random angle within the spread cone.
    Vector3 origin;
    Quaternion view;
    ViewOrigin(origin, view);
    PlayerController* player = gameObject().GetComponentInParent<PlayerController>();
    const bool zoomed = player && player->zoomed;
    const float spread = zoomed ? zoomedSpreadDegrees : spreadDegrees;
    // The square root spreads shots evenly over the cone's disc: a random 0.25 gives half the
    // spread, so a quarter of the shots fall in the inner half, which holds a quarter of the area.
    const float tilt = spread * std::sqrt(Random::Value());
    const float around = Random::Range(0.0f, 360.0f);
    // Applied from the right: tilt off forward, roll that tilt around forward, then turn the
    // result into the view.
    const Vector3 direction = view * (Quaternion::Euler(0, 0, around) *
                                      (Quaternion::Euler(-tilt, 0, 0) * Vector3::Forward()));
    Vector3 along = direction.Normalized();
    FromTheEyes(origin, along);
    Cast(origin, along);

    // The kick comes after the cast, so recoil moves the view for later shots and not for this
    // one.
    PlayerMovement* movement = player ? player->GetComponent<PlayerMovement>() : nullptr;
    if (MouseLook* look = movement ? movement->look.Get() : nullptr)
        look->Kick(recoilDegrees, Random::Range(-0.3f, 0.3f) * recoilDegrees);
    Fired.Raise(lastShot_);
    if (ammoInClip == 0) Reload();
    return true;
}

GameObject& Weapon::Shooter() const {
    if (PlayerController* player = gameObject().GetComponentInParent<PlayerController>())
        return player->gameObject();
    return transform().Root().gameObject();
}

void Weapon::ViewOrigin(Vector3& origin, Quaternion& view) const {
    origin = transform().Position();
    view = transform().Rotation();
    if (Camera* camera = Camera::Main(World::Current())) {
        origin = camera->transform().Position();
        view = camera->transform().Rotation();
    }
}

// Hits nearer than from are skipped, and the ray is lengthened by from so that the full range
// still counts beyond it. The shooter's own colliders are passed over. The result points into
// hits_, which the next call refills.
const RaycastHit* Weapon::FirstOtherHit(Vector3 origin, Vector3 direction, float from) const {
    Physics::RaycastAllSorted(origin, direction, hits_, from + range, hitMask);
    const Transform& own = Shooter().transform();
    for (const RaycastHit& hit : hits_)
        if (const Collider* collider = hit.collider.Get();
            collider && hit.distance >= from && !collider->transform().IsChildOf(own))
            return &hit;
    return nullptr;
}

float Weapon::EyesAlong(Vector3 origin, Vector3 direction) const {
    const PlayerMovement* movement = gameObject().GetComponentInParent<PlayerMovement>();
    if (!movement) return 0;
    // A camera 3 m straight behind the eyes gives 3; one level with or ahead of them gives 0.
    return std::max(0.0f, Vector3::Dot(movement->EyePosition() - origin, direction));
}

void Weapon::FromTheEyes(Vector3& origin, Vector3& direction) const {
    // Nearer than this the camera is the eyes (first person, with its bob and dip).
    constexpr float kCameraAtTheEyes = 0.3f;
    const PlayerMovement* movement = gameObject().GetComponentInParent<PlayerMovement>();
    if (!movement) return;
    const Vector3 eyes = movement->EyePosition();
    if (Vector3::Distance(eyes, origin) < kCameraAtTheEyes) return;
    // A camera away from the eyes picks the target, ignoring what lies between it and the player;
    // the shot then runs from the eyes to that target, so cover in front of the player can still
    // stop it.
    const float behind = EyesAlong(origin, direction);
    const RaycastHit* met = FirstOtherHit(origin, direction, behind);
    const Vector3 aim = met ? met->point : origin + direction * (behind + range);
    const Vector3 toAim = aim - eyes;
    // With the target at the eyes there is no direction to take, so the camera's ray is kept.
    if (toAim.SqrMagnitude() < 1e-6f) return;
    origin = eyes;
    direction = toAim.Normalized();
}

void Weapon::Cast(Vector3 origin, Vector3 direction) {
    lastShot_ = ShotResult{};
    lastShot_.origin = origin;
    lastShot_.direction = direction;
    // Until something is hit, the result describes a miss ending at full range.
    lastShot_.point = origin + direction * range;
    lastShot_.distance = range;
    const RaycastHit* hit = FirstOtherHit(origin, direction);
    if (!hit) return;
    Collider& collider = *hit->collider.Get();
    GameObject& struck = collider.gameObject();
    lastShot_.hitSomething = true;
    lastShot_.point = hit->point;
    lastShot_.normal = hit->normal;
    lastShot_.distance = hit->distance;
    lastShot_.hitObject = &struck;
    CharacterDamage* character = struck.GetComponentInParent<CharacterDamage>();
    lastShot_.leavesMark = !character && !collider.moving && !struck.CompareTag(kNoHitMarkTag) &&
                           !struck.CompareTag(kFleshTag);
    // A dead character still stops the shot, but takes no damage and is not reported as a
    // character hit.
    if (!character || character->IsDead()) return;
    HitInfo info;
    info.isHeadshot = struck.CompareTag(kHeadTag);
    info.damage = damage * (info.isHeadshot ? headshotMultiplier : 1);
    GameObject& shooter = Shooter();
    info.fromPlayer = shooter.GetComponent<PlayerController>() != nullptr;
    info.attacker = &shooter;
    info.hasAttackerPosition = true;
    // The origin is the eyes when FromTheEyes moved it there, otherwise the view's position.
    info.attackerPosition = origin;
    lastShot_.hitCharacter = true;
    lastShot_.headshot = info.isHeadshot;
    character->ApplyDamage(info);
    // Dead characters were turned away above, so true here means that this shot killed.
    lastShot_.killed = character->IsDead();
}

int Weapon::FireDueShots() {
    // A frame longer than the interval owes more than one shot; a few at most, so that a rate
    // of 0 (no interval) cannot empty the clip in one frame.
    constexpr int kMostShotsPerFrame = 8;
    // Each shot moves nextShotTime_ on by one interval until Fire refuses. At 30 shots a second,
    // with one due at 1.00 and a 0.1 s frame at 1.09, three are fired and the next falls due at
    // 1.10.
    int fired = 0;
    while (fired < kMostShotsPerFrame && Fire()) ++fired;
    return fired;
}

bool Weapon::ViewRestsOnBody() const {
    Vector3 origin;
    Quaternion view;
    ViewOrigin(origin, view);
    // What stands between a third-person camera and the player is not in the player's sights.
    const Vector3 forward = view * Vector3::Forward();
    const RaycastHit* hit = FirstOtherHit(origin, forward, EyesAlong(origin, forward));
    if (!hit) return false;
    const GameObject& struck = *hit->gameObject();
    // A character decides the answer by being alive and not a good NPC; the tags count just for
    // objects without one.
    if (const CharacterDamage* character = struck.GetComponentInParent<CharacterDamage>())
        return !character->IsDead() && !character->isGoodNPC;
    return struck.CompareTag(kFleshTag) || struck.CompareTag(kHeadTag);
}

void Weapon::Update() {
    const double now = World::Current().GameTime();
    // Done before the in-hand check, so switching weapons does not by itself hold up a reload.
    if (reloading_ && now >= reloadEndTime_) {
        // A clip of 30 with 12 left wants 18; a reserve of 10 gives 10, leaving 22 in the clip and
        // 0 in reserve.
        const int wanted = clipSize - ammoInClip;
        const int taken = reserveAmmo < 0 ? wanted : (wanted < reserveAmmo ? wanted : reserveAmmo);
        ammoInClip += taken;
        if (reserveAmmo >= 0) reserveAmmo -= taken;
        reloading_ = false;
    }
    // While time stands still, input is ignored and wasFiring_ keeps its value, so a trigger let
    // go meanwhile is noticed once time runs again.
    if (!InHand() || Time::DeltaTime() <= 0) return;
    if (Input::GetButtonDown("Reload")) Reload();
    if (automatic ? Input::GetButton("Fire") : Input::GetButtonDown("Fire")) {
        if (automatic)
            FireDueShots();
        else
            Fire();
    }
    const bool held = Input::GetButton("Fire");
    if (wasFiring_ && !held) triggerReleaseTime = now;
    wasFiring_ = held;
}

}  // namespace platform
