#pragma once

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerLayers.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"

namespace platform::shootertest {

// The player as the missions build it, cut down to the framework's pieces: the root with its
// controller, body capsule and movement, the look pivot with the mouse-look, the main camera,
// and under it the weapons object with a rifle and a pistol; and a floor to stand on (its top
// at y = 0).
struct PlayerRig {
    GameObject* floor = nullptr;
    GameObject* root = nullptr;
    PlayerController* controller = nullptr;
    CharacterController* body = nullptr;
    PlayerMovement* movement = nullptr;
    MouseLook* look = nullptr;
    Camera* camera = nullptr;
    WeaponInventory* inventory = nullptr;
    Weapon* rifle = nullptr;
    Weapon* pistol = nullptr;

    explicit PlayerRig(World& world, Vector3 at = {}) {
        floor = world.CreateObject("Floor");
        floor->AddComponent<BoxCollider>([](BoxCollider& box) {
            box.center = {0, -0.5f, 0};
            box.size = {400, 1, 400};
        });
        root = world.CreateObject("Player");
        root->SetLayer(PlayerLayers::kPlayer);
        root->transform().SetPosition(at);
        controller = root->AddComponent<PlayerController>();
        body = root->AddComponent<CharacterController>();
        GameObject* pivot = world.CreateObject("LookPivot", root);
        pivot->transform().SetLocalPosition({0, 1.6f, 0});
        look = pivot->AddComponent<MouseLook>();
        GameObject* eyes = world.CreateObject("MainCamera", pivot);
        eyes->SetTag(Camera::kMainCameraTag);
        camera = eyes->AddComponent<Camera>();
        GameObject* weapons = world.CreateObject("Weapons", eyes);
        GameObject* rifleObject = world.CreateObject("Rifle", weapons);
        rifle = rifleObject->AddComponent<Weapon>();
        GameObject* pistolObject = world.CreateObject("Pistol", weapons);
        pistol = pistolObject->AddComponent<Weapon>([](Weapon& w) {
            w.automatic = false;
            w.clipSize = w.ammoInClip = 12;
        });
        inventory = weapons->AddComponent<WeaponInventory>([this](WeaponInventory& inv) {
            inv.weapons = {rifle, pistol};
        });
        controller->weaponsObject = weapons;
        // Added last so that it finds the look in its Awake.
        movement = root->AddComponent<PlayerMovement>();
    }
};

}  // namespace platform::shootertest
