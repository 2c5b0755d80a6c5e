#include "platform/shooter/PlayerMovement.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/shooter/MouseLook.h"

namespace platform {
namespace {
// Below this the move input counts as none.
constexpr float kMoveDeadZone = 0.1f;
}  // namespace

float PlayerMovement::BodyHeight() const {
    return prone ? proneHeight : crouched ? crouchingHeight : standingHeight;
}

void PlayerMovement::Teleport(Vector3 position, float yawDegrees) {
    transform().SetPosition(position);
    transform().SetRotation(Quaternion::Euler(0, yawDegrees, 0));
    if (!look) look = gameObject().GetComponentInChildren<MouseLook>(true);
    if (MouseLook* view = look.Get()) {
        view->yaw = yawDegrees;
        view->pitch = 0;
        view->recoilX = view->recoilY = 0;
        view->transform().SetRotation(view->ViewRotation());
    }
    velocity = Vector3::Zero();
    fallingDistance = 0;
    highestAirY_ = position.y;
    lastTeleportTime_ = World::Current().GameTime();
    Teleported.Raise(position);
}

void PlayerMovement::Awake() {
    if (!look) look = gameObject().GetComponentInChildren<MouseLook>(true);
    if (!leanObject) {
        GameObject* point = World::Current().CreateObject("LeanPoint", &gameObject());
        leanObject = point;
    }
    midPos = standingEyeHeight;
    if (GameObject* point = leanObject.Get())
        point->transform().SetLocalPosition({0, standingEyeHeight, 0});
}

void PlayerMovement::Update() {
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;

    // Stance toggles: crouch and prone exclude each other.
    if (Input::GetButtonDown("Crouch")) {
        crouched = !crouched;
        prone = false;
    }
    if (Input::GetButtonDown("Prone")) {
        prone = !prone;
        crouched = false;
    }

    const float h = Mathf::Clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f);
    const float v = Mathf::Clamp(Input::GetAxis("Vertical"), -1.0f, 1.0f);
    strafeInput = h;
    Vector3 input(h, 0, v);
    if (input.SqrMagnitude() > 1) input = input.Normalized();
    moving = input.Magnitude() > kMoveDeadZone;
    sprinting = moving && v > kMoveDeadZone && Input::GetButton("Sprint") && !crouched && !prone;
    if (sprinting) crouched = false;

    const float speed = prone       ? proneSpeed
                        : crouched  ? crouchSpeed
                        : sprinting ? sprintSpeed
                                    : walkSpeed;
    const float yaw = look ? look->yaw : transform().EulerAngles().y;
    const Quaternion heading = Quaternion::Euler(0, yaw, 0);
    transform().SetRotation(heading);
    const Vector3 wish = heading * input * speed;
    velocity.x = wish.x;
    velocity.z = wish.z;

    if (grounded && Input::GetButtonDown("Jump") && !prone) {
        if (crouched) {
            crouched = false;  // a jump from a crouch only stands up
        } else {
            velocity.y = jumpSpeed;
            jumping = true;
            grounded = false;
        }
    }
    velocity.y -= gravity * dt;
    MoveBody(velocity * dt);

    // The lean follows its input; the lean point moves with it at eye height.
    const float leanInput = Mathf::Clamp(Input::GetAxis("Lean"), -1.0f, 1.0f);
    leanAmount =
        Mathf::MoveTowards(leanAmount, moving && sprinting ? 0 : leanInput, leanSpeed * dt);
    midPos = prone ? proneEyeHeight : crouched ? crouchingEyeHeight : standingEyeHeight;
    if (GameObject* point = leanObject.Get())
        point->transform().SetLocalPosition({LeanPosition(), midPos, 0});
}

void PlayerMovement::MoveBody(Vector3 delta) {
    Vector3 position = transform().Position() + delta;
    // Ground: the floor plane at height 0.
    if (position.y <= 0) {
        position.y = 0;
        velocity.y = 0;
        grounded = true;
        jumping = false;
    } else if (velocity.y < 0 || !grounded) {
        grounded = false;
    }
    if (grounded) {
        highestAirY_ = position.y;
        fallingDistance = 0;
    } else {
        if (position.y > highestAirY_) highestAirY_ = position.y;
        fallingDistance = highestAirY_ - position.y;
    }
    transform().SetPosition(position);
}

}  // namespace platform
