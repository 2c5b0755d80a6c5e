#include "player/PlayerBuilder.h"

#include <array>
#include <string>

#include "campaign/CanvasOrder.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/shooter/CameraAnimation.h"
#include "platform/shooter/Grenade.h"
#include "platform/shooter/GunSway.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerLayers.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/ViewBob.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/WidgetFactory.h"
#include "player/CameraControl.h"
#include "player/ImpactMarks.h"
#include "player/LookSensitivity.h"
#include "player/PlayerHud.h"
#include "player/PlayerPause.h"
#include "player/PlayerView.h"

namespace player {
namespace {
using platform::Color;
using platform::GameObject;
using platform::MeshRenderer;
using platform::PrimitiveShape;
using platform::Vector3;

const Color kGunMetal(0.3f, 0.31f, 0.33f);
const Color kGunDark(0.17f, 0.18f, 0.19f);
const Color kGunWood(0.48f, 0.3f, 0.16f);
const Color kFlash(1, 0.85f, 0.35f);
const Color kBodyColor(0.25f, 0.35f, 0.22f);
constexpr float kFieldOfView = 65;

// One box or shape of a model, placed and sized in its parent's space.
GameObject* Part(GameObject* parent, const char* name, PrimitiveShape shape, Vector3 at,
                 Vector3 size, Color color) {
    GameObject* part = platform::CreateObject(name, parent);
    part->transform().SetLocalPosition(at);
    part->transform().SetLocalScale(size);
    part->AddComponent<MeshRenderer>([shape, color](MeshRenderer& mesh) {
        mesh.shape = shape;
        mesh.color = color;
    });
    return part;
}

struct Gun {
    platform::Weapon* weapon;
    GameObject* flash;
};

// A rifle: receiver, barrel, magazine, stock and sight, the muzzle some 0.55 m ahead.
Gun BuildRifle(GameObject* holder) {
    GameObject* rifle = platform::CreateObject("Rifle", holder);
    auto* weapon = rifle->AddComponent<platform::Weapon>([](platform::Weapon& w) {
        w.damage = 34;
        w.fireRate = 9;
        w.automatic = true;
        w.clipSize = w.ammoInClip = 30;
        w.reserveAmmo = -1;
        w.reloadSeconds = 1.9f;
        w.spreadDegrees = 1.6f;
        w.zoomedSpreadDegrees = 0.3f;
        w.range = 200;
    });
    Part(rifle, "Receiver", PrimitiveShape::Box, {0, 0, 0.05f}, {0.06f, 0.09f, 0.42f}, kGunMetal);
    Part(rifle, "Handguard", PrimitiveShape::Box, {0, -0.005f, 0.33f}, {0.055f, 0.06f, 0.16f},
         kGunWood);
    Part(rifle, "Barrel", PrimitiveShape::Box, {0, 0.015f, 0.4f}, {0.025f, 0.025f, 0.32f},
         kGunDark);
    Part(rifle, "Magazine", PrimitiveShape::Box, {0, -0.1f, 0.1f}, {0.04f, 0.14f, 0.07f}, kGunDark);
    Part(rifle, "Stock", PrimitiveShape::Box, {0, -0.02f, -0.24f}, {0.05f, 0.1f, 0.2f}, kGunWood);
    Part(rifle, "Sight", PrimitiveShape::Box, {0, 0.06f, 0.02f}, {0.02f, 0.03f, 0.08f}, kGunDark);
    GameObject* flash = Part(rifle, "MuzzleFlash", PrimitiveShape::Sphere, {0, 0.015f, 0.6f},
                             {0.09f, 0.09f, 0.14f}, kFlash);
    return {weapon, flash};
}

// A pistol: slide, grip and a short barrel.
Gun BuildPistol(GameObject* holder) {
    GameObject* pistol = platform::CreateObject("Pistol", holder);
    auto* weapon = pistol->AddComponent<platform::Weapon>([](platform::Weapon& w) {
        w.damage = 28;
        w.fireRate = 5;
        w.automatic = false;
        w.clipSize = w.ammoInClip = 12;
        w.reserveAmmo = -1;
        w.reloadSeconds = 1.3f;
        w.spreadDegrees = 1.0f;
        w.zoomedSpreadDegrees = 0.2f;
        w.range = 120;
        w.readyTime = 0.3f;
    });
    Part(pistol, "Slide", PrimitiveShape::Box, {0, 0.02f, 0.1f}, {0.04f, 0.05f, 0.2f}, kGunMetal);
    Part(pistol, "Grip", PrimitiveShape::Box, {0, -0.06f, 0.03f}, {0.035f, 0.12f, 0.05f},
         kGunMetal);
    GameObject* flash = Part(pistol, "MuzzleFlash", PrimitiveShape::Sphere, {0, 0.02f, 0.24f},
                             {0.07f, 0.07f, 0.1f}, kFlash);
    return {weapon, flash};
}

const Color kCrosshairColor(1, 1, 1, 0.85f);
const Color kFlashColor(0.8f, 0.02f, 0.02f, 0);

PlayerHud* BuildPlayerHud(platform::PlayerController* controller,
                          platform::WeaponInventory* inventory, float fieldOfView) {
    using Factory = platform::WidgetFactory;
    GameObject* root = Factory::Canvas("PlayerHud", campaign::CanvasOrder::kPlayerHud);
    // First, so the marks draw over it.
    GameObject* flash = Factory::Stretched("DamageFlash", root);
    platform::Image* flashImage = Factory::Panel(flash, kFlashColor);
    flash->SetActive(false);

    GameObject* crosshair = Factory::At("Crosshair", root, {0.5f, 0.5f}, {0, 0});
    const char* armNames[4] = {"CrosshairTop", "CrosshairBottom", "CrosshairLeft",
                               "CrosshairRight"};
    const platform::Vector2 armSizes[4] = {{4, 18}, {4, 18}, {18, 4}, {18, 4}};
    std::array<platform::Ref<platform::RectPlacement>, 4> arms;
    for (std::size_t i = 0; i < arms.size(); ++i) {
        GameObject* arm = Factory::At(armNames[i], crosshair, {0.5f, 0.5f}, armSizes[i]);
        Factory::Panel(arm, kCrosshairColor);
        arms[i] = arm->GetComponent<platform::RectPlacement>();
    }
    Factory::Panel(Factory::At("CrosshairDot", crosshair, {0.5f, 0.5f}, {4, 4}), kCrosshairColor);

    GameObject* marker = Factory::At("HitMarker", root, {0.5f, 0.5f}, {0, 0});
    std::array<platform::Ref<platform::Image>, 4> marks;
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i] = Factory::Panel(
            Factory::At("HitMark" + std::to_string(i + 1), marker, {0.5f, 0.5f}, {12, 12}),
            Color::White());
    marker->SetActive(false);

    return root->AddComponent<PlayerHud>([&](PlayerHud& hud) {
        hud.player = controller;
        hud.inventory = inventory;
        hud.crosshair = crosshair;
        hud.arms = arms;
        hud.hitMarker = marker;
        hud.hitMarks = marks;
        hud.damageFlash = flashImage;
        hud.fieldOfViewDegrees = fieldOfView;
        hud.panelsAboveOrder = campaign::CanvasOrder::kMissionHud;
    });
}
}  // namespace

PlayerParts BuildPlayer(float hitPoints) {
    platform::World& world = platform::World::Current();
    GameObject* root = platform::CreateObject("Player");
    root->SetActive(false);  // the spawn handler places and activates it
    root->SetLayer(platform::PlayerLayers::kPlayer);
    auto* controller =
        root->AddComponent<platform::PlayerController>([hitPoints](platform::PlayerController& c) {
            c.hitPoints = hitPoints;
            c.maximumHitPoints = hitPoints;
        });
    // The gun held low and to the right, far enough ahead that it does not fill the view.
    auto* bob = root->AddComponent<platform::ViewBob>([](platform::ViewBob& b) {
        b.gunRestPosition = {0.19f, -0.2f, 0.62f};
        b.gunAimPosition = {0, -0.12f, 0.5f};
    });
    // The body capsule; the movement sizes it for each stance.
    root->AddComponent<platform::CharacterController>(
        [](platform::CharacterController& capsule) { capsule.stepOffset = 0.35f; });

    GameObject* body =
        Part(root, "Body", PrimitiveShape::Capsule, {0, 0.9f, 0}, {0.7f, 0.9f, 0.7f}, kBodyColor);
    body->SetLayer(platform::PlayerLayers::kPlayer);

    GameObject* pivot = platform::CreateObject("LookPivot", root);
    pivot->transform().SetLocalPosition({0, 1.6f, 0});
    pivot->AddComponent<platform::MouseLook>();
    pivot->AddComponent<platform::CameraAnimation>();
    pivot->AddComponent<LookSensitivity>();

    GameObject* eyes = platform::CreateObject("MainCamera", pivot);
    eyes->SetTag(platform::Camera::kMainCameraTag);
    eyes->AddComponent<platform::Camera>([](platform::Camera& camera) {
        camera.fieldOfView = kFieldOfView;
        camera.nearClipPlane = 0.05f;
    });

    GameObject* weapons = platform::CreateObject("Weapons", eyes);
    weapons->AddComponent<platform::GunSway>();
    GameObject* holder = platform::CreateObject("GunHolder", weapons);
    const Gun rifle = BuildRifle(holder);
    const Gun pistol = BuildPistol(holder);
    bob->gunModel = holder;

    GameObject* grenade = world.CreateTemplate("Grenade");
    grenade->AddComponent<platform::Grenade>();
    Part(grenade, "Shell", PrimitiveShape::Sphere, {}, {0.12f, 0.14f, 0.12f},
         Color(0.22f, 0.3f, 0.16f));

    auto* inventory =
        weapons->AddComponent<platform::WeaponInventory>([&](platform::WeaponInventory& i) {
            i.weapons = {rifle.weapon, pistol.weapon};
            i.grenadeTemplate = grenade;
        });
    controller->weaponsObject = weapons;

    auto* camera =
        eyes->AddComponent<CameraControl>([root](CameraControl& c) { c.playerObj = root; });
    eyes->AddComponent<PlayerView>([&](PlayerView& view) {
        view.guns = {rifle.weapon, pistol.weapon};
        view.flashes = {rifle.flash, pistol.flash};
        view.body = body;
        view.gunHolder = holder;
    });
    // Last, so that its Awake finds the look among the children.
    root->AddComponent<platform::PlayerMovement>();
    PlayerPause* pause = root->AddComponent<PlayerPause>();

    PlayerHud* hud = BuildPlayerHud(controller, inventory, kFieldOfView);
    hud->gameObject().AddComponent<ImpactMarks>(
        [inventory](ImpactMarks& marks) { marks.inventory = inventory; });
    return {root, pause, camera, hud};
}

}  // namespace player
