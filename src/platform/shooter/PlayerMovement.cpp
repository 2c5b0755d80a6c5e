#include "platform/shooter/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerLayers.h"

namespace platform {
namespace {
// Below this the move input counts as none.
constexpr float kMoveDeadZone = 0.1f;
}  // namespace

float PlayerMovement::BodyHeight() const {
    return prone ? proneHeight : crouched ? crouchingHeight : standingHeight;
}

Vector3 PlayerMovement::EyePosition() const {
    if (const GameObject* lean = leanObject.Get()) return lean->transform().Position();
    return transform().Position() + Vector3::Up() * midPos;
}

bool PlayerMovement::HasHeadroom(float height) const {
    const CharacterController* capsule = body.Get();
    if (!capsule || !capsule->IsActiveAndEnabled()) return true;
    const float r = bodyRadius;
    const float shrink = capsule->skinWidth;
    const Vector3 feet = transform().Position();
    // Spheres a radius apart from just above the body's present top to the new top: each one
    // that meets something other than the player's own pieces is a ceiling in the way.
    const float from = std::max(BodyHeight(), 2 * r);
    const float to = std::max(height, 2 * r) - r;
    for (float y = from;; y += r) {
        const float at = std::min(y, to);
        Physics::OverlapSphere(feet + Vector3::Up() * at, r - shrink, overlap_,
                               capsule->collisionMask);
        for (const Ref<Collider>& found : overlap_)
            if (const Collider* c = found.Get(); c && !c->transform().IsChildOf(transform()))
                return false;
        if (at >= to) break;
    }
    return true;
}

float PlayerMovement::LeanRoom(float lean) const {
    if (lean == 0 || leanDistance <= 0 || !body) return lean;
    // The lean point's sphere swept sideways from the eyes: the lean stops short of a wall.
    const Vector3 eyes = transform().Position() + Vector3::Up() * midPos;
    const Vector3 side = transform().Right() * (lean > 0 ? 1.0f : -1.0f);
    RaycastHit hit;
    const float reach = std::fabs(lean) * leanDistance;
    if (!Physics::SphereCast(eyes, leanColliderRadius, side, hit, reach, PlayerLayers::kWorldMask))
        return lean;
    return std::copysign(std::max(0.0f, hit.distance - 0.02f) / leanDistance, lean);
}

void PlayerMovement::SetStance(bool crouch, bool lieDown) {
    const float wanted = lieDown ? proneHeight : crouch ? crouchingHeight : standingHeight;
    if (wanted > BodyHeight() && !HasHeadroom(wanted)) return;
    crouched = crouch;
    prone = lieDown;
    ShapeBody();
}

void PlayerMovement::ShapeBody() {
    CharacterController* capsule = body.Get();
    if (!capsule) return;
    const float height = std::max(BodyHeight(), 2 * bodyRadius);
    capsule->radius = bodyRadius;
    capsule->height = height;
    capsule->center = {0, height * 0.5f, 0};  // the feet stay at the origin
}

void PlayerMovement::Teleport(Vector3 position, float yawDegrees) {
    if (CharacterController* capsule = body.Get())
        capsule->Teleport(position);
    else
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
    if (!body) body = GetComponent<CharacterController>();
    if (!leanObject) {
        GameObject* point = World::Current().CreateObject("LeanPoint", &gameObject());
        point->SetLayer(gameObject().Layer());
        leanObject = point;
    }
    if (!leanCollider)
        if (GameObject* point = leanObject.Get()) {
            leanCollider = point->GetComponent<SphereCollider>();
            if (!leanCollider)
                leanCollider = point->AddComponent<SphereCollider>([this](SphereCollider& c) {
                    c.radius = leanColliderRadius;
                    c.moving = true;
                });
        }
    ShapeBody();
    midPos = standingEyeHeight;
    if (GameObject* point = leanObject.Get())
        point->transform().SetLocalPosition({0, standingEyeHeight, 0});
}

void PlayerMovement::Update() {
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;

    // A dead player's body only falls.
    const PlayerController* controller = GetComponent<PlayerController>();
    const bool alive = !controller || !controller->IsDead();

    // Stance toggles: crouch and prone exclude each other. A stance set from outside (a
    // script) reshapes the body too.
    if (alive && Input::GetButtonDown("Crouch")) SetStance(!crouched, false);
    if (alive && Input::GetButtonDown("Prone")) SetStance(false, !prone);
    if (const CharacterController* capsule = body.Get();
        capsule && capsule->height != std::max(BodyHeight(), 2 * bodyRadius))
        ShapeBody();

    const float h = alive ? Mathf::Clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f) : 0;
    const float v = alive ? Mathf::Clamp(Input::GetAxis("Vertical"), -1.0f, 1.0f) : 0;
    strafeInput = h;
    Vector3 input(h, 0, v);
    if (input.SqrMagnitude() > 1) input = input.Normalized();
    moving = input.Magnitude() > kMoveDeadZone;
    sprinting = moving && v > kMoveDeadZone && Input::GetButton("Sprint") && !crouched && !prone;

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

    if (alive && grounded && Input::GetButtonDown("Jump") && !prone) {
        if (crouched) {
            SetStance(false, false);  // a jump from a crouch only stands up
        } else {
            velocity.y = jumpSpeed;
            jumping = true;
            grounded = false;
        }
    }
    // The fall speed's mean over the frame moves the body, so a jump rises as high and lasts as
    // long at any frame rate (the end speed alone cut a jump short, and at 3 frames a second
    // the body never left the ground).
    const float riseSpeed = velocity.y;
    velocity.y -= gravity * dt;
    Vector3 step = velocity * dt;
    step.y = 0.5f * (riseSpeed + velocity.y) * dt;
    MoveBody(step);

    // The lean follows its input; the lean point moves with it at eye height.
    const float leanInput = alive ? Mathf::Clamp(Input::GetAxis("Lean"), -1.0f, 1.0f) : 0;
    midPos = prone ? proneEyeHeight : crouched ? crouchingEyeHeight : standingEyeHeight;
    const float leanAsked = moving && sprinting ? 0 : leanInput;
    const float leanRoom = LeanRoom(leanAsked);
    leanAmount = Mathf::MoveTowards(leanAmount, leanRoom, leanSpeed * dt);
    // A wall closer than the lean pushes it back at once.
    if (leanRoom != leanAsked && std::fabs(leanAmount) > std::fabs(leanRoom) &&
        leanAmount * leanRoom >= 0)
        leanAmount = leanRoom;
    if (GameObject* point = leanObject.Get())
        point->transform().SetLocalPosition({LeanPosition(), midPos, 0});
}

void PlayerMovement::MoveBody(Vector3 delta) {
    if (CharacterController* capsule = body.Get(); capsule && capsule->IsActiveAndEnabled()) {
        const CollisionFlags flags = capsule->Move(delta);
        grounded = capsule->IsGrounded();
        if ((flags & kCollidedAbove) && velocity.y > 0) velocity.y = 0;  // a head on a ceiling
        if (grounded) {
            if (velocity.y < 0) velocity.y = 0;
            jumping = false;
        }
        fallingDistance = capsule->FallDistance();
        return;
    }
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
