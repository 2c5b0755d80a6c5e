/*
 * Assembles a mission's player in code: body, look pivot, camera, two guns with hands and muzzle
 * flashes, grenade template, HUD, touch controls and minimap focus. BuildPlayer sets the order,
 * since later pieces are handed pointers to earlier ones, and returns those the scene works with.
 * Part and Limb turn measurements into shapes in a parent's space, and the gun builders are lists
 * of such shapes around a Weapon. Each gun comes back as a weapon and a flash, which go on to the
 * inventory, the view and the shot effects. The player's root is still inactive when BuildPlayer
 * returns.
 */
#include "player/PlayerBuilder.h"

#include <array>
#include <string>

#include "campaign/CanvasOrder.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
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
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/WidgetFactory.h"
#include "player/AutoFire.h"
#include "player/CameraControl.h"
#include "player/HudPictures.h"
#include "player/ImpactMarks.h"
#include "player/LookSensitivity.h"
#include "player/MinimapFocus.h"
#include "player/MinimapObject.h"
#include "player/PlayerHud.h"
#include "player/PlayerPause.h"
#include "player/PlayerView.h"
#include "player/ShotEffects.h"
#include "player/TouchControls.h"

namespace player {
namespace {
using platform::Color;
using platform::GameObject;
using platform::MeshRenderer;
using platform::PrimitiveShape;
using platform::Vector3;

const Color kBodyColor(0.25f, 0.35f, 0.22f);
// In degrees. The camera and the HUD are both given this one value, so a change here reaches both.
constexpr float kFieldOfView = 65;

// What a part of a model is made of.
struct Look {
    // The constants below fill these fields by position, so a field added anywhere but at the end
    // shifts the values after it.
    Color color;
    float shine = 0.15f;
    platform::SurfacePattern pattern = platform::SurfacePattern::None;
    float patternScale = 1;
    platform::BlendMode blend = platform::BlendMode::Opaque;
    // Black adds no glow; among the looks here only kFlashCore sets another colour.
    Color emissive = Color::Black();
};
// Blued steel, dark so that the sun's highlights draw the gun's edges.
const Look kGunMetal{Color(0.2f, 0.21f, 0.23f), 0.75f};
const Look kGunSteel{Color(0.28f, 0.29f, 0.31f), 0.9f};
// Black polymer furniture: fore-end, grip and stock.
const Look kPolymer{Color(0.12f, 0.12f, 0.13f), 0.3f};
const Look kRubber{Color(0.06f, 0.06f, 0.06f), 0.05f};
const Look kRail{Color(0.16f, 0.17f, 0.18f), 0.6f};
// Coyote-brown gloves, which stand out against the black gun.
const Look kGlove{Color(0.44f, 0.36f, 0.25f), 0.1f};
const Look kSleeve{Color(0.3f, 0.36f, 0.24f), 0.05f, platform::SurfacePattern::Camouflage, 0.15f};
const Look kLens{Color(0.1f, 0.2f, 0.26f), 1};
// The flash: light-adding shapes, a hot core in a wider orange glow.
const Look kFlashCore{Color(1, 0.9f, 0.6f),           0,
                      platform::SurfacePattern::None, 1,
                      platform::BlendMode::Additive,  Color(0.6f, 0.4f, 0.15f)};
const Look kFlashGlow{Color(1, 0.5f, 0.12f, 0.7f), 0, platform::SurfacePattern::None, 1,
                      platform::BlendMode::Additive};
const Look kFlashPetal{Color(1, 0.62f, 0.22f, 0.8f), 0, platform::SurfacePattern::None, 1,
                       platform::BlendMode::Additive};

// One box or shape of a model, placed, turned (degrees) and sized in its parent's space. A
// first-person gun's parts are drawn in the view model's own depth range.
GameObject* Part(GameObject* parent, const char* name, PrimitiveShape shape, Vector3 at,
                 Vector3 size, const Look& look, Vector3 turn = Vector3::Zero(),
                 bool viewModel = true) {
    GameObject* part = platform::CreateObject(name, parent);
    part->transform().SetLocalPosition(at);
    part->transform().SetLocalEulerAngles(turn);
    part->transform().SetLocalScale(size);
    // look is held by reference, and BuildPlayer passes temporaries that end with their statement,
    // so this relies on the callback running inside the AddComponent call.
    part->AddComponent<MeshRenderer>([shape, &look, viewModel](MeshRenderer& mesh) {
        mesh.shape = shape;
        mesh.color = look.color;
        mesh.shine = look.shine;
        mesh.pattern = look.pattern;
        mesh.patternScale = look.patternScale;
        mesh.blend = look.blend;
        mesh.emissive = look.emissive;
        // One flag settles both: a view model part casts no shadow, while a part in the world,
        // such as the grenade's shell, does.
        mesh.castsShadows = !viewModel;
        mesh.viewModel = viewModel;
    });
    return part;
}

// A capsule from one point to another, thickness wide: an arm.
void Limb(GameObject* parent, const char* name, Vector3 from, Vector3 to, float thickness,
          const Look& look) {
    // The two points must differ, since a zero length has no direction to turn along. There is no
    // viewModel argument, so a limb is always drawn as part of the first-person view.
    const Vector3 along = to - from;
    const float length = along.Magnitude();
    // The capsule is two units tall at scale 1, hence half the length as its y scale. The rifle's
    // right sleeve spans (0.19, -0.31, -0.54), about 0.65 long, so its y scale is about 0.33, and
    // its centre lies midway between the two points.
    GameObject* limb = Part(parent, name, PrimitiveShape::Capsule, (from + to) * 0.5f,
                            {thickness, length * 0.5f, thickness}, look);
    // The capsule stands on y: turned so that y runs along the limb.
    limb->transform().SetLocalRotation(platform::Quaternion::LookRotation(along.Normalized()) *
                                       platform::Quaternion::Euler(90, 0, 0));
}

// The gloved hands and sleeves holding a gun: the right hand on the grip, the left under the
// fore-end, the forearms running back out of the view.
void Hands(GameObject* gun, Vector3 grip, Vector3 foreEnd) {
    // Gloves and sleeves are all offset from grip and foreEnd, so moving one of those points takes
    // its whole arm along.
    Part(gun, "RightHand", PrimitiveShape::Sphere, grip, {0.075f, 0.1f, 0.09f}, kGlove);
    Limb(gun, "RightSleeve", grip + Vector3(0.01f, -0.03f, -0.04f),
         grip + Vector3(0.2f, -0.34f, -0.58f), 0.085f, kSleeve);
    Part(gun, "LeftHand", PrimitiveShape::Sphere, foreEnd, {0.085f, 0.075f, 0.11f}, kGlove);
    Limb(gun, "LeftSleeve", foreEnd + Vector3(-0.015f, -0.025f, -0.03f),
         foreEnd + Vector3(-0.45f, -0.63f, -0.54f), 0.075f, kSleeve);
}

// A muzzle flash at the muzzle: core, glow, three petals and a tongue of fire forward, and a
// light that lights the walls around it while it shows.
GameObject* MuzzleFlash(GameObject* gun, Vector3 muzzle, float size) {
    // Shapes and light hang under one object, so switching that object shows or hides the whole
    // flash. The sizes and offsets below are multiplied by size, but the muzzle point is not.
    GameObject* flash = platform::CreateObject("MuzzleFlash", gun);
    flash->transform().SetLocalPosition(muzzle);
    Part(flash, "Core", PrimitiveShape::Sphere, {0, 0, 0.02f * size},
         Vector3(0.04f, 0.04f, 0.06f) * size, kFlashCore);
    Part(flash, "Glow", PrimitiveShape::Sphere, {0, 0, 0.04f * size},
         Vector3(0.13f, 0.13f, 0.17f) * size, kFlashGlow);
    Part(flash, "Tongue", PrimitiveShape::Sphere, {0, 0, 0.1f * size},
         Vector3(0.035f, 0.035f, 0.18f) * size, kFlashPetal);
    // Each petal is a thin sphere, long on y and centred on the axis, so it sticks out on both
    // sides. Turned about z by 30, 90 and 150 degrees, the three make a star of six points.
    for (int i = 0; i < 3; ++i)
        Part(flash, "Petal", PrimitiveShape::Sphere, {0, 0, 0.03f * size},
             Vector3(0.014f, 0.14f, 0.014f) * size, kFlashPetal,
             {0, 0, 30.0f + 60.0f * static_cast<float>(i)});
    flash->AddComponent<platform::PointLight>([size](platform::PointLight& light) {
        light.color = Color(1, 0.7f, 0.35f);
        light.intensity = 1.6f;
        // The reach follows the flash: 5 for the rifle at size 1, 3.5 for the pistol at 0.7. The
        // intensity stays the same for both.
        light.range = 5 * size;
    });
    return flash;
}

}  // namespace

void BuildRifleModel(GameObject* rifle, bool firstPerson) {
    Part(rifle, "Receiver", PrimitiveShape::Box, {0, 0, 0.05f}, {0.05f, 0.065f, 0.3f}, kGunMetal,
         Vector3::Zero(), firstPerson);
    Part(rifle, "Magwell", PrimitiveShape::Box, {0, -0.045f, 0.07f}, {0.045f, 0.05f, 0.11f},
         kGunMetal, Vector3::Zero(), firstPerson);
    Part(rifle, "ForeEnd", PrimitiveShape::Box, {0, 0.002f, 0.32f}, {0.06f, 0.064f, 0.26f},
         kPolymer, Vector3::Zero(), firstPerson);
    Part(rifle, "Barrel", PrimitiveShape::Box, {0, 0.008f, 0.52f}, {0.02f, 0.02f, 0.18f}, kGunSteel,
         Vector3::Zero(), firstPerson);
    Part(rifle, "MuzzleBrake", PrimitiveShape::Box, {0, 0.008f, 0.625f}, {0.03f, 0.03f, 0.05f},
         kGunMetal, Vector3::Zero(), firstPerson);
    Part(rifle, "FrontSight", PrimitiveShape::Box, {0, 0.055f, 0.43f}, {0.01f, 0.05f, 0.014f},
         kGunMetal, Vector3::Zero(), firstPerson);
    Part(rifle, "Rail", PrimitiveShape::Box, {0, 0.039f, 0.16f}, {0.03f, 0.014f, 0.46f}, kRail,
         Vector3::Zero(), firstPerson);
    Part(rifle, "Sight", PrimitiveShape::Box, {0, 0.07f, 0.06f}, {0.042f, 0.044f, 0.11f}, kGunMetal,
         Vector3::Zero(), firstPerson);
    Part(rifle, "SightHood", PrimitiveShape::Box, {0, 0.094f, 0.1f}, {0.046f, 0.008f, 0.05f},
         kGunMetal, Vector3::Zero(), firstPerson);
    // The sight's rear face is at z 0.005 (0.06 less half of 0.11). The lens sits 0.001 behind it,
    // because two flat faces in the same plane would flicker.
    Part(rifle, "Lens", PrimitiveShape::Quad, {0, 0.071f, 0.004f}, {0.032f, 0.032f, 1}, kLens,
         {0, 180, 0}, firstPerson);
    Part(rifle, "Magazine", PrimitiveShape::Box, {0, -0.13f, 0.085f}, {0.032f, 0.16f, 0.065f},
         kGunMetal, {-14, 0, 0}, firstPerson);
    Part(rifle, "Grip", PrimitiveShape::Box, {0, -0.08f, -0.05f}, {0.034f, 0.1f, 0.045f}, kPolymer,
         {-18, 0, 0}, firstPerson);
    Part(rifle, "Trigger", PrimitiveShape::Box, {0, -0.045f, -0.005f}, {0.006f, 0.03f, 0.01f},
         kGunMetal, {-10, 0, 0}, firstPerson);
    Part(rifle, "BufferTube", PrimitiveShape::Box, {0, 0.005f, -0.14f}, {0.03f, 0.03f, 0.12f},
         kGunMetal, Vector3::Zero(), firstPerson);
    // The stock drops a little towards its heel, so seen from the shoulder it falls away.
    Part(rifle, "Stock", PrimitiveShape::Box, {0, -0.018f, -0.25f}, {0.04f, 0.08f, 0.16f}, kPolymer,
         {-6, 0, 0}, firstPerson);
    // Takes the stock's tilt of -6 degrees so that the two stay in line; change both together.
    Part(rifle, "ButtPad", PrimitiveShape::Box, {0, -0.027f, -0.335f}, {0.044f, 0.088f, 0.014f},
         kRubber, {-6, 0, 0}, firstPerson);
}

namespace {

// What a gun builder hands back. The weapon sits on the gun's own object and the flash is a child
// of that object.
struct Gun {
    platform::Weapon* weapon;
    GameObject* flash;
};

// A carbine, some 0.85 m long: receiver, ridged fore-end on a steel barrel with its muzzle
// brake, rail and optic on top, curved magazine, pistol grip and stock, held in two hands.
Gun BuildRifle(GameObject* holder) {
    GameObject* rifle = platform::CreateObject("Rifle", holder);
    auto* weapon = rifle->AddComponent<platform::Weapon>([](platform::Weapon& w) {
        w.damage = 34;
        w.fireRate = 9;
        w.automatic = true;
        // The chained assignment starts the gun with a full clip, 30 of 30.
        w.clipSize = w.ammoInClip = 30;
        w.reserveAmmo = -1;
        w.reloadSeconds = 1.9f;
        w.spreadDegrees = 1.6f;
        w.zoomedSpreadDegrees = 0.3f;
        w.range = 200;
    });
    BuildRifleModel(rifle, true);
    // These points follow the shapes of BuildRifleModel and must move with them. The right hand is
    // 0.005 off the centre of the Grip box. The fore-end's underside is at y -0.03 (0.002 less
    // half of 0.064), so a left glove centred at -0.04 and 0.075 high closes round it from below.
    Hands(rifle, {0, -0.085f, -0.045f}, {0, -0.04f, 0.33f});
    // The muzzle brake ends at z 0.65 (0.625 plus half of 0.05), so the flash sits 0.01 ahead of
    // it, at the barrel's height of 0.008.
    GameObject* flash = MuzzleFlash(rifle, {0, 0.008f, 0.66f}, 1);
    return {weapon, flash};
}

// A pistol: slide over a frame, a short barrel showing at the muzzle, the grip in both hands.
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
        // Set for the pistol alone; the rifle keeps the component's default.
        w.readyTime = 0.3f;
    });
    // The pistol has no firstPerson switch: its parts take Part's default and are drawn as a view
    // model.
    Part(pistol, "Slide", PrimitiveShape::Box, {0, 0.025f, 0.1f}, {0.032f, 0.036f, 0.19f},
         kGunSteel);
    Part(pistol, "Frame", PrimitiveShape::Box, {0, -0.002f, 0.09f}, {0.03f, 0.022f, 0.17f},
         kGunMetal);
    Part(pistol, "Grip", PrimitiveShape::Box, {0, -0.06f, 0.02f}, {0.03f, 0.11f, 0.048f}, kGunMetal,
         {-12, 0, 0});
    Part(pistol, "RearSight", PrimitiveShape::Box, {0, 0.047f, 0.02f}, {0.026f, 0.008f, 0.01f},
         kGunMetal);
    Part(pistol, "FrontSight", PrimitiveShape::Box, {0, 0.047f, 0.185f}, {0.006f, 0.008f, 0.01f},
         kGunMetal);
    // Both gloves close round this one grip, so they are placed here directly; Hands would run the
    // left arm back from a fore-end, which a pistol lacks.
    GameObject* grip = pistol;
    Part(grip, "RightHand", PrimitiveShape::Sphere, {0.005f, -0.055f, 0.015f},
         {0.07f, 0.11f, 0.085f}, kGlove);
    Part(grip, "LeftHand", PrimitiveShape::Sphere, {-0.03f, -0.065f, 0.03f}, {0.06f, 0.09f, 0.08f},
         kGlove);
    Limb(grip, "RightSleeve", {0.01f, -0.09f, -0.02f}, {0.1f, -0.26f, -0.32f}, 0.08f, kSleeve);
    Limb(grip, "LeftSleeve", {-0.04f, -0.09f, 0}, {-0.2f, -0.26f, -0.28f}, 0.08f, kSleeve);
    // The slide ends at z 0.195 (0.1 plus half of 0.19), so the flash sits 0.005 ahead of it.
    GameObject* flash = MuzzleFlash(pistol, {0, 0.022f, 0.2f}, 0.7f);
    return {weapon, flash};
}

const Color kCrosshairColor(1, 1, 1, 0.85f);
// The alpha is 0, so the red stays unseen until the alpha is raised, even with the object active.
const Color kFlashColor(0.8f, 0.02f, 0.02f, 0);

// Makes the widgets first and adds PlayerHud last, when all the pieces it refers to exist. The HUD
// gets a canvas of its own, not a place under the player's root.
PlayerHud* BuildPlayerHud(platform::PlayerController* controller,
                          platform::WeaponInventory* inventory, float fieldOfView) {
    using Factory = platform::WidgetFactory;
    GameObject* root = Factory::Canvas("PlayerHud", campaign::CanvasOrder::kPlayerHud);
    // First, so the marks draw over it. Red towards the screen's edges, clear in the middle, so
    // the fight stays in view while it shows.
    GameObject* flash = Factory::Stretched("DamageFlash", root);
    platform::Image* flashImage = Factory::Panel(flash, kFlashColor);
    flashImage->picture = platform::Pictures::Load("UI/Vignette");
    flash->SetActive(false);

    GameObject* crosshair = Factory::At("Crosshair", root, {0.5f, 0.5f}, {0, 0});
    const char* armNames[4] = {"CrosshairTop", "CrosshairBottom", "CrosshairLeft",
                               "CrosshairRight"};
    // In the order of armNames: top and bottom stand 4 wide and 18 high, left and right lie 18
    // wide and 4 high. hud.arms keeps this order, so the three must change together.
    const platform::Vector2 armSizes[4] = {{4, 18}, {4, 18}, {18, 4}, {18, 4}};
    std::array<platform::Ref<platform::RectPlacement>, 4> arms;
    for (std::size_t i = 0; i < arms.size(); ++i) {
        // No offset is given, so all four arms start on the centre; PlayerHud receives their
        // placements.
        GameObject* arm = Factory::At(armNames[i], crosshair, {0.5f, 0.5f}, armSizes[i]);
        Factory::Panel(arm, kCrosshairColor);
        arms[i] = arm->GetComponent<platform::RectPlacement>();
    }
    Factory::Panel(Factory::At("CrosshairDot", crosshair, {0.5f, 0.5f}, {4, 4}), kCrosshairColor);

    // A parent without size at the screen's centre, so that one SetActive covers all four marks.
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

// The body, camera and guns hang under the root and become active with it. The minimap focus and
// the HUD are made outside it, so they do not follow its activation. bodyLook may be empty; if
// set, it dresses the body object and returns the animator for it.
PlayerParts BuildPlayer(float hitPoints, const BodyLook& bodyLook) {
    platform::World& world = platform::World::Current();
    GameObject* root = platform::CreateObject("Player");
    root->SetActive(false);  // the spawn handler places and activates it
    root->SetLayer(platform::PlayerLayers::kPlayer);
    auto* controller =
        root->AddComponent<platform::PlayerController>([hitPoints](platform::PlayerController& c) {
            // Current and maximum are equal, so the player starts unhurt.
            c.hitPoints = hitPoints;
            c.maximumHitPoints = hitPoints;
        });
    // The gun held low and to the right, far enough ahead that it does not fill the view.
    auto* bob = root->AddComponent<platform::ViewBob>([](platform::ViewBob& b) {
        b.gunRestPosition = {0.2f, -0.235f, 0.64f};
        // Aiming centres the gun (x from 0.2 to 0), lifts it (y from -0.235 to -0.12) and brings
        // it nearer (z from 0.64 to 0.5).
        b.gunAimPosition = {0, -0.12f, 0.5f};
    });
    // The body capsule; the movement sizes it for each stance.
    root->AddComponent<platform::CharacterController>(
        [](platform::CharacterController& capsule) { capsule.stepOffset = 0.35f; });

    // The third-person body: the look the caller gives it, else a plain capsule.
    GameObject* body = platform::CreateObject("Body", root);
    body->SetLayer(platform::PlayerLayers::kPlayer);
    // Without a bodyLook the animator is null, and the capsule below is the body. Its y scale of
    // 0.9 makes it 1.8 tall, and its centre at 0.9 puts its foot at the root's origin.
    platform::Animator* bodyAnimator = bodyLook ? bodyLook(*body) : nullptr;
    if (!bodyLook)
        Part(body, "Capsule", PrimitiveShape::Capsule, {0, 0.9f, 0}, {0.7f, 0.9f, 0.7f},
             Look{kBodyColor, 0.05f, platform::SurfacePattern::Camouflage, 0.5f}, Vector3::Zero(),
             false)
            ->SetLayer(platform::PlayerLayers::kPlayer);

    GameObject* pivot = platform::CreateObject("LookPivot", root);
    // Eye height, 0.2 below the top of the plain capsule body. The camera, and the guns under it,
    // hang from this pivot, so whatever turns it turns them together.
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
    // GunSway sits on Weapons, while ViewBob is given this holder one level below, so each has a
    // transform of its own to work with.
    GameObject* holder = platform::CreateObject("GunHolder", weapons);
    const Gun rifle = BuildRifle(holder);
    const Gun pistol = BuildPistol(holder);
    // Linked only now, because ViewBob was added before the holder existed;
    // controller->weaponsObject below is set late for the same reason.
    bob->gunModel = holder;

    GameObject* grenade = world.CreateTemplate("Grenade");
    grenade->AddComponent<platform::Grenade>();
    // Built with viewModel false, so a grenade is drawn at its true depth in the world and casts a
    // shadow.
    Part(grenade, "Shell", PrimitiveShape::Sphere, {}, {0.12f, 0.14f, 0.12f},
         Look{Color(0.22f, 0.3f, 0.16f), 0.3f}, Vector3::Zero(), false);

    auto* inventory =
        weapons->AddComponent<platform::WeaponInventory>([&](platform::WeaponInventory& i) {
            // The order fixes the index: rifle 0, pistol 1. view.guns, view.flashes and
            // effects.muzzles list the guns the same way, so a new or moved gun must be changed in
            // all four.
            i.weapons = {rifle.weapon, pistol.weapon};
            i.grenadeTemplate = grenade;
            // The mission's auto-fire button decides; a mission without one never fires alone.
            i.autoFireOn = [] { return AutoFire::IsOn(); };
        });
    controller->weaponsObject = weapons;

    auto* camera =
        eyes->AddComponent<CameraControl>([root](CameraControl& c) { c.playerObj = root; });
    eyes->AddComponent<PlayerView>([&](PlayerView& view) {
        view.guns = {rifle.weapon, pistol.weapon};
        view.flashes = {rifle.flash, pistol.flash};
        view.body = body;
        view.bodyAnimator = bodyAnimator;
        view.gunHolder = holder;
    });
    // Last, so that its Awake finds the look among the children.
    root->AddComponent<platform::PlayerMovement>();
    PlayerPause* pause = root->AddComponent<PlayerPause>();
    // Comes before the Load below, which asks for a minimap picture by name; BuildMinimap keeps
    // the same order.
    RegisterHudPictures();
    // The root is still inactive, so the mark joins the minimap when the player is activated, with
    // its icon and colour already set.
    root->AddComponent<MinimapObject>([](MinimapObject& mark) {
        mark.m_config.icon = platform::Pictures::Load("Minimap/Player");
        mark.m_config.color = Color(1, 1, 1, 1);
    });
    // Has no parent, so it does not inherit the root's inactive state, turn or scale; it knows the
    // player and the look only through the two references below.
    GameObject* focus = platform::CreateObject("MinimapFocus");
    focus->AddComponent<MinimapFocus>([&](MinimapFocus& f) {
        f.player = root;
        f.look = pivot->GetComponent<platform::MouseLook>();
    });

    TouchControls* touch = BuildTouchControls();
    PlayerHud* hud = BuildPlayerHud(controller, inventory, kFieldOfView);
    // ImpactMarks and ShotEffects sit on the HUD's object, so switching the player's root does not
    // switch them. Both are handed the inventory built above.
    hud->gameObject().AddComponent<ImpactMarks>(
        [inventory](ImpactMarks& marks) { marks.inventory = inventory; });
    hud->gameObject().AddComponent<ShotEffects>([&](ShotEffects& effects) {
        effects.inventory = inventory;
        effects.muzzles = {rifle.flash, pistol.flash};
        effects.view = camera;
    });
    // Filled by position, so the order must match the fields of PlayerParts.
    return {root, pause, camera, hud, focus, &touch->gameObject()};
}

}  // namespace player
