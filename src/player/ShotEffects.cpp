#include "player/ShotEffects.h"

#include <algorithm>
#include <string>

#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"

namespace player {
namespace {
const platform::Color kTracer(1, 0.78f, 0.42f, 0.7f);
const platform::Color kDust(0.62f, 0.58f, 0.5f, 0.55f);
constexpr float kTracerWidth = 0.018f;
constexpr float kPuffSize = 0.35f;  // across at its birth; it swells to three times that
}  // namespace

void ShotEffects::Start() {
    platform::GameObject* tracer = platform::CreateObject("ShotTracer");
    tracer->AddComponent<platform::MeshRenderer>([](platform::MeshRenderer& mesh) {
        mesh.color = kTracer;
        mesh.emissive = platform::Color(0.6f, 0.4f, 0.15f);
        mesh.blend = platform::BlendMode::Additive;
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
            mesh.blend = platform::BlendMode::Transparent;
            mesh.castsShadows = false;
        });
        puff->SetActive(false);
        puffs_.emplace_back(puff);
    }
    fired_.clear();
    if (platform::WeaponInventory* weapons = inventory.Get())
        for (const platform::Ref<platform::Weapon>& gun : weapons->weapons)
            if (platform::Weapon* weapon = gun.Get()) {
                const float range = weapon->range;
                fired_.push_back(weapon->Fired.Subscribe(
                    [this, range](const platform::ShotResult& shot) { Shot(shot, range); }));
            }
}

void ShotEffects::Shot(const platform::ShotResult& shot, float range) {
    const double now = platform::World::Current().GameTime();
    const platform::Vector3 direction = shot.direction.SqrMagnitude() > 0
                                            ? shot.direction.Normalized()
                                            : platform::Vector3::Forward();
    const float length = (shot.hitSomething ? shot.distance : range) - tracerStart;
    if (platform::GameObject* tracer = tracer_.Get(); tracer && length > 0) {
        const platform::Vector3 from = shot.origin + direction * tracerStart;
        tracer->transform().SetPositionAndRotation(from + direction * (length * 0.5f),
                                                   platform::Quaternion::LookRotation(direction));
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
