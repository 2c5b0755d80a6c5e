#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"
#include "player/CameraControl.h"

namespace player {

// What the player's shots leave in the air: a streak of light along each shot for a moment (a
// tracer, to where it landed or to the gun's range), and a puff of dust where it hits something (of
// red mist on a body), which swells and fades. In the first person the tracer leaves from the drawn
// gun's muzzle, so it runs from the gun to the crosshair (a streak from the eye would be seen end
// on, a dot); otherwise from a little ahead of the eye. The tracer and a few puffs are made once
// and reused, oldest puff first, so firing creates no objects. On the mission scene's root.
class ShotEffects final : public platform::Component {
public:
    int puffCapacity = 12;
    float tracerSeconds = 0.06f;
    float puffSeconds = 0.7f;
    // How far ahead of the eye the tracer starts, metres, so that it never fills the view.
    float tracerStart = 2.5f;
    // How far along the shot from the muzzle it starts: the flash covers the first stretch.
    float muzzleGap = 2;

    platform::Ref<platform::WeaponInventory> inventory;
    // Each gun's muzzle (its flash object), in the inventory's order, and the view that draws
    // them: its camera's fields of view place the drawn muzzle in the world.
    std::vector<platform::Ref<platform::GameObject>> muzzles;
    platform::Ref<CameraControl> view;

    platform::GameObject* Tracer() const { return tracer_.Get(); }
    const std::vector<platform::Ref<platform::GameObject>>& Puffs() const { return puffs_; }

    // Where the gun's drawn muzzle shows in the world (a point at its depth that the main view
    // draws where the gun's view draws the muzzle), or none when no gun is drawn.
    std::optional<platform::Vector3> DrawnMuzzle(std::size_t gun) const;

    void Start() override;
    void Update() override;

private:
    void Shot(const platform::ShotResult& shot, float range, std::size_t gun);

    platform::Ref<platform::GameObject> tracer_;
    double tracerUntil_ = -1e9;
    std::vector<platform::Ref<platform::GameObject>> puffs_;
    std::vector<double> puffBorn_;
    int nextPuff_ = 0;
    std::vector<platform::Subscription> fired_;
};

}  // namespace player
