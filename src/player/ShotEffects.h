#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"

namespace player {

// What the player's shots leave in the air: a streak of light along each shot for a moment (a
// tracer, from a little ahead of the eye to where it landed or to the gun's range), and a puff
// of dust where it hits something, which swells and fades. The tracer and a few puffs are made
// once and reused, oldest puff first, so firing creates no objects. On the mission scene's root.
class ShotEffects final : public platform::Component {
public:
    int puffCapacity = 12;
    float tracerSeconds = 0.045f;
    float puffSeconds = 0.7f;
    // How far ahead of the eye the tracer starts, metres, so that it never fills the view.
    float tracerStart = 2.5f;

    platform::Ref<platform::WeaponInventory> inventory;

    platform::GameObject* Tracer() const { return tracer_.Get(); }
    const std::vector<platform::Ref<platform::GameObject>>& Puffs() const { return puffs_; }

    void Start() override;
    void Update() override;

private:
    void Shot(const platform::ShotResult& shot, float range);

    platform::Ref<platform::GameObject> tracer_;
    double tracerUntil_ = -1e9;
    std::vector<platform::Ref<platform::GameObject>> puffs_;
    std::vector<double> puffBorn_;
    int nextPuff_ = 0;
    std::vector<platform::Subscription> fired_;
};

}  // namespace player
