#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// How much the view and the gun move as the player walks, strafes and lands, on the player
// object. The camera controller takes its amounts and roll factors and writes the gun's jump
// (the landing dip); this component moves the gun model by its side, raise and jump offsets
// and brings it to the middle of the view while aiming.
class ViewBob final : public Component {
public:
    // Scales of the camera animation's position (x sideways, y up) and angle offsets.
    Vector2 positionBobAmount{1, 1};
    Vector3 angleBobAmount{1, 1, 1};
    // Roll of the view per unit of strafe input (sprinting, walking) and per unit of the gun's
    // side offset (looking normally, in slow motion, swimming).
    float sprintStrafeRoll = 0.18f;
    float walkStrafeRoll = 0.08f;
    float lookRoll = 0.025f;
    float slowMotionLookRoll = 0.02f;
    float swimLookRoll = 0.02f;
    // How fast the view's roll returns to rest, on land and under water.
    float rollReturnSpeed = 6;
    float rollReturnSpeedUnderwater = 3;

    // The gun model moved by the offsets: its rest place, and where it goes while aiming.
    Ref<GameObject> gunModel;
    Vector3 gunRestPosition{0.22f, -0.22f, 0.45f};
    Vector3 gunAimPosition{0, -0.13f, 0.35f};
    // Sideways and upward gun offsets (metres), following strafing and looking round.
    float gunSideOffset = 0;
    float gunRaiseOffset = 0;
    // The landing dip the camera controller writes (metres, negative down).
    float gunJumpAmount = 0;

    void LateUpdate() override;

private:
    float aimBlend_ = 0;
};

}  // namespace platform
