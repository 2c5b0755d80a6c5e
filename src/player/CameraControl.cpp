/*
 * Places the player's camera once a frame, in first or third person, after the rest of the game
 * has moved. Start gathers the player's components; LateUpdate reads the toggle button and the
 * weapon, smooths a base position into camPos and hands over to ThirdPerson or FirstPerson, and
 * Land adds the dip of a landing to the gun. thirdPersonActive is the mode wanted and tpState the
 * mode last set up; when they differ, the mode's method first runs its entry or exit step. Sphere
 * sweeps keep the third-person camera out of the scenery.
 */
#include "player/CameraControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace player {
namespace {
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;
using platform::Mathf::Clamp01;

// Tags of what the pull-in looks past: things the player can use and surfaces without marks.
constexpr const char* kUsableTag = "Usable";
constexpr const char* kNoHitMarkTag = "NoHitMark";
}  // namespace

// fmod keeps the sign, so 370 becomes 10 and -370 becomes -10 before the limits apply. With limits
// of -360 and 360 the call therefore just wraps the angle.
float CameraControl::ClampAngle(float angle, float min, float max) {
    angle = std::fmod(angle, 360.0f);
    return angle < min ? min : angle > max ? max : angle;
}

// Copies the few weapon values the camera needs, so that the callers work without a null check:
// with empty hands they get the defaults of WeaponView.
CameraControl::WeaponView CameraControl::CurrentWeapon() const {
    WeaponView view;
    if (const platform::Weapon* weapon = CurrentWeaponBehaviorComponent.Get()) {
        view.firstPersonWhenZoomed = weapon->firstPersonWhenZoomed;
        view.readyTime = weapon->readyTime;
        view.meleeSwingDelay = weapon->meleeSwingDelay;
        view.triggerReleaseTime = weapon->triggerReleaseTime;
    }
    return view;
}

// The lookups build on each other: the player gives the controller, the controller the weapons
// object, and that object the sway and the inventory. A missing link leaves the later references
// unset, and the code that uses them tests for that.
void CameraControl::Start() {
    myTransform = &transform();
    platform::GameObject* player = playerObj.Get();
    if (player) playerObjTransform = &player->transform();
    if (platform::Camera* main = platform::Camera::Main(platform::World::Current()))
        mainCameraTransform = &main->transform();
    else
        mainCameraTransform = &transform();

    if (player) {
        FPSPlayerComponent = player->GetComponent<platform::PlayerController>();
        FPSWalkerComponent = player->GetComponent<platform::PlayerMovement>();
        IronsightsComponent = player->GetComponent<platform::ViewBob>();
    }
    if (platform::PlayerController* controller = FPSPlayerComponent.Get())
        weaponObj = controller->weaponsObject;
    if (Transform* pivot = transform().Parent()) {
        MouseLookComponent = pivot->gameObject().GetComponent<platform::MouseLook>();
        CamAndWeapAnimsComponent = pivot->gameObject().GetComponent<platform::CameraAnimation>();
    }
    if (platform::GameObject* weapons = weaponObj.Get()) {
        GunSwayComponent = weapons->GetComponent<platform::GunSway>();
        PlayerWeaponsComponent = weapons->GetComponent<platform::WeaponInventory>();
    }
    offsetAmt = offset;
    currentDistance = 0;
    zoomDistance = 0;

    // A placement made before the camera started (the spawn handler places the player while
    // it is still inactive) counts as a direct move: the camera starts there.
    if (platform::PlayerMovement* movement = FPSWalkerComponent.Get()) {
        // Times at or below -1e8 stand for a player who was never placed directly.
        if (movement->LastTeleportTime() > -1e8) {
            movingTime = movement->LastTeleportTime();
            Teleported(movement->transform().Position());
        }
        // The callback captures this, so the subscription is kept in a member to tie it to the
        // camera's life.
        teleported_ = movement->Teleported.Subscribe([this](Vector3 position) {
            movingTime = platform::World::Current().GameTime();
            Teleported(position);
        });
    }
}

// All three positions and the velocity are reset together; a leftover in one of them would make
// the next smoothing step glide from the old place. The callers set movingTime, which keeps
// smoothing off for the following 0.75 seconds.
void CameraControl::Teleported(Vector3 position) {
    targetPos = tempLerpPos = camPos = position;
    dampVel = Vector3::Zero();
    // The eyes start at their height rather than rising from the feet.
    if (const platform::PlayerMovement* movement = FPSWalkerComponent.Get()) {
        dampOrg = movement->midPos;
        dampVelocity = 0;
    }
}

void CameraControl::LateUpdate() {
    platform::World& world = platform::World::Current();
    const double now = world.GameTime();
    const float dt = world.DeltaTime();
    const float sdt = world.SmoothDeltaTime();
    const float timeScale = world.TimeScale();
    platform::GameObject* player = playerObj.Get();
    platform::PlayerMovement* movement = FPSWalkerComponent.Get();
    platform::PlayerController* controller = FPSPlayerComponent.Get();
    Transform* pivot = transform().Parent();
    Transform* camera = mainCameraTransform.Get();
    // ThirdPerson and FirstPerson dereference the player, movement and controller without asking
    // again, so this check has to stay ahead of them.
    if (!player || !movement || !controller || !pivot || !camera) return;

    // While time stands still the camera keeps its place; the steps below also divide by the time
    // scale, which must not be 0.
    if (timeScale > 0 && dt > 0 && sdt > 0 && now > 0) {
        // 1. The weapon in hand.
        platform::WeaponInventory* inventory = PlayerWeaponsComponent.Get();
        CurrentWeaponBehaviorComponent = inventory ? inventory->WeaponInHand() : nullptr;
        const WeaponView weapon = CurrentWeapon();
        // Without an inventory the last switch lies so far back that any ready time counts as
        // over.
        const double lastSwitch = inventory ? inventory->lastSwitchTime : -1e9;
        const bool zoomed = controller->zoomed;

        // 2. The toggle button: a press in first person enters third person at once; a tap
        // in third person goes back; a hold orbits.
        if (allowThirdPerson) {
            if (platform::Input::GetButtonDown("ToggleCamera")) {
                tpPressTime = now;
                // tpPressState records that the current press has had its effect. A press that
                // enters third person sets it at once, so that letting go does not count as a tap
                // and lead straight back.
                tpPressState = false;
                if (!thirdPersonActive) {
                    thirdPersonActive = true;
                    tpPressState = true;
                }
            }
            if (platform::Input::GetButton("ToggleCamera")) {
                if (now > tpPressTime + 0.2 && !zoomed) rotating = true;
            } else {
                // The tap limit is 30 frames at the current frame time: 0.5 seconds at 60 frames a
                // second, 1 second at 30. Going back only sets tpSwitching, because ThirdPerson
                // first has to close in on the head.
                if (now < tpPressTime + 30.0 * dt && !tpPressState) {
                    if (!thirdPersonActive)
                        thirdPersonActive = true;
                    else if (allowFirstPerson && !tpSwitching)
                        tpSwitching = true;
                }
                rotating = false;
                if (idleRotating) rotated = false;
                // Marks the release as handled, so the frames that follow with the button up do
                // not toggle again.
                tpPressState = true;
            }
        }

        // 3. A scoped weapon looks through its scope in first person.
        if (weapon.firstPersonWhenZoomed) {
            if (zoomed && thirdPersonActive && now > lastSwitch + weapon.readyTime) {
                // Remembers that the scope, not the player, ended third person, so that lowering
                // the weapon brings it back.
                tpScopeState = true;
                thirdPersonActive = false;
            }
            if (tpScopeState && !zoomed) {
                thirdPersonActive = true;
                tpScopeState = false;
            }
        } else {
            // Changing to a weapon without a scope forgets this, and the view stays in the mode it
            // is in.
            tpScopeState = false;
        }

        // 5. Follow target, with the lean's sideways shift in first person.
        const Transform& body = player->transform();
        targetPos = body.Position();
        if (!thirdPersonActive) targetPos += body.Right() * movement->LeanPosition();

        // 6. Follow smoothing: none just after a direct placement, slower off the usual
        // parent (riding something).
        if (now < movingTime + 0.75) {
            lerpSpeedAmt = 0;
        } else {
            const Transform* parent = body.Parent();
            const platform::GameObject* usualParent = movement->mainPlayerObject.Get();
            // A player taken out of the template root normally has no parent; otherwise the normal
            // parent is the main player object. Any other parent counts as riding something.
            const bool normalPlace = controller->removedFromTemplateRoot
                                         ? parent == nullptr
                                         : (usualParent && parent == &usualParent->transform());
            // The value moves by at most dt a frame, so after a direct placement the smoothing
            // fades in from 0 instead of setting in at full strength.
            lerpSpeedAmt = platform::Mathf::MoveTowards(lerpSpeedAmt,
                                                        normalPlace ? camSmoothSpeed : 0.01f, dt);
        }
        tempLerpPos = Vector3::SmoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, sdt);

        // 7. Eye height.
        dampOrg = platform::Mathf::SmoothDamp(dampOrg, movement->midPos, dampVelocity,
                                              movement->eyeHeightDampSeconds, sdt);

        // 8. Stance offset of the third-person camera.
        float factor = 0;
        if (movement->crouched && movement->moving)
            factor = 0.5f;
        else if (movement->prone)
            factor = -0.7f;
        else if (movement->swimming && zoomed)
            factor = -0.3f;
        // A moving crouch raises the camera by half its height offset and lying prone lowers it by
        // 0.7 of it: with offsetAmt.y at 1 that is 0.5 and -0.7.
        stancePos = offsetAmt.y * factor;
        // Closes a share of the gap each frame, about 7 percent at 60 frames a second. The clamp
        // keeps a frame longer than a quarter second from overshooting.
        stancePosAmt += (stancePos - stancePosAmt) * Clamp01(4 * dt);

        // 9. Base position.
        const platform::CameraAnimation* anim = CamAndWeapAnimsComponent.Get();
        const platform::ViewBob* bob = IronsightsComponent.Get();
        const Vector3 animPos = anim ? anim->positionOffset : Vector3::Zero();
        const platform::Vector2 bobPos = bob ? bob->positionBobAmount : platform::Vector2(1, 1);
        // Eye height and weapon movement go into the first-person position alone; ThirdPerson adds
        // its own height from offsetAmt.y.
        if (thirdPersonActive)
            camPos = tempLerpPos + body.Up() * stancePosAmt;
        else
            camPos = tempLerpPos + body.Right() * (animPos.x * bobPos.x) +
                     Vector3::Up() * (dampOrg + animPos.y * bobPos.y);

        if (thirdPersonActive)
            ThirdPerson(*pivot, *camera, now);
        else
            FirstPerson(*pivot, *camera, now);
    }
    // Stands outside the time check, so the dip is also evaluated while time is stopped; a dt of 0
    // then adds nothing to it.
    Land(now);
}

// Turns the look angles into an orbit around the player and works out how far out the camera may
// stand. The distance is the sum of smoothedDistance, which eases towards the chosen zoom, and
// currentDistance, a correction that is mostly negative and pulls in before obstacles.
void CameraControl::ThirdPerson(Transform& pivot, Transform& camera, double now) {
    platform::World& world = platform::World::Current();
    const float dt = world.DeltaTime();
    const float sdt = world.SmoothDeltaTime();
    platform::PlayerMovement& movement = *FPSWalkerComponent.Get();
    platform::PlayerController& controller = *FPSPlayerComponent.Get();
    platform::MouseLook* look = MouseLookComponent.Get();
    platform::GunSway* sway = GunSwayComponent.Get();
    platform::WeaponInventory* inventory = PlayerWeaponsComponent.Get();
    const WeaponView weapon = CurrentWeapon();
    const double lastSwitch = inventory ? inventory->lastSwitchTime : -1e9;
    const Transform& body = playerObj.Get()->transform();

    // 10.1 Entry.
    if (!tpState) {
        // The orbit starts from the pivot's heading and close to the head, then eases out to 0.65
        // of maxZoom, so entering looks like a pull back rather than a cut.
        if (look) {
            look->playerMovedTime = now;
            look->yaw = pivot.EulerAngles().y;
        }
        camRotation = pivot.Rotation();
        currentDistance = 0;
        smoothedDistance = tpModeSwitchZoomDist - (movement.sprinting ? 0.35f : 0.2f);
        zoomDistance = maxZoom * 0.65f;
        // Sway stays off during third person, and the weapons take the camera's rotation directly
        // below. FirstPerson turns it on again.
        if (sway) sway->SetEnabled(false);
        tpState = true;
    }
    // 10.2
    if (platform::GameObject* weapons = weaponObj.Get())
        weapons->transform().SetRotation(camera.Rotation());
    // 10.3
    if (look) {
        look->thirdPerson = true;
        // vertical and horizontal are kept as members because FirstPerson takes its view angles
        // from them on the way back.
        vertical = ClampAngle(look->pitch + look->recoilY, verticalMin, verticalMax);
        horizontal = ClampAngle(look->yaw, -360, 360);
    }
    // 10.4 - 10.7
    smoothedDistance += (zoomDistance - smoothedDistance) * Clamp01(9 * sdt);
    // The start point is first pulled back to where the body can reach it; a sweep begun inside a
    // wall or above a low ceiling would give no useful distance.
    targetPos2 = ReachableFromBody(camPos + body.Up() * offsetAmt.y * 1.25f);
    // At 60 frames a second this covers 0.35 of the gap per frame. Dividing by the time scale
    // keeps that pace in slow motion: at scale 0.5 a step of 1/120 second still gives 0.35.
    camRotation = Quaternion::Slerp(camRotation, Quaternion::Euler(-vertical, horizontal, 0),
                                    sdt * 0.35f * 60 / world.TimeScale());
    // The sideways part is divided by the distance because the whole vector is multiplied by it
    // later: an offset of 0.5 at distance 2 becomes -0.25 here and -0.5 when placed. A pull-in
    // thus shrinks the shoulder offset in proportion. At distance 0 the previous direction stays.
    if (smoothedDistance != 0)
        direction = camRotation * Vector3(-offsetAmt.x / smoothedDistance, 0, -1);

    if (tpSwitching) {
        // 10.8 Back to first person: the camera closes in on the head, then the mode flips.
        offsetAmt.x += (0 - offsetAmt.x) * Clamp01(6 * sdt);
        zoomDistance = tpModeSwitchZoomDist;
        offsetAmt.y += (fpZoomHeadHeight - offsetAmt.y) * Clamp01(6 * sdt);
        currentDistance =
            platform::Mathf::SmoothDamp(currentDistance, 0, distanceVelocity, 0.075f, dt);
        // The distance only eases towards the switch distance, so a margin of 0.2 decides that it
        // has arrived. FirstPerson takes over in the next frame and finds tpState still set, which
        // triggers its exit step.
        if (smoothedDistance < tpModeSwitchZoomDist + 0.2f) {
            currentDistance = smoothedDistance = targetDistance = zoomDistance = 0;
            thirdPersonActive = false;
            tpSwitching = false;
        }
    } else {
        // 10.9 Pull-in, shoulder offset and zoom.
        targetDistance = AdjustLineOfSight(targetPos2, direction);
        // The pull-in is smoothed but may lag by no more than 0.5: if a wall suddenly asks for -2,
        // the correction is -1.5 or less in the same frame.
        currentDistance = std::min(platform::Mathf::SmoothDamp(currentDistance, targetDistance,
                                                               distanceVelocity, 0.15f, dt),
                                   targetDistance + 0.5f);
        offsetAmt.x += (offset.x - offsetAmt.x) * Clamp01(6 * sdt);
        offsetAmt.y += (offset.y - offsetAmt.y) * Clamp01(6 * sdt);
        if (controller.zoomed) {
            // The distance is saved once, on the first aiming frame; saving it later would store
            // the close aiming distance as the one to return to.
            if (!zoomState) {
                zoomState = true;
                previousZoomDist = zoomDistance;
            }
            if (now > lastSwitch + weapon.readyTime && weapon.meleeSwingDelay == 0)
                zoomDistance = minZoom;
        } else {
            if (zoomState) {
                zoomState = false;
                zoomDistance = previousZoomDist;
            }
            if (rotating)
                zoomDistance = platform::Mathf::Clamp(
                    zoomDistance - 5 * platform::Input::GetAxis("Mouse Scroll Wheel"), minZoom,
                    maxZoom);
        }
    }

    // 10.10 Placement: aim mode turns the pivot (and the player's view) with the orbit; a
    // free orbit turns only the camera.
    const bool moveInput =
        platform::Input::GetAxis("Horizontal") != 0 || platform::Input::GetAxis("Vertical") != 0;
    // Anything that needs the player to face where the camera looks counts as active, including a
    // short while after the trigger is let go, so that the body does not swing loose between
    // shots.
    const bool active =
        moveInput || platform::Input::GetButton("Fire") || platform::Input::GetButton("Grenade") ||
        platform::Input::GetButtonDown("Melee") || now < weapon.triggerReleaseTime + 0.1 ||
        (inventory && inventory->offHandThrowActive) || constantLooking || controller.zoomed;
    Transform* placed = &pivot;
    if (!rotating && active) {
        // On the first aiming frame the camera is laid onto the pivot, since from then on only the
        // pivot is turned and placed and the camera has to follow it.
        if (!angleState) {
            // After an orbit made while walking, the look continues from the pivot's heading
            // instead of the angle orbited to.
            if (rotated && look) {
                look->yaw = pivot.EulerAngles().y;
                rotated = false;
            }
            camera.SetPositionAndRotation(pivot.Position(), pivot.Rotation());
            angleState = true;
        }
        idleRotating = false;
        if (look) look->idleOrbit = false;
        pivot.SetRotation(camRotation);
    } else {
        // When aiming ends the pivot takes over the camera's rotation once; afterwards it is left
        // alone and the camera circles by itself.
        if (angleState) {
            pivot.SetRotation(camera.Rotation());
            angleState = false;
        }
        if (rotating && moveInput) {
            idleRotating = false;
            rotated = true;
        } else {
            idleRotating = true;
        }
        if (look) look->idleOrbit = true;
        camera.SetRotation(camRotation);
        placed = &camera;
    }
    // Never past the player (a pull-in larger than the distance would put the camera in
    // front of it) and never beyond the first scenery along the camera's own line.
    const Vector3 orbitCentre = ReachableFromBody(camPos + body.Up() * offsetAmt.y);
    float distance = std::max(smoothedDistance + currentDistance, 0.0f);
    const float stretch = direction.Magnitude();
    // direction is longer than 1 when it has a sideways part, so the distance is converted for the
    // sweep and back. With a length of 1.25, distance 2 sweeps 2.5 units, and a hit at 2 leaves a
    // distance of 1.6.
    if (distance > 0 && stretch > 0) {
        const float clear = FirstBlockingHit(orbitCentre, direction, distance * stretch);
        distance = std::min(distance, clear / stretch);
    }
    placed->SetPosition(orbitCentre + direction * distance);
    if (!movement.moving)
        if (platform::ViewBob* bob = IronsightsComponent.Get())
            bob->gunSideOffset = bob->gunRaiseOffset = 0;
}

// Puts pivot and camera at the eyes, then tilts this object: each frame it is drawn some way back
// to rest and pushed again by animation, bob, lean and strafing.
void CameraControl::FirstPerson(Transform& pivot, Transform& camera, double now) {
    platform::World& world = platform::World::Current();
    const float dt = world.DeltaTime();
    const float timeScale = world.TimeScale();
    platform::PlayerMovement& movement = *FPSWalkerComponent.Get();
    platform::MouseLook* look = MouseLookComponent.Get();
    platform::GunSway* sway = GunSwayComponent.Get();
    platform::ViewBob* bob = IronsightsComponent.Get();

    // 11.1 Exit from third person: the view takes the orbit's angles.
    if (tpState) {
        // The look is off while the pivot is turned and gets the same angles before it continues.
        // vertical already contains the recoil, so the recoil is zeroed here; kept, it would be
        // counted twice.
        if (look) {
            look->playerMovedTime = now;
            look->SetEnabled(false);
        }
        pivot.SetRotation(Quaternion::Euler(-vertical, horizontal, 0));
        camera.SetRotation(pivot.Rotation());
        if (look) {
            look->SetEnabled(true);
            look->yaw = horizontal;
            look->pitch = vertical;
            look->horizontalDelta = 0;
            look->recoilX = look->recoilY = 0;
            look->originalRotation = look->xRotation = look->yRotation = Quaternion::Identity();
        }
        if (sway) {
            sway->SetEnabled(true);
            sway->sideOffset = sway->raiseOffset = 0;
        }
        tpState = false;
    }
    // 11.2
    pivot.SetPosition(camPos);
    // Set after the pivot, because a free orbit may have left the camera away from it.
    camera.SetPosition(camPos);
    if (look) look->thirdPerson = false;

    // 11.3 - 11.4 Roll return speed and roll factors.
    if (world.TimeSinceSceneLoad() < 1)
        returnSpeedAmt = 32;
    else if (bob)
        returnSpeedAmt = viewUnderwater ? bob->rollReturnSpeedUnderwater : bob->rollReturnSpeed;
    // Without a ViewBob the roll factors keep their values. While sprinting the look roll is 0 at
    // normal speed and grows as time slows: at scale 0.5 the factor is -500 times
    // slowMotionLookRoll.
    if (bob) {
        if (movement.sprinting) {
            rollAmt = bob->sprintStrafeRoll;
            lookRollAmt = (1 - timeScale) * -1000 * bob->slowMotionLookRoll;
        } else {
            rollAmt = bob->walkStrafeRoll;
            if (viewUnderwater)
                lookRollAmt = bob->swimLookRoll * -100;
            else if (timeScale < 1)
                lookRollAmt = (1 - timeScale) * -500 * bob->slowMotionLookRoll;
            else
                lookRollAmt = bob->lookRoll * -100;
        }
    }

    // 11.5 - 11.7 Impulse and return: pull back towards rest, then add this frame's offsets.
    Transform& self = transform();
    self.SetLocalRotation(
        Quaternion::Slerp(self.LocalRotation(), Quaternion::Identity(), dt * returnSpeedAmt));
    // Scales the offsets to the frame time, 1.25 at 60 frames a second, and caps a long frame at
    // 75.
    deltaAmt = dt < 0 ? 0 : std::min(dt, 1.0f) * 75;
    // Read after the return step above, so that when the main camera is this object the new
    // offsets are added to the already relaxed angles.
    const Vector3 e = camera.LocalEulerAngles();
    const platform::CameraAnimation* anim = CamAndWeapAnimsComponent.Get();
    const Vector3 a = anim ? anim->angleOffset : Vector3::Zero();
    const Vector3 b = bob ? bob->angleBobAmount : Vector3::One();
    const Vector3 c = CameraAnglesAnim;
    const float r = returnSpeedAmt;
    const float side = bob ? bob->gunSideOffset : 0;
    // The first two axes cross over: the y of the animation and bob drives pitch and their x
    // drives yaw, while CameraAnglesAnim is applied axis by axis.
    const float x = e.x - a.y * b.y * deltaAmt + deltaAmt * c.x;
    const float y = e.y - a.x * b.x * deltaAmt + deltaAmt * c.y;
    // Lean, strafe and look roll are scaled by dt * r, the same share by which the return step
    // pulls back. The two balance at a fixed angle whatever the frame rate: a lean of 1 settles
    // near -3 degrees.
    const float z = e.z - a.z * b.z * deltaAmt + deltaAmt * c.z - 3 * movement.leanAmount * dt * r -
                    movement.strafeInput * rollAmt * dt * r - side * lookRollAmt * dt * r;
    tempCamAngles = Quaternion::Euler(x, y, z);
    self.SetLocalRotation(tempCamAngles);
}

// Runs the landing dip as a small timer: landStartTime marks the touch-down and landValue goes
// down for half of landTime and up again for the other half.
void CameraControl::Land(double now) {
    platform::World& world = platform::World::Current();
    const float dt = world.DeltaTime();
    const platform::PlayerMovement* movement = FPSWalkerComponent.Get();
    const platform::PlayerController* controller = FPSPlayerComponent.Get();
    // 12. Grounding: one dip per landing, none while the player stays on the ground.
    if (movement && movement->fallingDistance < 1.25f && !movement->jumping) {
        if (!landState) {
            landStartTime = now;
            landState = true;
        }
    } else if (landState && now > landStartTime + landTime) {
        // The next landing is armed only once the player is off the ground and the last dip is
        // over, so a small bounce during a dip does not restart it.
        landState = false;
    }
    // 13. - 14.
    if (now < landStartTime + landTime) {
        // The step counts at most 0.1 seconds, so a stalled frame cannot throw the gun far down.
        const float step = landAmt * std::min(dt, 0.1f);
        if (now <= landStartTime + 0.5 * landTime)
            landValue -= step;
        else
            landValue += step;
    } else {
        // The two halves rarely cancel exactly, as they need not contain the same frames; the
        // reset removes the remainder.
        landValue = 0;
    }
    gunDown = landValue * (controller && controller->zoomed ? 0.1f : 0.3f);
    // 15.
    if (platform::ViewBob* bob = IronsightsComponent.Get())
        bob->gunJumpAmount = now > movingTime + 0.75 ? gunDown : 0;
}

// Returns a correction to add to the zoom distance, not a distance: with a zoom of 3, a hit at 2
// and a padding of 0.2 it is -0.8. A clear line gives 0.
float CameraControl::AdjustLineOfSight(Vector3 target, Vector3 sweepDirection) {
    const float hit = FirstBlockingHit(target, sweepDirection, zoomDistance);
    return hit < zoomDistance ? hit - zoomDistance + rayTestPadding : 0;
}

// Moves a wished point back along the line from the body until a camera-sized sphere can get
// there, so that later sweeps do not begin behind a wall or ceiling.
Vector3 CameraControl::ReachableFromBody(Vector3 point) {
    const platform::PlayerMovement* movement = FPSWalkerComponent.Get();
    const platform::GameObject* player = playerObj.Get();
    if (!movement || !player) return point;
    // The top of the body's core: a sphere of the camera's size there is clear of scenery,
    // since the body keeps clear of it and is wider.
    const float radius = movement->bodyRadius;
    // With a height of 1.8 and a radius of 0.4 the sweep starts 1.4 above the feet. For a very low
    // stance it stays at one radius, so it does not sink into the ground.
    const Vector3 from = player->transform().Position() +
                         Vector3::Up() * std::max(movement->BodyHeight() - radius, radius);
    const Vector3 way = point - from;
    const float length = way.Magnitude();
    // So short a way needs no sweep and would not give a usable direction.
    if (length < 1e-4f) return point;
    const float clear = FirstBlockingHit(from, way, length);
    if (clear >= length) return point;
    // A little short of the touch, so that the sweeps that start there start clear.
    constexpr float kMargin = 0.05f;
    // For a way of length 2 that is clear up to 1.5 the point ends at 1.45; a touch closer than
    // the margin leaves it at the start.
    return from + way * (std::max(0.0f, clear - kMargin) / length);
}

// Returns how far a camera-sized sphere gets; the full maxDistance means that nothing blocks. The
// direction need not have length 1, but maxDistance is in world units.
float CameraControl::FirstBlockingHit(Vector3 origin, Vector3 sweepDirection, float maxDistance) {
    // Written as a negation so that NaN is turned away along with 0 and negative distances.
    if (!(maxDistance > 0)) return maxDistance;
    // Takes all hits rather than the first, because the nearest one may be something to look past,
    // with a wall behind it.
    platform::Physics::SphereCastAll(origin, sphereSizeTpCol, sweepDirection, hits_, maxDistance,
                                     clipMask);
    const Transform* player = playerObjTransform.Get();
    float nearest = maxDistance;
    for (const platform::RaycastHit& hit : hits_) {
        const platform::GameObject* object = hit.gameObject();
        if (!object || object->CompareTag(kUsableTag) || object->CompareTag(kNoHitMarkTag))
            continue;
        // The player's own colliders lie around the start of the sweep and would otherwise pull
        // the camera in at all times.
        if (player && object->transform().IsChildOf(*player)) continue;
        nearest = std::min(nearest, hit.distance);
    }
    return nearest;
}

}  // namespace player
