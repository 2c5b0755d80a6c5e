#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CharacterController.h"
#include "platform/shooter/InstanceEvent.h"

namespace platform {

class MouseLook;
class SphereCollider;

// The player's body and how it moves, on the player's root object: walking relative to the
// view's yaw, sprint, crouch, prone, jump and fall, and leaning out sideways from cover. Reads
// the named axes "Horizontal", "Vertical" and "Lean" (-1 left .. 1 right) and the buttons
// "Sprint" (held), "Jump", "Crouch" and "Prone" (each press toggles). Enemy agents read the
// stance flags, the lean point and the body's height; the camera reads the eye height, the
// lean and the flags.
class PlayerMovement final : public Component {
public:
    // Metres per second on flat ground.
    float walkSpeed = 4;
    float sprintSpeed = 7;
    float crouchSpeed = 2;
    float proneSpeed = 1;
    // Upward speed of a jump, metres per second, and the pull of gravity, metres per second².
    float jumpSpeed = 5;
    float gravity = 20;
    // The body capsule's height standing, crouched and prone (its feet stay at the origin).
    float standingHeight = 1.8f;
    float crouchingHeight = 1.2f;
    float proneHeight = 0.5f;
    float bodyRadius = 0.35f;
    // Eye heights above the origin for the three stances.
    float standingEyeHeight = 1.6f;
    float crouchingEyeHeight = 1.0f;
    float proneEyeHeight = 0.35f;
    // Smoothing time the camera uses to follow a change of eye height.
    float eyeHeightDampSeconds = 0.12f;
    // How far the view leans out sideways at a full lean, metres, and how fast the lean
    // follows its input (full leans per second). A wall beside the eyes cuts the lean short.
    float leanDistance = 0.55f;
    float leanSpeed = 4;

    // The body capsule; found on this object at Awake when not set.
    Ref<CharacterController> body;
    // The lean point: a child that moves sideways at eye height as the player leans, for enemy
    // agents to spot a player looking out from cover. Made at Awake when not set.
    Ref<GameObject> leanObject;
    // The collider that goes with the lean point, a small sphere on the player's layer that
    // sight rays can meet; made with the lean point.
    Ref<SphereCollider> leanCollider;
    float leanColliderRadius = 0.2f;
    // The object the player normally stands under when not at the scene root (a vehicle or a
    // platform); none for a player at the root.
    Ref<GameObject> mainPlayerObject;
    // The view that gives the walking direction; found among the children when not set.
    Ref<MouseLook> look;

    // -1 full lean left .. 1 full lean right, 0 upright.
    float leanAmount = 0;
    bool crouched = false;
    bool prone = false;
    bool moving = false;
    bool sprinting = false;
    bool jumping = false;
    bool swimming = false;  // no water in this game yet; kept for readers of the stance
    bool grounded = true;
    // How far the player has dropped since leaving the ground (0 while grounded).
    float fallingDistance = 0;
    // Game time the player last let go of a carried object.
    double dropTime = -1e9;
    // The eye height the current stance asks for, above the origin.
    float midPos = 1.6f;
    // The sideways move input (-1 .. 1) of this frame.
    float strafeInput = 0;
    Vector3 velocity;

    // Raised when the player is placed directly (PlayerMover): the new position.
    InstanceEvent<Vector3> Teleported;
    double LastTeleportTime() const { return lastTeleportTime_; }

    // The body capsule's height in the current stance.
    float BodyHeight() const;
    // Sideways offset of the view (metres, + right) of the current lean.
    float LeanPosition() const { return leanAmount * leanDistance; }
    // Where the player's own eyes are in the world (the lean point, else eye height above
    // the feet): what the player's hands and reach start from, whichever way the camera looks
    // at them.
    Vector3 EyePosition() const;
    // Puts the player at position facing yaw at once, standing still.
    void Teleport(Vector3 position, float yawDegrees);
    // Whether the body has room above its feet for a stance of this height.
    bool HasHeadroom(float height) const;

    void Awake() override;
    void Update() override;

private:
    void MoveBody(Vector3 delta);
    // The lean (signed, as asked) cut short where a wall stands beside the eyes.
    float LeanRoom(float lean) const;
    // Takes a new stance only when the body fits it.
    void SetStance(bool crouch, bool lieDown);
    void ShapeBody();

    double lastTeleportTime_ = -1e9;
    mutable std::vector<Ref<Collider>> overlap_;  // scratch of the headroom test
    float highestAirY_ = 0;
};

}  // namespace platform
