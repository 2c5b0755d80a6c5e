#include "player/ShotEffects.h"

#include <algorithm>
#include <string>

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneFrame.h"

namespace player {
namespace {
const platform::Color kTracer(1, 0.85f, 0.5f, 0.85f);
const platform::Color kDust(0.62f, 0.58f, 0.5f, 0.55f);
// A hit on a body raises a dark red mist instead of dust.
const platform::Color kBlood(0.5f, 0.04f, 0.03f, 0.55f);
// Wide enough to show as a line of a pixel or more out to a few tens of metres.
constexpr float kTracerWidth = 0.025f;
constexpr float kPuffSize = 0.35f;  // across at its birth; it swells to three times that
}  // namespace

void ShotEffects::Start() {
    platform::GameObject* tracer = platform::CreateObject("ShotTracer");
    tracer->AddComponent<platform::MeshRenderer>([](platform::MeshRenderer& mesh) {
        mesh.color = kTracer;
        mesh.emissive = platform::Color(0.9f, 0.6f, 0.25f);
        // See-through and glowing rather than light-adding: light-adding shapes fade out where
        // their faces turn from the eye, and a streak seen from behind the gun is all such faces.
        mesh.blend = platform::BlendMode::Transparent;
        mesh.castsShadows = false;
    });
    tracer->SetActive(false);
    tracer_ = tracer;
    puffs_.clear();
    puffBorn_.assign(static_cast<std::size_t>(std::max(0, puffCapacity)), -1e9);
    for (int i = 0; i < puffCapacity; ++i) {
        platform::GameObject* puff = platform::CreateObject("DustPuff" + std::to_string(i + 1));
        puff->AddComponent<platform::MeshRenderer>([](platform::MeshRenderer& mesh) {
            mesh.shape = platform::PrimitiveShape::Sphere;
            mesh.color = kDust;
            mesh.blend = platform::BlendMode::Soft;
            mesh.castsShadows = false;
        });
        puff->SetActive(false);
        puffs_.emplace_back(puff);
    }
    fired_.clear();
    if (platform::WeaponInventory* weapons = inventory.Get())
        for (std::size_t i = 0; i < weapons->weapons.size(); ++i)
            if (platform::Weapon* weapon = weapons->weapons[i].Get()) {
                const float range = weapon->range;
                fired_.push_back(weapon->Fired.Subscribe(
                    [this, range, i](const platform::ShotResult& shot) { Shot(shot, range, i); }));
            }
}

std::optional<platform::Vector3> ShotEffects::DrawnMuzzle(std::size_t gun) const {
    const CameraControl* control = view.Get();
    const platform::GameObject* muzzle = gun < muzzles.size() ? muzzles[gun].Get() : nullptr;
    if (!control || control->thirdPersonActive || !muzzle) return std::nullopt;
    const auto* camera = control->GetComponent<platform::Camera>();
    if (!camera) return std::nullopt;
    // The gun is drawn with its own field of view: the muzzle shows where a point of the world
    // at the same depth, nearer to the middle of the view by the ratio of the two, would.
    const platform::Transform& eye = control->transform();
    platform::Vector3 local = eye.InverseTransformPoint(muzzle->transform().Position());
    if (local.z <= 0) return std::nullopt;
    const float aspect = static_cast<float>(platform::Screen::Width()) /
                         static_cast<float>(std::max(1, platform::Screen::Height()));
    const float halfAngle = platform::Mathf::kDeg2Rad * 0.5f;
    const float drawn =
        std::tan(platform::ViewModelFieldOfView(camera->viewModelFieldOfView, aspect) * halfAngle);
    const float ratio = std::tan(camera->fieldOfView * halfAngle) / drawn;
    local.x *= ratio;
    local.y *= ratio;
    return eye.TransformPoint(local);
}

void ShotEffects::Shot(const platform::ShotResult& shot, float range, std::size_t gun) {
    const double now = platform::World::Current().GameTime();
    const platform::Vector3 direction = shot.direction.SqrMagnitude() > 0
                                            ? shot.direction.Normalized()
                                            : platform::Vector3::Forward();
    const platform::Vector3 end =
        shot.origin + direction * (shot.hitSomething ? shot.distance : range);
    platform::Vector3 from = shot.origin + direction * tracerStart;
    if (const std::optional<platform::Vector3> muzzle = DrawnMuzzle(gun)) {
        const platform::Vector3 along = end - *muzzle;
        if (along.Magnitude() > muzzleGap) from = *muzzle + along.Normalized() * muzzleGap;
    }
    const platform::Vector3 streak = end - from;
    const float length = streak.Magnitude();
    if (platform::GameObject* tracer = tracer_.Get();
        tracer && length > 0 && platform::Vector3::Dot(streak, direction) > 0) {
        tracer->transform().SetPositionAndRotation(
            from + streak * 0.5f, platform::Quaternion::LookRotation(streak / length));
        tracer->transform().SetLocalScale({kTracerWidth, kTracerWidth, length});
        if (!tracer->ActiveSelf()) tracer->SetActive(true);
        tracerUntil_ = now + tracerSeconds;
    }
    if (!shot.hitSomething || puffs_.empty()) return;
    const auto slot = static_cast<std::size_t>(nextPuff_);
    nextPuff_ = (nextPuff_ + 1) % static_cast<int>(puffs_.size());
    if (platform::GameObject* puff = puffs_[slot].Get()) {
        const platform::Vector3 normal =
            shot.normal.SqrMagnitude() > 0 ? shot.normal.Normalized() : -direction;
        puff->transform().SetPosition(shot.point + normal * (kPuffSize * 0.5f));
        puff->transform().SetLocalScale(platform::Vector3::One() * kPuffSize);
        if (auto* mesh = puff->GetComponent<platform::MeshRenderer>())
            mesh->color = shot.hitCharacter ? kBlood : kDust;
        if (!puff->ActiveSelf()) puff->SetActive(true);
        puffBorn_[slot] = now;
    }
}

void ShotEffects::Update() {
    const double now = platform::World::Current().GameTime();
    if (platform::GameObject* tracer = tracer_.Get();
        tracer && tracer->ActiveSelf() && now >= tracerUntil_)
        tracer->SetActive(false);
    for (std::size_t i = 0; i < puffs_.size(); ++i) {
        platform::GameObject* puff = puffs_[i].Get();
        if (!puff || !puff->ActiveSelf()) continue;
        const float age = static_cast<float>(now - puffBorn_[i]) / std::max(puffSeconds, 1e-3f);
        if (age >= 1) {
            puff->SetActive(false);
            continue;
        }
        // Swells quickly, then drifts up a little as it thins out.
        const float grow = 1 + 2 * (1 - (1 - age) * (1 - age));
        puff->transform().SetLocalScale(platform::Vector3::One() * (kPuffSize * grow));
        puff->transform().Translate({0, 0.25f * platform::World::Current().DeltaTime(), 0});
        if (auto* mesh = puff->GetComponent<platform::MeshRenderer>())
            mesh->color.a = kDust.a * (1 - age);
    }
}

}  // namespace player
