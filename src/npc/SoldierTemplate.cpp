/*
 * Assembles a complete soldier from one SoldierSettings: colliders, hit points, an optional
 * visible figure, gunfire, navigation and the AI with its sounds. Populate does the work for both
 * entry points. BuildSoldierTemplate runs it on a template object, while PlaceSoldier runs it on
 * an object in the world that is kept inactive until all is set. That order matters, because
 * activation starts the AI, which then reads the fields and components it finds.
 */
#include "npc/SoldierTemplate.h"

#include <memory>
#include <vector>

#include "npc/AI.h"
#include "npc/SoldierFigure.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCAttack.h"
#include "platform/shooter/Weapon.h"

namespace npc {
namespace {

using Clips = std::vector<std::shared_ptr<const platform::AudioClip>>;

// Lies 4 cm above the top of the body's capsule and inside the head's sphere, which spans 1.53 to
// 1.85 m.
constexpr float kEyeHeight = 1.6f;
constexpr float kBodyRadius = 0.3f;
// Up to the neck, where the head's own collider begins: a shot at a soldier's eyes meets one
// of the two.
constexpr float kBodyHeight = 1.56f;
// Wider than the body's 0.3 m, which leaves 10 cm between the collider and whatever the path keeps
// clear of.
constexpr float kAgentRadius = 0.4f;
// The same place the figure gives its hitbox: 0.92 + 0.02 + 0.62 + 0.13 = 1.69. A change to the
// figure's offsets has to be repeated here.
constexpr float kHeadHeight = 1.69f;
// Gunfire carries: heard within this many metres.
constexpr float kShotHearingMetres = 60;

// Files are numbered from 1, so a count of 3 tries stem1 to stem3. One that can't be loaded is
// skipped and later clips move up: if only the second exists, it ends at index 0.
Clips Load(const char* stem, int count) {
    Clips clips;
    for (int i = 1; i <= count; ++i)
        if (auto clip =
                platform::Audio::LoadClip(std::string("Sounds/") + stem + std::to_string(i)))
            clips.push_back(std::move(clip));
    return clips;
}

// Gives null past the end, so a line whose sound is missing stays unset and the AI can test for
// it.
std::shared_ptr<const platform::AudioClip> One(const Clips& clips, std::size_t index) {
    return index < clips.size() ? clips[index] : nullptr;
}

// Everything but the root's own flags, on an object made as a template or a live one.
AI& Populate(platform::GameObject& root, const SoldierSettings& settings) {
    // Set first, because BuildSoldierFigure copies the root's layer to the head's collider.
    root.SetLayer(kSoldierLayer);
    // The body's collider on a part of its own, tagged as flesh for the weapons' effects.
    platform::GameObject* body = platform::CreateObject("Body", &root);
    body->SetLayer(kSoldierLayer);
    body->SetTag(platform::Weapon::kFleshTag);
    body->AddComponent<platform::CapsuleCollider>([](platform::CapsuleCollider& c) {
        // Half the height, so the capsule stands on the root's origin and reaches from 0 to 1.56
        // m.
        c.center = {0, kBodyHeight / 2, 0};
        c.height = kBodyHeight;
        c.radius = kBodyRadius;
        c.moving = true;
    });
    // Must be on the root by the time the figure's SoldierBody is enabled, as that subscribes to
    // its Died event.
    root.AddComponent<platform::CharacterDamage>([&](platform::CharacterDamage& d) {
        d.hitPoints = settings.hitPoints;
        d.isGoodNPC = settings.side == platform::NPCAgent::kAllySide;
        d.removeBodyDelay = settings.bodySeconds;
    });
    // Without a figure, model and muzzleFlash stay null; only the head is filled in either way.
    SoldierParts parts;
    if (settings.figure) {
        parts = BuildSoldierFigure(root, LookOfSide(settings.side));
    } else {
        // Only the head's collider, where the figure would put it.
        parts.head = platform::CreateObject("HeadHitbox", &root);
        parts.head->transform().SetLocalPosition({0, kHeadHeight, 0});
        parts.head->SetTag(platform::Weapon::kHeadTag);
        parts.head->SetLayer(kSoldierLayer);
        parts.head->AddComponent<platform::SphereCollider>([](platform::SphereCollider& c) {
            c.radius = 0.16f;
            c.moving = true;
        });
    }
    // Separate from the two emitters the AI adds for itself, which reach only 10 m.
    auto* gunfire = root.AddComponent<platform::AudioSource>([](platform::AudioSource& e) {
        e.spatialBlend = 1;
        e.playOnAwake = false;
        e.maxDistance = kShotHearingMetres;
        e.rolloffMode = platform::AudioRolloff::Linear;
        e.dopplerLevel = 0;
        e.volume = 0.8f;
    });
    root.AddComponent<platform::NPCAttack>([&](platform::NPCAttack& attack) {
        attack.damage = settings.shotDamage;
        attack.spreadDegrees = settings.spreadDegrees;
        attack.burstShots = settings.burstShots;
        attack.muzzleFlash = parts.muzzleFlash;
        attack.emitter = gunfire;
        attack.shotSounds = Load("rifle_shot_", 3);
    });
    root.AddComponent<platform::NavMeshAgent>([&](platform::NavMeshAgent& nav) {
        nav.radius = kAgentRadius;
        nav.height = 1.8f;
        // Speed and acceleration are starting values: SpawnNPC sets both again from the AI.
        nav.speed = settings.runSpeed;
        nav.acceleration = 60;
        nav.angularSpeed = 360;
    });
    const bool ally = settings.side == platform::NPCAgent::kAllySide;
    return *root.AddComponent<AI>([&](AI& ai) {
        ai.factionNum = settings.side;
        ai.eyeHeight = kEyeHeight;
        ai.walkSpeed = settings.walkSpeed;
        ai.runSpeed = settings.runSpeed;
        // When left unset, AI::OnEnable falls back to the root's own transform, and SpawnNPC then
        // starts no UpdateModelYaw sequence.
        if (parts.model) ai.objectWithAnims = &parts.model->transform();
        ai.footSteps = Load("footstep_walk_", 4);
        ai.alertSnds = Load("voice_alert_", 3);
        ai.tauntSnds = Load("voice_taunt_", 3);
        // Order replies, jokes and following on use are for allies; AcceptsUseOrders demands the
        // ally side as well as followOnUse.
        if (ally) {
            const Clips stay = Load("voice_stay_", 2), follow = Load("voice_follow_", 2),
                        moveTo = Load("voice_move_to_", 2), joke = Load("voice_joke_", 2);
            ai.stayFx1 = One(stay, 0);
            ai.stayFx2 = One(stay, 1);
            ai.followFx1 = One(follow, 0);
            ai.followFx2 = One(follow, 1);
            ai.moveToFx1 = One(moveTo, 0);
            ai.moveToFx2 = One(moveTo, 1);
            ai.jokeFx = One(joke, 0);
            ai.jokeFx2 = One(joke, 1);
            ai.followOnUse = true;
            ai.followPlayer = settings.followPlayer;
        }
    });
}

}  // namespace

platform::GameObject* BuildSoldierTemplate(const std::string& name,
                                           const SoldierSettings& settings) {
    platform::GameObject* root = platform::World::Current().CreateTemplate(name);
    Populate(*root, settings);
    return root;
}

// The configure callback may be empty. Otherwise it runs after the settings are applied, so its
// values win, and before activation.
AI& PlaceSoldier(const std::string& name, const SoldierSettings& settings,
                 platform::Vector3 position, float yawDegrees,
                 const std::function<void(AI&)>& configure) {
    platform::GameObject* root = platform::CreateObject(name);
    // Keeps OnEnable from running during assembly. It records the start position, collects the
    // colliders and starts SpawnNPC, so position, parts and fields such as huntPlayer or
    // waypointGroup have to be in place first.
    root->SetActive(false);
    root->transform().SetPosition(position);
    root->transform().SetEulerAngles({0, yawDegrees, 0});
    AI& ai = Populate(*root, settings);
    if (configure) configure(ai);
    root->SetActive(true);
    return ai;
}

}  // namespace npc
