#include "npc/SoldierFigure.h"

#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorViewpoint.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/Weapon.h"

namespace npc {

using platform::AnimationClip;
using platform::ConditionMode;
using platform::GameObject;
using platform::Keyframe;
using platform::PrimitiveShape;
using platform::Vector3;

namespace {

const platform::Color kSkin(0.86f, 0.68f, 0.55f);
const platform::Color kBoots(0.12f, 0.1f, 0.08f);
const platform::Color kGunMetal(0.13f, 0.13f, 0.14f);
const platform::Color kGunStock(0.32f, 0.22f, 0.13f);
const platform::Color kFlash(1, 0.82f, 0.3f);

// Where the parts hang, relative to their parents (metres; the figure's feet at the origin).
constexpr Vector3 kHips{0, 0.92f, 0};
constexpr Vector3 kLeftLeg{-0.11f, 0, 0};
constexpr Vector3 kRightLeg{0.11f, 0, 0};
constexpr Vector3 kTorso{0, 0.02f, 0};
constexpr Vector3 kHead{0, 0.62f, 0};
constexpr Vector3 kRightArm{0.27f, 0.5f, 0};
constexpr Vector3 kLeftArm{-0.27f, 0.5f, 0};
constexpr Vector3 kRifleLow{0.08f, 0.3f, 0.32f};
constexpr Vector3 kRifleRaised{0.1f, 0.5f, 0.3f};
// The arms' hold of the rifle, at the hip and raised to the eye.
constexpr Vector3 kRightArmHold{-55, 0, 0};
constexpr Vector3 kLeftArmHold{-70, 28, 0};
constexpr Vector3 kRightArmAim{-82, 0, 0};
constexpr Vector3 kLeftArmAim{-90, 30, 0};
// Soldiers farther than this from the main camera are posed every other frame: a figure there
// stands under a tenth of the view's height, where a pose one frame old cannot be told apart.
constexpr float kPosedEveryFrameWithin = 25;
constexpr int kFarPoseInterval = 2;
constexpr float kHeadRadius = 0.13f;
constexpr float kHeadHitboxRadius = 0.16f;

// Makes a joint with nothing drawn on it. Shapes and further joints hang below it, so turning the
// joint carries them all along.
GameObject* Part(const char* name, GameObject& parent, Vector3 at,
                 Vector3 restEuler = Vector3::Zero()) {
    GameObject* part = platform::CreateObject(name, &parent);
    part->transform().SetLocalPosition(at);
    part->transform().SetLocalEulerAngles(restEuler);
    return part;
}

// A drawn shape under part: scaled on its own object so the part's children keep unit scale.
GameObject* Shape(std::string name, GameObject& part, PrimitiveShape shape, Vector3 at,
                  Vector3 size, platform::Color color) {
    GameObject* mesh = platform::CreateObject(std::move(name), &part);
    mesh->transform().SetLocalPosition(at);
    mesh->transform().SetLocalScale(size);
    mesh->AddComponent<platform::MeshRenderer>([&](platform::MeshRenderer& m) {
        m.shape = shape;
        m.color = color;
    });
    return mesh;
}

// Cloth in the side's colour, blotched as camouflage and matte.
GameObject* Cloth(GameObject* mesh) {
    // The mesh must come from Shape, which adds the renderer; it is used here without a null
    // check.
    auto* m = mesh->GetComponent<platform::MeshRenderer>();
    m->pattern = platform::SurfacePattern::Camouflage;
    m->patternScale = 0.35f;
    m->shine = 0.05f;
    return mesh;
}

// Like Cloth, needs a mesh that already has a renderer, and returns it so that calls can be
// nested.
GameObject* Shiny(GameObject* mesh, float shine) {
    mesh->GetComponent<platform::MeshRenderer>()->shine = shine;
    return mesh;
}

bool MainCameraPlace(const platform::World& world, Vector3& position) {
    const platform::Camera* camera = platform::Camera::Main(world);
    if (!camera) return false;
    position = camera->transform().Position();
    return true;
}

// Out and back in three keys. The last equals the first, so a looping clip has no jump at its
// seam: Swing(1, 25, -25) about X is at 25 degrees at 0 s, -25 at 0.5 s and 25 again at 1 s.
std::vector<Keyframe<Vector3>> Swing(float length, Vector3 from, Vector3 to) {
    return {{0, from}, {length / 2, to}, {length, from}};
}

}  // namespace

// Each list is in the order uniform, helmet, vest. Side 2 and any unknown number take the default,
// so a look always comes back.
SoldierLook LookOfSide(int side) {
    switch (side) {
        case 1:  // the player's allies: blue
            return {{0.22f, 0.33f, 0.62f}, {0.14f, 0.2f, 0.38f}, {0.3f, 0.36f, 0.45f}};
        case 3:  // the second hostile side: olive
            return {{0.36f, 0.4f, 0.2f}, {0.26f, 0.29f, 0.14f}, {0.45f, 0.42f, 0.28f}};
        default:  // the enemy: rust red
            return {{0.6f, 0.2f, 0.14f}, {0.36f, 0.13f, 0.1f}, {0.38f, 0.3f, 0.24f}};
    }
}

SoldierParts BuildSoldierFigure(GameObject& root, const SoldierLook& look) {
    SoldierParts parts;
    GameObject* model = platform::CreateObject("Model", &root);
    parts.model = model;

    GameObject* hips = Part("Hips", *model, kHips);
    for (const bool left : {true, false}) {
        GameObject* leg = Part(left ? "LeftLeg" : "RightLeg", *hips, left ? kLeftLeg : kRightLeg);
        Cloth(Shape("Thigh", *leg, PrimitiveShape::Box, {0, -0.42f, 0}, {0.17f, 0.84f, 0.2f},
                    look.uniform));
        Shape("Boot", *leg, PrimitiveShape::Box, {0, -0.86f, 0.05f}, {0.18f, 0.12f, 0.3f}, kBoots);
    }

    GameObject* torso = Part("Torso", *hips, kTorso);
    Cloth(Shape("Chest", *torso, PrimitiveShape::Box, {0, 0.3f, 0}, {0.42f, 0.58f, 0.24f},
                look.uniform));
    Shape("Vest", *torso, PrimitiveShape::Box, {0, 0.34f, 0}, {0.46f, 0.36f, 0.29f}, look.vest);

    GameObject* head = Part("Head", *torso, kHead);
    Shape("Face", *head, PrimitiveShape::Sphere, {0, kHeadRadius, 0}, {0.23f, 0.26f, 0.24f}, kSkin);
    Shiny(Shape("Helmet", *head, PrimitiveShape::Sphere, {0, 0.2f, -0.01f}, {0.29f, 0.18f, 0.31f},
                look.helmet),
          0.35f);
    Shape("Brim", *head, PrimitiveShape::Box, {0, 0.16f, 0.1f}, {0.27f, 0.03f, 0.12f}, look.helmet);
    // The head's collider hangs off the root, not the animated head: colliders under animated
    // parts would be refreshed every frame. At the standing head's place; a little larger, for
    // the head's swing in a stride.
    GameObject* hitbox =
        Part("HeadHitbox", root, kHips + kTorso + kHead + Vector3(0, kHeadRadius, 0));
    hitbox->SetTag(platform::Weapon::kHeadTag);
    hitbox->SetLayer(root.Layer());
    hitbox->AddComponent<platform::SphereCollider>([](platform::SphereCollider& c) {
        c.radius = kHeadHitboxRadius;
        c.moving = true;
    });
    parts.head = hitbox;

    for (const bool left : {true, false}) {
        GameObject* arm = Part(left ? "LeftArm" : "RightArm", *torso, left ? kLeftArm : kRightArm,
                               left ? kLeftArmHold : kRightArmHold);
        Cloth(Shape("Sleeve", *arm, PrimitiveShape::Box, {0, -0.26f, 0}, {0.11f, 0.54f, 0.12f},
                    look.uniform));
        Shape("Hand", *arm, PrimitiveShape::Sphere, {0, -0.56f, 0}, {0.1f, 0.1f, 0.1f}, kSkin);
    }

    GameObject* rifle = Part("Rifle", *torso, kRifleLow);
    Shape("Stock", *rifle, PrimitiveShape::Box, {0, -0.02f, -0.12f}, {0.06f, 0.13f, 0.34f},
          kGunStock);
    Shiny(Shape("Receiver", *rifle, PrimitiveShape::Box, {0, 0, 0.16f}, {0.07f, 0.1f, 0.36f},
                kGunMetal),
          0.6f);
    Shape("Magazine", *rifle, PrimitiveShape::Box, {0, -0.1f, 0.16f}, {0.05f, 0.14f, 0.07f},
          kGunMetal);
    Shape("Barrel", *rifle, PrimitiveShape::Box, {0, 0.02f, 0.5f}, {0.035f, 0.035f, 0.34f},
          kGunMetal);
    GameObject* flash = Shape("MuzzleFlash", *rifle, PrimitiveShape::Sphere, {0, 0.02f, 0.76f},
                              {0.2f, 0.2f, 0.34f}, kFlash);
    // A flash of light, glowing most at its heart, lighting what stands near. Off until a shot:
    // the rifle's NPCAttack switches its renderer and light on for a moment.
    auto* glow = flash->GetComponent<platform::MeshRenderer>();
    glow->blend = platform::BlendMode::Additive;
    glow->emissive = platform::Color(0.8f, 0.5f, 0.15f);
    glow->castsShadows = false;
    glow->SetEnabled(false);
    flash
        ->AddComponent<platform::PointLight>([](platform::PointLight& light) {
            light.intensity = 1.4f;
            light.range = 5;
        })
        ->SetEnabled(false);
    parts.muzzleFlash = flash;

    // One state machine for every soldier: it and its clips are immutable, so they are built
    // once and shared (and their keys stay in cache across the figures).
    static const std::shared_ptr<const platform::AnimatorController> animations =
        SoldierAnimations();
    model->AddComponent<platform::Animator>([](platform::Animator& animator) {
        animator.SetController(animations);
        animator.farDistance = kPosedEveryFrameWithin;
        animator.farPoseInterval = kFarPoseInterval;
    });
    root.world().Service<platform::AnimatorViewpoint>().SetFinder(&MainCameraPlace);
    model->AddComponent<SoldierBody>();
    return parts;
}

// Builds a fresh controller on each call; nothing is cached, so each figure gets its own.
std::shared_ptr<const platform::AnimatorController> SoldierAnimations() {
    // Breathing: the torso tips 2 degrees forward and back over two seconds.
    const auto idle =
        AnimationClip::Build("Idle", 2).Euler("Hips/Torso", Swing(2, {0, 0, 0}, {2, 0, 0})).Done();
    // The legs swing in opposite phase. The hips rise 3 cm twice per cycle, at 0.25 and 0.75 s,
    // when the legs pass each other, and are lowest when the stride is widest.
    const auto walk = AnimationClip::Build("Walk", 1)
                          .Euler("Hips/LeftLeg", Swing(1, {25, 0, 0}, {-25, 0, 0}))
                          .Euler("Hips/RightLeg", Swing(1, {-25, 0, 0}, {25, 0, 0}))
                          .Position("Hips", {{0, kHips},
                                             {0.25f, kHips + Vector3(0, 0.03f, 0)},
                                             {0.5f, kHips},
                                             {0.75f, kHips + Vector3(0, 0.03f, 0)},
                                             {1, kHips}})
                          .Done();
    // The same pattern as Walk, but quicker and wider. The torso's single key holds a steady lean
    // of 12 degrees.
    const auto run = AnimationClip::Build("Run", 0.6f)
                         .Euler("Hips/LeftLeg", Swing(0.6f, {45, 0, 0}, {-45, 0, 0}))
                         .Euler("Hips/RightLeg", Swing(0.6f, {-45, 0, 0}, {45, 0, 0}))
                         .Euler("Hips/Torso", {{0, {12, 0, 0}}})
                         .Position("Hips", {{0, kHips},
                                            {0.15f, kHips + Vector3(0, 0.06f, 0)},
                                            {0.3f, kHips},
                                            {0.45f, kHips + Vector3(0, 0.06f, 0)},
                                            {0.6f, kHips}})
                         .Done();
    // A still pose: one key per joint, with the legs set slightly apart.
    const auto aim = AnimationClip::Build("Aim", 0.6f)
                         .Position("Hips/Torso/Rifle", {{0, kRifleRaised}})
                         .Euler("Hips/Torso/RightArm", {{0, kRightArmAim}})
                         .Euler("Hips/Torso/LeftArm", {{0, kLeftArmAim}})
                         .Euler("Hips/LeftLeg", {{0, {-8, 0, 0}}})
                         .Euler("Hips/RightLeg", {{0, {8, 0, 0}}})
                         .Done();
    // The rifle comes up, then kicks at each shot of the burst (the shots leave 0.35 s after
    // the trigger, a tenth of a second apart).
    std::vector<Keyframe<Vector3>> kick = {{0, kRifleRaised}, {0.35f, kRifleRaised}};
    std::vector<Keyframe<Vector3>> tilt = {{0, {0, 0, 0}}, {0.35f, {0, 0, 0}}};
    // Keys have to be added in rising time. Each kick settles 0.06 s after its peak, before the
    // next one begins 0.1 s after the last.
    for (int shot = 0; shot < 3; ++shot) {
        // Gives peaks at 0.36, 0.46 and 0.56 s; the last kick settles at 0.62 s, inside the clip's
        // 0.8 s.
        const float at = 0.36f + 0.1f * static_cast<float>(shot);
        kick.push_back({at, kRifleRaised + Vector3(0, 0.01f, -0.07f)});
        kick.push_back({at + 0.06f, kRifleRaised});
        // A negative X angle lifts the muzzle, while the position key above pushes the rifle 7 cm
        // back.
        tilt.push_back({at, {-8, 0, 0}});
        tilt.push_back({at + 0.06f, {0, 0, 0}});
    }
    const auto fire = AnimationClip::Build("Fire", 0.8f)
                          .Position("Hips/Torso/Rifle", kick)
                          .Euler("Hips/Torso/Rifle", tilt)
                          .Euler("Hips/Torso/RightArm", {{0, kRightArmAim}})
                          .Euler("Hips/Torso/LeftArm", {{0, kLeftArmAim}})
                          .Done();
    // A fall onto the back: the hips drop and tip over, the legs stay along the ground, the arms
    // fly out and the rifle lies beside the body.
    const auto death =
        AnimationClip::Build("Death", 1.1f)
            .Position("Hips", {{0, kHips}, {0.45f, {0, 0.62f, -0.25f}}, {1.1f, {0, 0.16f, -0.55f}}})
            .Euler("Hips", {{0, {0, 0, 0}}, {0.45f, {-30, 0, 0}}, {1.1f, {-88, 0, 0}}})
            .Euler("Hips/LeftLeg", {{0, {0, 0, 0}}, {1.1f, {-4, 0, -8}}})
            .Euler("Hips/RightLeg", {{0, {0, 0, 0}}, {1.1f, {-2, 0, 10}}})
            .Euler("Hips/Torso/Head", {{0, {0, 0, 0}}, {1.1f, {10, 25, 0}}})
            .Euler("Hips/Torso/RightArm", {{0, kRightArmHold}, {1.1f, {-20, 0, 70}}})
            .Euler("Hips/Torso/LeftArm", {{0, kLeftArmHold}, {1.1f, {-10, 0, -80}}})
            .Position("Hips/Torso/Rifle", {{0, kRifleLow}, {1.1f, {0.6f, 0.25f, 0.1f}}})
            .Euler("Hips/Torso/Rifle", {{0, {0, 0, 0}}, {1.1f, {88, 20, 0}}})
            .Done();

    constexpr float kBlend = 0.15f;
    auto builder = platform::AnimatorController::Build();
    // The dead flag uses SoldierBody's own constant, so the parameter declared here and the one
    // set on death can't drift apart.
    builder.Int("AnimState").Trigger("Attack").Bool(SoldierBody::kDead);
    // The closing Loop(false) applies to Death, so the fall plays once and is not repeated.
    builder.Layer("Base")
        .State("Idle", idle)
        .State("Walk", walk)
        .State("Run", run)
        .State("Aim", aim)
        .State("Death", death)
        .Loop(false);
    // The index in this list is the AnimState value, so the order is part of the contract with AI:
    // 2 selects "Run".
    const char* byState[] = {"Idle", "Walk", "Run", "Aim"};
    // AnimState keeps its last value after a death. Without the condition on the dead flag, a
    // soldier shot while running would be drawn out of the fall and back into Run.
    for (int state = 0; state < 4; ++state)
        builder.FromAnyState(byState[state])
            .When("AnimState", ConditionMode::Equals, static_cast<float>(state))
            .WhenNot(SoldierBody::kDead)
            .Blend(kBlend);
    // Asks only for the dead flag, so the fall can start from any state whatever AnimState holds.
    builder.FromAnyState("Death").When(SoldierBody::kDead).Blend(0.1f);
    // A second layer limited to the rifle and arms, so a burst can play while the base layer goes
    // on moving the legs. Fire returns to Empty when its clip ends, or at once on death: the fall
    // moves the same three parts, and a burst still playing would cover them.
    builder.Layer("Upper")
        .Mask({"Hips/Torso/Rifle", "Hips/Torso/RightArm", "Hips/Torso/LeftArm"})
        .State("Empty")
        .State("Fire", fire)
        .Loop(false)
        .FromAnyState("Fire", true)
        .When("Attack")
        .WhenNot(SoldierBody::kDead)
        .Blend(0.05f)
        .Transition("Fire", "Empty")
        .ExitTime(1)
        .Blend(0.15f)
        .Transition("Fire", "Empty")
        .When(SoldierBody::kDead);
    return builder.Done();
}

// Does nothing for a figure without a CharacterDamage above it, which then simply never falls. The
// dead flag is only set here, never cleared.
void SoldierBody::OnEnable() {
    platform::CharacterDamage* character =
        gameObject().GetComponentInParent<platform::CharacterDamage>();
    if (!character) return;
    // The handler captures this, so the subscription is kept in died_ and must not outlive the
    // component's active time.
    died_ = character->Died.Subscribe([this](const platform::HitInfo&) {
        if (platform::Animator* animator = GetComponent<platform::Animator>())
            animator->SetBool(kDead, true);
    });
}

// Drops the handler; OnEnable subscribes afresh on the next activation.
void SoldierBody::OnDisable() {
    died_.Reset();
}

}  // namespace npc
