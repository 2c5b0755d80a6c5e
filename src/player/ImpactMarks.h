#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"

namespace player {

// Bullet marks where the player's shots land on scenery: a small dark hole lying on the
// surface, on the mission scene's root. A fixed number of marks is made once and reused
// oldest first, so firing never creates objects. Shots into bodies and surfaces tagged
// "NoHitMark" leave none.
class ImpactMarks final : public platform::Component {
public:
    int capacity = 48;
    // Edge length of a mark, metres, and how far it stands off the surface.
    float size = 0.12f;
    float standOff = 0.006f;

    platform::Ref<platform::WeaponInventory> inventory;

    // The marks in order of making; live ones are active.
    const std::vector<platform::Ref<platform::GameObject>>& Marks() const { return marks_; }
    int Placed() const { return placed_; }

    void Start() override;

private:
    void Place(const platform::ShotResult& shot);

    std::vector<platform::Ref<platform::GameObject>> marks_;
    std::vector<platform::Subscription> fired_;
    int next_ = 0;
    int placed_ = 0;
};

}  // namespace player
