#pragma once

#include <functional>

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace player {

class CameraControl;
class PlayerHud;
class PlayerPause;

// The player character of a mission, as BuildPlayer makes it in the current world:
//
//   "Player"                PlayerController, CharacterController (the body), PlayerMovement,
//                           ViewBob, PlayerPause, MinimapObject (the arrow at the map's
//                           centre) (layer 11, the player's)
//     "LeanPoint"           the lean point with its collider
//     "Body"                the third-person body (shown only in third person): the caller's
//                           look, else "Capsule"
//     "LookPivot"           MouseLook, CameraAnimation, LookSensitivity
//       "MainCamera"        Camera (tagged "MainCamera"), CameraControl, PlayerView
//         "Weapons"         WeaponInventory, GunSway
//           "GunHolder"     moved by the view bob
//             "Rifle"       Weapon (automatic), its model and "MuzzleFlash"
//             "Pistol"      Weapon (semi-automatic), its model and "MuzzleFlash"
//   "MinimapFocus"          MinimapFocus: where the player stands, facing the way they look
//   "Grenade"               the grenade template the inventory throws
//   "PlayerHud"             canvas: PlayerHud ("DamageFlash", "Crosshair" with its arms,
//                           "HitMarker"), ImpactMarks (the marks, "ImpactMark1"...)
//   "TouchControls"         canvas: the on-screen touch controls (BuildTouchControls)
//
// The player is made inactive: the mission's spawn handler places and activates it.
struct PlayerParts {
    platform::GameObject* root = nullptr;
    PlayerPause* pause = nullptr;
    CameraControl* camera = nullptr;
    PlayerHud* hud = nullptr;
    platform::GameObject* minimapFocus = nullptr;   // what the mission's minimap centres on
    platform::GameObject* touchControls = nullptr;  // the "TouchControls" canvas
};
// Builds the look of the third-person body under body (its feet at body's origin, on the
// player's layer) and returns the animator that plays it, or none.
using BodyLook = std::function<platform::Animator*(platform::GameObject& body)>;
// Without a body look the body is a plain capsule.
PlayerParts BuildPlayer(float hitPoints, const BodyLook& bodyLook = {});

// The rifle's shapes (about 0.9 m along its z axis, without the hands or the flash) as children
// of rifle: the first-person gun (drawn as the view model), and the model a menu shows.
void BuildRifleModel(platform::GameObject* rifle, bool firstPerson = false);

}  // namespace player
