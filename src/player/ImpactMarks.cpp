#include "player/ImpactMarks.h"

#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"

namespace player {
namespace {
// The scorched rim; the hole itself is drawn darker.
const platform::Color kMarkColor(0.2f, 0.19f, 0.17f, 0.9f);
}  // namespace

void ImpactMarks::Start() {
    marks_.clear();
    for (int i = 0; i < capacity; ++i) {
        platform::GameObject* mark = platform::CreateObject("ImpactMark" + std::to_string(i + 1));
        mark->transform().SetLocalScale({size, size, 1});
        // A see-through quad facing out of the surface: a hole with a scorched, fading rim.
        mark->AddComponent<platform::MeshRenderer>([](platform::MeshRenderer& mesh) {
            mesh.shape = platform::PrimitiveShape::Quad;
            mesh.color = kMarkColor;
            mesh.pattern = platform::SurfacePattern::BulletHole;
            mesh.blend = platform::BlendMode::Transparent;
            mesh.castsShadows = false;
        });
        mark->SetActive(false);
        marks_.emplace_back(mark);
    }
    fired_.clear();
    if (platform::WeaponInventory* weapons = inventory.Get())
        for (const platform::Ref<platform::Weapon>& gun : weapons->weapons)
            if (platform::Weapon* weapon = gun.Get())
                fired_.push_back(weapon->Fired.Subscribe(
                    [this](const platform::ShotResult& shot) { Place(shot); }));
}

void ImpactMarks::Place(const platform::ShotResult& shot) {
    if (!shot.hitSomething || !shot.leavesMark || marks_.empty()) return;
    platform::GameObject* mark = marks_[static_cast<std::size_t>(next_)].Get();
    next_ = (next_ + 1) % static_cast<int>(marks_.size());
    if (!mark) return;
    const platform::Vector3 normal =
        shot.normal.SqrMagnitude() > 0 ? shot.normal.Normalized() : -shot.direction;
    // A surface facing straight up or down needs another up to turn the patch by.
    const platform::Vector3 up =
        std::fabs(normal.y) > 0.99f ? platform::Vector3::Forward() : platform::Vector3::Up();
    mark->transform().SetPositionAndRotation(shot.point + normal * standOff,
                                             platform::Quaternion::LookRotation(normal, up));
    if (!mark->ActiveSelf()) mark->SetActive(true);
    ++placed_;
}

}  // namespace player
