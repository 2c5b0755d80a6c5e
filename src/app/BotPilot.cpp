#include "app/BotPilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/HitInfo.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerLayers.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"

namespace app {
namespace {
using platform::Input;
using platform::Random;
using platform::Vector3;
using platform::Mathf::kRad2Deg;

// Adds a line to a frame's notes: a frame may see one soldier go down and the next come into
// view, and each is told.
void Note(std::string& notes, const std::string& line) {
    if (!notes.empty()) notes += '\n';
    notes += line;
}

float FlatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The first part of the NPC tagged "Head", depth first.
const platform::Transform* FindHead(const platform::Transform& t) {
    if (t.gameObject().CompareTag(platform::Weapon::kHeadTag)) return &t;
    for (int i = 0; i < t.ChildCount(); ++i)
        if (const platform::Transform* head = FindHead(t.Child(i))) return head;
    return nullptr;
}

// Walks forward while the way ahead is within this many degrees of the view.
constexpr float kWalkWithinDegrees = 60;
constexpr float kSprintWithinDegrees = 20;
// Less than this much ground covered in kStuckCheckSeconds while walking counts as stuck.
constexpr float kStuckMetres = 0.5f;
constexpr double kStuckCheckSeconds = 1.5;
constexpr double kSidestepSeconds = 0.6;
// Half the width of a head and of a body, metres: the crosshair is on the mark within these.
constexpr float kHeadHalfWidth = 0.12f;
constexpr float kBodyHalfWidth = 0.25f;
// A goal that moved this far since the last plan is planned for again at once.
constexpr float kReplanMoveMetres = 2;
// A soldier out of sight this long is met afresh when it shows again (a new reaction).
constexpr double kMetAgainSeconds = 1.5;
// Another soldier is fought instead of the one in hand when it is this much nearer.
constexpr float kSwitchShare = 0.5f;
// Reaction is slower for a soldier at the edge of the view, by up to this.
constexpr float kEdgeReactSeconds = 0.15f;
// A hit this recent, from a soldier it does not see, turns it towards the shot.
constexpr double kTurnToShotSeconds = 1.5;
// A hit counts towards running for cover this soon after it lands.
constexpr double kHurtSeconds = 0.8;
// Sprints only when not hit for this long.
constexpr double kCalmSeconds = 3;
// Cover: near enough to it, how long it stays once there, how long it may take to get
// there, and the rest between two runs for cover.
constexpr float kAtCoverMetres = 0.35f;
constexpr float kStayMinSeconds = 1.2f;
constexpr float kStayMaxSeconds = 2.5f;
constexpr double kReachCoverSeconds = 5;
constexpr double kCoverRestSeconds = 6;
constexpr double kCoverRetrySeconds = 2;
// Where a soldier's eyes are above its feet (where it would see the player from).
constexpr float kSoldierEyeHeight = 1.6f;
}  // namespace

BotPilot::BotPilot(Settings settings) : settings_(settings), aim_(settings.aim) {}

void BotPilot::SetButton(const char* name, bool down, bool& held) {
    if (down == held) return;
    held = down;
    if (down)
        Input::Hold(name);
    else
        Input::Release(name);
}

void BotPilot::Release() {
    SetButton("Fire", false, firing_);
    SetButton("Aim", false, aiming_);
    SetButton("Sprint", false, sprinting_);
    Input::SetAxis("Vertical", 0);
    Input::SetAxis("Horizontal", 0);
    Input::SetAxis("Mouse X", 0);
    Input::SetAxis("Mouse Y", 0);
    target_ = Target{};
    mode_ = Mode::Advance;
    corners_.clear();
    nextPlanAt_ = -1e9;
    lastSteerAt_ = -1;
}

void BotPilot::Watch(platform::PlayerController& player) {
    if (&player == watched_.Get()) return;
    watched_ = &player;
    hitHeard_ = player.Damaged.Subscribe([this](const platform::HitInfo& hit) { Hit(hit); });
    lastHitAt_ = -1e9;
    lastHitFromKnown_ = false;
    coverAgainAt_ = -1e9;
    mode_ = Mode::Advance;
}

void BotPilot::Hit(const platform::HitInfo& hit) {
    flinch_ = true;
    const double now = platform::World::Current().GameTime();
    // The first of a run of hits starts the pause before it turns to them.
    if (now - lastHitAt_ > kTurnToShotSeconds)
        turnToShotAt_ =
            now + Random::Range(settings_.turnToShotMinSeconds, settings_.turnToShotMaxSeconds);
    lastHitAt_ = now;
    if (hit.hasAttackerPosition) {
        lastHitFrom_ = hit.attackerPosition;
        lastHitFromKnown_ = true;
    } else if (const platform::GameObject* attacker = hit.attacker.Get()) {
        lastHitFrom_ = attacker->transform().Position() + Vector3::Up() * kSoldierEyeHeight;
        lastHitFromKnown_ = true;
    }
}

Vector3 BotPilot::AimPoint(const platform::CharacterDamage& npc, bool head) {
    const platform::Transform& root = npc.transform();
    const platform::Transform* headPart = FindHead(root);
    Vector3 headPoint = root.Position() + Vector3::Up() * 1.7f;
    if (headPart) {
        const auto* collider = headPart->gameObject().GetComponent<platform::Collider>();
        headPoint = collider ? collider->Bounds().Center() : headPart->Position();
    }
    if (head) return headPoint;
    // The chest: three fifths of the way from the feet to the head.
    return root.Position() + (headPoint - root.Position()) * 0.6f;
}

bool BotPilot::InSight(Vector3 eye, Vector3 point, const platform::CharacterDamage& npc) {
    const float distance = Vector3::Distance(eye, point);
    platform::Physics::RaycastAllSorted(eye, point - eye, hits_, distance + 0.5f,
                                        platform::PlayerLayers::kWorldMask);
    for (const platform::RaycastHit& hit : hits_)
        if (const platform::Transform* struck = hit.transform())
            return struck->IsChildOf(npc.transform());
    return true;  // nothing between, and nothing of it to meet
}

platform::CharacterDamage* BotPilot::Spot(Vector3 eye, Vector3 forward) {
    live_.clear();
    platform::NPCRegistry::CollectLiveNPCs(live_);
    platform::CharacterDamage* current = target_.npc.Get();
    platform::CharacterDamage* nearest = nullptr;
    float best = 1e30f, currentDistance = 1e30f;
    for (platform::CharacterDamage* npc : live_) {
        if (npc->isGoodNPC || npc->IsDead()) continue;
        const Vector3 chest = AimPoint(*npc, false);
        const Vector3 to = chest - eye;
        const float d = to.Magnitude();
        if (d > settings_.sightRange || Vector3::Angle(forward, to) > settings_.viewHalfAngle)
            continue;
        if (!InSight(eye, chest, *npc) && !InSight(eye, AimPoint(*npc, true), *npc)) continue;
        if (npc == current) currentDistance = d;
        if (d < best) {
            best = d;
            nearest = npc;
        }
    }
    if (currentDistance < 1e30f && !(best < kSwitchShare * currentDistance)) return current;
    return nearest;
}

void BotPilot::Crouch(const platform::PlayerMovement& movement, bool down) {
    if (movement.crouched != down) Input::Press("Crouch");
}

void BotPilot::Walk(double now, const platform::Transform& player, const platform::MouseLook& look,
                    Vector3 forward, Vector3 goal, bool sprint, float dt) {
    const Vector3 at = player.Position();
    if (now >= nextPlanAt_ || Vector3::Distance(goal, plannedGoal_) > kReplanMoveMetres) {
        corners_.clear();
        if (const platform::NavMesh* mesh = platform::Navigation::Mesh())
            if (mesh->FindPath(at, goal, corners_) == platform::NavPathStatus::None)
                corners_.clear();
        if (corners_.empty()) corners_.push_back(goal);  // no mesh: straight at it
        corner_ = 0;
        nextPlanAt_ = now + settings_.replanSeconds;
        plannedGoal_ = goal;
    }
    while (corner_ + 1 < corners_.size() &&
           FlatDistance(corners_[corner_], at) < settings_.cornerReach)
        ++corner_;
    const Vector3 next = corners_[corner_];
    const float yaw = BotAim::YawOf(next - at);
    aim_.TurnTo(look, forward, yaw, 0, dt);
    const float yawOff = std::fabs(BotAim::Wrap(yaw - BotAim::YawOf(forward)));
    Input::SetAxis("Vertical", yawOff < kWalkWithinDegrees ? 1.0f : 0.0f);
    SetButton("Sprint", sprint && yawOff < kSprintWithinDegrees, sprinting_);

    // Held up by something the path does not know of (another body, a corner): a sidestep,
    // and a new plan.
    if (now >= lastCheckAt_ + kStuckCheckSeconds) {
        if (lastCheckAt_ > -1e8 && Vector3::Distance(at, lastCheckPosition_) < kStuckMetres) {
            sidestepUntil_ = now + kSidestepSeconds;
            sidestep_ = -sidestep_;
            nextPlanAt_ = now;
        }
        lastCheckAt_ = now;
        lastCheckPosition_ = at;
    }
    Input::SetAxis("Horizontal", now < sidestepUntil_ ? sidestep_ : 0.0f);
}

void BotPilot::Fight(double now, platform::CharacterDamage& npc, Vector3 eye, Vector3 forward,
                     const platform::MouseLook& look, const platform::Weapon* gun, float dt) {
    // It stands to shoot, down the sights.
    Input::SetAxis("Vertical", 0);
    Input::SetAxis("Horizontal", 0);
    SetButton("Sprint", false, sprinting_);
    SetButton("Aim", true, aiming_);
    lastCheckAt_ = -1e9;  // standing still on purpose

    const Vector3 mark = AimPoint(npc, target_.head);
    const float off = aim_.AimAt(look, eye, forward, mark, dt);
    const float distance = Vector3::Distance(eye, mark);
    const float half = target_.head ? kHeadHalfWidth : kBodyHalfWidth;
    const float allowed = std::atan2(half, distance) * kRad2Deg;
    const bool ready = gun && !gun->Reloading() && gun->ammoInClip > 0;
    if (firing_) {
        // A burst runs its length wherever the crosshair wanders meanwhile.
        if (now >= burstUntil_ || !ready) {
            SetButton("Fire", false, firing_);
            nextBurstAt_ =
                now + Random::Range(settings_.burstPauseMinSeconds, settings_.burstPauseMaxSeconds);
        }
    } else if (ready && off < allowed && now >= nextBurstAt_) {
        SetButton("Fire", true, firing_);
        burstUntil_ = now + Random::Range(settings_.burstMinSeconds, settings_.burstMaxSeconds);
    }
}

bool BotPilot::ThinkOfCover(double now, const platform::PlayerController& player,
                            const platform::Weapon* gun, Vector3 feet) {
    if (now < coverAgainAt_) return false;
    const bool seenLately = target_.npc && now - target_.lastSeenAt < kMetAgainSeconds;
    const bool hurt = now - lastHitAt_ < kHurtSeconds &&
                      player.hitPoints < settings_.coverBelowHealth * player.maximumHitPoints;
    const bool dry = gun && (gun->Reloading() || gun->ammoInClip == 0) && seenLately;
    if (!hurt && !dry) return false;
    Vector3 threat;
    if (const platform::CharacterDamage* npc = target_.npc.Get(); npc && seenLately)
        threat = npc->transform().Position() + Vector3::Up() * kSoldierEyeHeight;
    else if (lastHitFromKnown_)
        threat = lastHitFrom_;
    else
        return false;
    coverAgainAt_ =
        now + kCoverRetrySeconds;  // a search that found nothing is not repeated at once
    const std::optional<Vector3> spot =
        cover_.Find(feet, threat, feet, 0, settings_.coverMaxWalk, player.transform());
    if (!spot) return false;
    mode_ = Mode::Cover;
    coverSpot_ = *spot;
    coverThreat_ = threat;
    coverUntil_ = now + kReachCoverSeconds;  // until it gets there; then its stay
    atCover_ = false;
    SetButton("Fire", false, firing_);
    SetButton("Aim", false, aiming_);
    return true;
}

std::string BotPilot::Steer(platform::World& world) {
    auto* player = world.FindComponent<platform::PlayerController>();
    const platform::Camera* camera = platform::Camera::Main(world);
    const platform::PlayerMovement* movement =
        player ? player->GetComponent<platform::PlayerMovement>() : nullptr;
    const platform::MouseLook* look = movement ? movement->look.Get() : nullptr;
    if (!player || player->IsDead() || !camera || !look || world.TimeScale() <= 0) {
        Release();
        return {};
    }
    Watch(*player);
    const double now = world.GameTime();
    const float dt = lastSteerAt_ < 0
                         ? 1.0f / 60
                         : std::clamp(static_cast<float>(now - lastSteerAt_), 0.0f, 0.1f);
    lastSteerAt_ = now;
    const Vector3 eye = camera->transform().Position();
    const Vector3 forward = camera->transform().Forward();
    const Vector3 feet = player->transform().Position();
    const platform::GameObject* weapons = player->weaponsObject.Get();
    const platform::WeaponInventory* inventory =
        weapons ? weapons->GetComponentInChildren<platform::WeaponInventory>(true) : nullptr;
    const platform::Weapon* gun = inventory ? inventory->WeaponInHand() : nullptr;

    std::string note;
    if (const platform::CharacterDamage* previous = target_.npc.Get();
        previous && previous->IsDead()) {
        note = previous->gameObject().Name() + " down";
        target_ = Target{};
        SetButton("Fire", false, firing_);
    }
    if (flinch_) {
        aim_.Flinch();
        flinch_ = false;
    }
    const float health = player->maximumHitPoints > 0
                             ? std::clamp(player->hitPoints / player->maximumHitPoints, 0.0f, 1.0f)
                             : 1.0f;
    aim_.SetNerves(1 + (settings_.hurtShake - 1) * (1 - health));

    // What it sees, and how soon it acts on it.
    platform::CharacterDamage* seen = Spot(eye, forward);
    if (seen) {
        const Vector3 to = AimPoint(*seen, false) - eye;
        const float edge = Vector3::Angle(forward, to) / settings_.viewHalfAngle;
        const double react = Random::Range(settings_.reactMinSeconds, settings_.reactMaxSeconds) +
                             kEdgeReactSeconds * edge;
        if (seen != target_.npc.Get()) {
            target_ = Target{};
            target_.npc = seen;
            target_.head = Random::Value() < settings_.headshotChance;
            target_.reactAt = now + react;
            aim_.Acquire();
            Note(note, "sees " + seen->gameObject().Name() + " " +
                           platform::Format::Int(static_cast<long long>(to.Magnitude())) +
                           " m away");
        } else if (now - target_.lastSeenAt > kMetAgainSeconds) {
            target_.reactAt = now + react * 0.5;  // expected: it was here a moment ago
            aim_.Acquire();
        }
        target_.lastSeenAt = now;
        target_.lastSeen = seen->transform().Position();
    }

    if (mode_ != Mode::Cover && ThinkOfCover(now, *player, gun, feet))
        Note(note,
             "runs for cover, " +
                 platform::Format::Int(static_cast<long long>(std::max(0.0f, player->hitPoints))) +
                 " hit points left");

    const bool ready = gun && !gun->Reloading() && gun->ammoInClip > 0;
    const bool engage = seen && now >= target_.reactAt &&
                        Vector3::Distance(eye, AimPoint(*seen, false)) <= settings_.engageRange;

    if (mode_ == Mode::Cover) {
        const float there = FlatDistance(feet, coverSpot_);
        if (!atCover_ && there > kAtCoverMetres && now < coverUntil_) {
            SetButton("Fire", false, firing_);
            SetButton("Aim", false, aiming_);
            Crouch(*movement, false);
            Walk(now, player->transform(), *look, forward, coverSpot_, false, dt);
            return note;
        }
        if (!atCover_) {
            atCover_ = true;
            coverUntil_ = now + Random::Range(kStayMinSeconds, kStayMaxSeconds);
            if (gun && gun->ammoInClip < gun->clipSize && !gun->Reloading()) Input::Press("Reload");
        }
        if (now < coverUntil_ || (gun && gun->Reloading())) {
            Crouch(*movement, true);
            SetButton("Sprint", false, sprinting_);
            // A soldier that comes round the cover is fought from there.
            if (engage && ready) {
                Fight(now, *seen, eye, forward, *look, gun, dt);
                return note;
            }
            SetButton("Fire", false, firing_);
            Input::SetAxis("Vertical", 0);
            Input::SetAxis("Horizontal", 0);
            const Vector3 toThreat = coverThreat_ - eye;
            aim_.TurnTo(*look, forward, BotAim::YawOf(toThreat), 0, dt);
            return note;
        }
        // The stay is over (whether or not a soldier is in view): it stands and goes on.
        mode_ = Mode::Advance;
        coverAgainAt_ = now + kCoverRestSeconds;
        atCover_ = false;
    }

    Crouch(*movement, false);
    if (engage) {
        mode_ = Mode::Engage;
        Fight(now, *seen, eye, forward, *look, gun, dt);
        return note;
    }
    mode_ = Mode::Advance;
    SetButton("Fire", false, firing_);
    SetButton("Aim", false, aiming_);

    // Shot at from out of view: it stops and turns to where the shot came from.
    if (!seen && lastHitFromKnown_ && now - lastHitAt_ < kTurnToShotSeconds &&
        now >= turnToShotAt_) {
        Input::SetAxis("Vertical", 0);
        Input::SetAxis("Horizontal", 0);
        SetButton("Sprint", false, sprinting_);
        const Vector3 toShot = lastHitFrom_ - eye;
        aim_.TurnTo(*look, forward, BotAim::YawOf(toShot), BotAim::PitchOf(toShot), dt);
        lastCheckAt_ = -1e9;
        return note;
    }

    // At rest, a clip running low is filled.
    const bool quiet = !target_.npc || now - target_.lastSeenAt > kMetAgainSeconds;
    if (gun && quiet && !gun->Reloading() &&
        static_cast<float>(gun->ammoInClip) <
            settings_.reloadBelow * static_cast<float>(gun->clipSize))
        Input::Press("Reload");

    // Where to go: the soldier it fights (where it was last seen), else the nearest one alive.
    Vector3 goal;
    bool haveGoal = false;
    if (target_.npc) {
        goal = target_.lastSeen;
        haveGoal = true;
        // Reached where it was last seen without finding it: it is forgotten.
        if (FlatDistance(feet, goal) < 2 && !seen) target_ = Target{};
    }
    if (!target_.npc) {
        live_.clear();
        platform::NPCRegistry::CollectLiveNPCs(live_);
        float best = 1e30f;
        for (const platform::CharacterDamage* npc : live_) {
            if (npc->isGoodNPC || npc->IsDead()) continue;
            const float d = Vector3::Distance(feet, npc->transform().Position());
            if (d < best) {
                best = d;
                goal = npc->transform().Position();
                haveGoal = true;
            }
        }
    }
    if (!haveGoal) {
        Release();
        return note;
    }
    const bool sprint =
        FlatDistance(feet, goal) > settings_.sprintBeyond && now - lastHitAt_ > kCalmSeconds;
    Walk(now, player->transform(), *look, forward, goal, sprint, dt);
    return note;
}

}  // namespace app
