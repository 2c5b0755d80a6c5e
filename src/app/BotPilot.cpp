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
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerLayers.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/Weapon.h"

namespace app {
namespace {
using platform::Input;
using platform::Vector3;
using platform::Mathf::kRad2Deg;

// Degrees in (-180, 180].
float Wrap(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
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
// Half the width of a head and of a body, metres: how far off the mark a shot may still land.
constexpr float kHeadHalfWidth = 0.12f;
constexpr float kBodyHalfWidth = 0.25f;
// A goal that moved this far since the last plan is planned for again at once.
constexpr float kReplanMoveMetres = 2;
}  // namespace

BotPilot::BotPilot(Settings settings) : settings_(settings) {}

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
    corners_.clear();
    nextPlanAt_ = -1e9;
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

platform::CharacterDamage* BotPilot::ChooseTarget(Vector3 eye) {
    live_.clear();
    platform::NPCRegistry::CollectLiveNPCs(live_);
    platform::CharacterDamage* nearest = nullptr;
    platform::CharacterDamage* nearestInSight = nullptr;
    float best = 1e30f, bestInSight = 1e30f;
    for (platform::CharacterDamage* npc : live_) {
        if (npc->isGoodNPC || npc->IsDead()) continue;
        const Vector3 point = AimPoint(*npc, false);
        const float d = Vector3::Distance(eye, point);
        if (d < best) {
            best = d;
            nearest = npc;
        }
        if (d < settings_.engageRange && d < bestInSight && InSight(eye, point, *npc)) {
            bestInSight = d;
            nearestInSight = npc;
        }
    }
    return nearestInSight ? nearestInSight : nearest;
}

float BotPilot::TurnTowards(const platform::MouseLook& look, Vector3 forward, float yaw,
                            float pitch) {
    const float yawNow = std::atan2(forward.x, forward.z) * kRad2Deg;
    const float pitchNow = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * kRad2Deg;
    const float dYaw = Wrap(yaw - yawNow);
    const float dPitch = pitch - pitchNow;
    const float turn = settings_.turnDegreesPerFrame;
    const float sensitivity = look.sensitivity != 0 ? look.sensitivity : 1;
    Input::SetAxis("Mouse X", std::clamp(dYaw, -turn, turn) / sensitivity);
    Input::SetAxis("Mouse Y", std::clamp(dPitch, -turn, turn) / sensitivity);
    return std::sqrt(dYaw * dYaw + dPitch * dPitch);
}

void BotPilot::Walk(platform::World& world, const platform::Transform& player,
                    const platform::MouseLook& look, Vector3 forward, Vector3 goal, bool sprint) {
    const double now = world.GameTime();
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
    const float yaw = std::atan2(next.x - at.x, next.z - at.z) * kRad2Deg;
    TurnTowards(look, forward, yaw, 0);
    const float yawOff = std::fabs(Wrap(yaw - std::atan2(forward.x, forward.z) * kRad2Deg));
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
    const Vector3 eye = camera->transform().Position();
    const Vector3 forward = camera->transform().Forward();

    std::string note;
    if (const platform::CharacterDamage* previous = target_.npc.Get();
        previous && previous->IsDead())
        note = previous->gameObject().Name() + " down";
    platform::CharacterDamage* npc = ChooseTarget(eye);
    if (!npc) {
        Release();
        return note;
    }
    if (npc != target_.npc.Get()) {
        target_.npc = npc;
        target_.head = platform::Random::Value() < settings_.headshotChance;
        if (note.empty())
            note = "going for " + npc->gameObject().Name() + " " +
                   platform::Format::Int(static_cast<long long>(
                       Vector3::Distance(eye, npc->transform().Position()))) +
                   " m away";
    }

    const Vector3 aim = AimPoint(*npc, target_.head);
    const float distance = Vector3::Distance(eye, aim);
    if (distance < settings_.engageRange && InSight(eye, aim, *npc)) {
        Input::SetAxis("Vertical", 0);
        Input::SetAxis("Horizontal", 0);
        SetButton("Sprint", false, sprinting_);
        SetButton("Aim", true, aiming_);
        const Vector3 to = aim - eye;
        const float yaw = std::atan2(to.x, to.z) * kRad2Deg;
        const float pitch = std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * kRad2Deg;
        const float off = TurnTowards(*look, forward, yaw, pitch);
        // On the mark: within the tolerance and within half the width of what it aims at.
        const float half = target_.head ? kHeadHalfWidth : kBodyHalfWidth;
        const float allowed =
            std::min(settings_.aimToleranceDegrees, std::atan2(half, distance) * kRad2Deg);
        SetButton("Fire", off < allowed, firing_);
        lastCheckAt_ = -1e9;  // standing still on purpose
        return note;
    }
    SetButton("Fire", false, firing_);
    SetButton("Aim", false, aiming_);
    Walk(world, player->transform(), *look, forward, npc->transform().Position(),
         distance > settings_.sprintBeyond);
    return note;
}

}  // namespace app
