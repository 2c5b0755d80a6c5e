#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/shooter/CameraAnimation.h"
#include "platform/shooter/GunSway.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerLayers.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/ViewBob.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"

namespace player {

// Places the player's camera every frame, on the main camera (whose parent is the look pivot):
// first person at the eye with bob, lean, strafe roll and the gun's landing dip, or third
// person orbiting behind the player with a shoulder offset, zoom, and a pull-in when scenery
// stands between the player and the camera. A tap of "ToggleCamera" switches modes; holding
// it orbits freely and lets the scroll axis zoom. Runs after the player's movement and look
// (LateUpdate). Enemy agents find the player through playerObj and weaponObj.
class CameraControl final : public platform::Component {
public:
    platform::Ref<platform::GameObject> gun;
    platform::Ref<platform::GameObject> playerObj;
    platform::Ref<platform::GameObject> weaponObj;
    platform::Ref<platform::Transform> myTransform;
    platform::Ref<platform::PlayerMovement> FPSWalkerComponent;
    platform::Ref<platform::ViewBob> IronsightsComponent;
    platform::Ref<platform::MouseLook> MouseLookComponent;
    platform::Ref<platform::PlayerController> FPSPlayerComponent;
    platform::Ref<platform::GunSway> GunSwayComponent;
    platform::Ref<platform::CameraAnimation> CamAndWeapAnimsComponent;
    platform::Ref<platform::WeaponInventory> PlayerWeaponsComponent;
    platform::Ref<platform::Weapon> CurrentWeaponBehaviorComponent;
    // The third-person body, shown instead of the first-person gun in third person.
    platform::Ref<platform::GameObject> PlayerCharacterObj;
    bool constantLooking = false;
    platform::Vector3 CameraAnglesAnim;
    platform::Quaternion tempCamAngles;
    float deltaAmt = 0;
    float returnSpeedAmt = 4;
    bool landState = false;
    double landStartTime = 0;
    float landTime = 0.35f;
    float landAmt = 1;
    float landValue = 0;
    float gunDown = 0;
    bool allowThirdPerson = true;
    bool allowFirstPerson = true;
    bool thirdPersonActive = false;
    platform::Vector3 dampVel;
    float camSmoothSpeed = 0.075f;
    float lerpSpeedAmt = 0;
    platform::Ref<platform::Transform> playerObjTransform;
    platform::Ref<platform::Transform> mainCameraTransform;
    double movingTime = -1e9;
    platform::Vector3 targetPos{1, 1, 1};
    platform::Vector3 targetPos2;
    platform::Vector3 camPos;
    platform::Vector3 tempLerpPos{1, 1, 1};
    float rollAmt = 0;
    float lookRollAmt = 0;
    platform::Vector2 offset{0.45f, 1.45f};
    platform::Vector2 offsetAmt;
    float minZoom = 1.45f;
    float maxZoom = 10;
    float vertical = 0;
    float horizontal = 0;
    float verticalMin = -25;
    float verticalMax = 85;
    bool angleState = false;
    bool tpState = false;
    double tpPressTime = -1e9;
    bool tpPressState = true;
    bool rotating = false;
    bool idleRotating = false;
    bool rotated = false;
    float zoomDistance = 0;
    float previousZoomDist = 0;
    bool zoomState = false;
    float sphereSizeTpCol = 0.3f;
    float rayTestPadding = -0.5f;
    float smoothedDistance = 0;
    float targetDistance = 0;
    float currentDistance = 0;
    platform::Vector3 direction{0, 0, -1};
    platform::Quaternion camRotation;
    bool tpSwitching = false;
    bool tpScopeState = false;
    float fpZoomHeadHeight = 1.27f;
    float tpModeSwitchZoomDist = 0.65f;
    float distanceVelocity = 0;
    float dampVelocity = 0;
    float dampOrg = 0;
    float stancePos = 0;
    float stancePosAmt = 0;
    bool viewUnderwater = false;
    std::uint32_t clipMask = platform::PlayerLayers::kWorldMask;

    // The angle's remainder of a division by 360 (sign kept), clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    // The change of the third-person distance (0 or less) that keeps the camera in front of
    // the first scenery the sweep from target along direction meets.
    float AdjustLineOfSight(platform::Vector3 target, platform::Vector3 sweepDirection);

    void Start() override;
    void LateUpdate() override;

private:
    // The weapon's state the camera reads; a missing weapon reads as idle.
    struct WeaponView {
        bool firstPersonWhenZoomed = false;
        double readyTime = 0;
        float meleeSwingDelay = 0;
        double triggerReleaseTime = -1e9;
    };
    WeaponView CurrentWeapon() const;
    void Place(platform::Transform& pivot, platform::Transform& camera);
    void ThirdPerson(platform::Transform& pivot, platform::Transform& camera, double now);
    void FirstPerson(platform::Transform& pivot, platform::Transform& camera, double now);
    void Land(double now);
    void Teleported(platform::Vector3 position);
    // The distance along the normalised direction at which a sphere of sphereSizeTpCol from
    // origin first meets scenery of clipMask, looking past "Usable" and "NoHitMark" hits;
    // maxDistance when nothing is met sooner.
    // The point, or as near it as a sphere of sphereSizeTpCol gets from the top of the
    // player's body: under a low ceiling the orbit stays below it rather than inside it.
    platform::Vector3 ReachableFromBody(platform::Vector3 point);
    float FirstBlockingHit(platform::Vector3 origin, platform::Vector3 sweepDirection,
                           float maxDistance);
    platform::Subscription teleported_;
    std::vector<platform::RaycastHit> hits_;  // scratch of the sweeps
};

}  // namespace player
