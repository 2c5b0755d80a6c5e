/*
 * Flies a plane model from held keys and animates its parts. Each frame Update moves the plane
 * forward, then turns it and its flaps, then handles the smoke key; movement and turning are
 * scaled by the frame time, so their speed does not depend on the frame rate. No field remembers
 * where a flap stands: its local angle is read back before each step and decides whether the step
 * is taken. Steering and smoke also work while the propeller is off.
 */
#include "mission/EdgePlaneControl.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace mission {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;

enum class Axis { X, Y, Z };

float Angle(const Ref<GameObject>& part, Axis axis) {
    const GameObject* object = part.Get();
    // A missing part reads as 0, which passes each window used below, but Turn then skips it.
    if (!object) return 0;
    const Vector3 angles = object->transform().LocalEulerAngles();
    return axis == Axis::X ? angles.x : axis == Axis::Y ? angles.y : angles.z;
}

void Turn(const Ref<GameObject>& part, Axis axis, float degrees) {
    GameObject* object = part.Get();
    if (!object) return;
    object->transform().Rotate({axis == Axis::X ? degrees : 0, axis == Axis::Y ? degrees : 0,
                                axis == Axis::Z ? degrees : 0});
}

void SetActive(const Ref<GameObject>& part, bool active) {
    if (GameObject* object = part.Get()) object->SetActive(active);
}

void LogAngle(const Ref<GameObject>& part, Axis axis) {
    platform::Log::Write(platform::Format::General(Angle(part, axis)));
}

// The angle windows of the flaps: while a key is held a flap moves away from rest only while
// it is within about 35 to 40 degrees of it; released, it moves back while it is on that side.
bool AtMostOrFrom(float angle, float atMost, float from) {
    // Angles wrap at 360, so a window around rest needs two limits: with 40 and 325, both 30 and
    // 350 pass, while 200 does not.
    return angle <= atMost || angle >= from;
}

}  // namespace

void EdgePlaneControl::Update() {
    const float dt = gameObject().world().DeltaTime();
    Fly(dt);
    Steer(dt);
    ToggleSmoke();
}

void EdgePlaneControl::Fly(float dt) {
    if (!propRunning) {
        SetActive(propOff, true);
        SetActive(propOn, false);
        return;
    }
    SetActive(propOff, false);
    SetActive(propOn, true);
    Turn(propOn, Axis::Y, kPropellerDegreesPerSecond * dt);
    if (GameObject* body = plane.Get())
        body->transform().Translate(body->transform().Forward() * (kSpeed * dt));
}

void EdgePlaneControl::Steer(float dt) {
    using platform::Input;
    const float turn = kTurnDegreesPerSecond * dt;
    const float flap = kFlapDegreesPerSecond * dt;

    // Nose up and down: both back flaps, steered by WingBR's angle.
    if (Input::GetButton("up")) {
        Turn(plane, Axis::X, turn);
        LogAngle(WingBR, Axis::X);
        if (AtMostOrFrom(Angle(WingBR, Axis::X), 40, 325)) {
            Turn(WingBR, Axis::X, -flap);
            Turn(WingBL, Axis::X, -flap);
        }
    } else if (AtMostOrFrom(Angle(WingBR, Axis::X), 1, 322)) {
        // Return from "up": a flap left at 340 is turned until it wraps past 0 and exceeds 1.
        Turn(WingBR, Axis::X, flap);
        Turn(WingBL, Axis::X, flap);
    }
    if (Input::GetButton("down")) {
        Turn(plane, Axis::X, -turn);
        LogAngle(WingBR, Axis::X);
        if (AtMostOrFrom(Angle(WingBR, Axis::X), 35, 322)) {
            Turn(WingBR, Axis::X, flap);
            Turn(WingBL, Axis::X, flap);
        }
    } else if (AtMostOrFrom(Angle(WingBR, Axis::X), 40, 359)) {
        // Return from "down", using the angle the block above has just changed. With neither key
        // held both returns run: from 0 with a step of 0.5, the first gives 0.5 and this one goes
        // back to 0.
        Turn(WingBR, Axis::X, -flap);
        Turn(WingBL, Axis::X, -flap);
    }

    // Roll: the front flaps move in opposite directions.
    if (Input::GetButton("left")) {
        Turn(plane, Axis::Z, turn);
        LogAngle(WingFR, Axis::X);
        if (AtMostOrFrom(Angle(WingFR, Axis::X), 40, 325)) Turn(WingFR, Axis::X, -flap);
        if (AtMostOrFrom(Angle(WingFL, Axis::X), 35, 322)) Turn(WingFL, Axis::X, flap);
    } else {
        if (AtMostOrFrom(Angle(WingFL, Axis::X), 40, 359)) Turn(WingFL, Axis::X, -flap);
        if (AtMostOrFrom(Angle(WingFR, Axis::X), 1, 322)) Turn(WingFR, Axis::X, flap);
    }
    if (Input::GetButton("right")) {
        // With "left" held too, the two rolls cancel out.
        Turn(plane, Axis::Z, -turn);
        LogAngle(WingFL, Axis::X);
        if (AtMostOrFrom(Angle(WingFL, Axis::X), 40, 325)) Turn(WingFL, Axis::X, -flap);
        if (AtMostOrFrom(Angle(WingFR, Axis::X), 35, 322)) Turn(WingFR, Axis::X, flap);
    } else {
        if (AtMostOrFrom(Angle(WingFR, Axis::X), 40, 359)) Turn(WingFR, Axis::X, -flap);
        if (AtMostOrFrom(Angle(WingFL, Axis::X), 1, 322)) Turn(WingFL, Axis::X, flap);
    }

    // Yaw: the tail rudder.
    if (Input::GetButton("a")) {
        // Plane and rudder turn opposite ways about Y.
        Turn(plane, Axis::Y, -turn);
        LogAngle(tail, Axis::Y);
        if (AtMostOrFrom(Angle(tail, Axis::Y), 35, 322)) Turn(tail, Axis::Y, flap);
    } else if (AtMostOrFrom(Angle(tail, Axis::Y), 40, 359)) {
        Turn(tail, Axis::Y, -flap);
    }
    if (Input::GetButton("d")) {
        Turn(plane, Axis::Y, turn);
        LogAngle(tail, Axis::Y);
        if (AtMostOrFrom(Angle(tail, Axis::Y), 40, 325)) Turn(tail, Axis::Y, -flap);
    } else if (AtMostOrFrom(Angle(tail, Axis::Y), 1, 322)) {
        Turn(tail, Axis::Y, flap);
    }
}

void EdgePlaneControl::ToggleSmoke() {
    if (!platform::Input::GetButtonDown("s")) return;
    SetActive(smoke, !smokeIsOn);
    // The next press inverts this flag, not the object's real state, so the two have to start out
    // in agreement.
    smokeIsOn = !smokeIsOn;
}

}  // namespace mission
