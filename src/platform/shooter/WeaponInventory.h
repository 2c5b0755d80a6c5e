#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/shooter/InstanceEvent.h"

namespace platform {

class Weapon;

// The player's weapons, on the weapons object: the guns (one in hand, the others inactive),
// the grenades and the auto-fire hook. Switches from the buttons "Weapon1" .. "Weapon9" and
// "NextWeapon", throws a grenade from "Grenade".
class WeaponInventory final : public Component {
public:
    // The guns, in slot order; the one in hand is active, the others inactive.
    std::vector<Ref<Weapon>> weapons;
    // Slot taken at start (out of range: the first).
    int firstWeapon = 0;

    // Grenades: the template thrown (it carries a Grenade), how many are left, the throw's
    // speed along the view and its extra lift.
    Ref<GameObject> grenadeTemplate;
    int grenadeAmmo = 2;
    float throwSpeed = 16;
    float throwLift = 3;
    // Seconds between two throws; the off-hand throw counts as active this long.
    float throwSeconds = 0.8f;

    // Whether the weapon in hand fires by itself while the view rests on a body ("auto-fire
    // on?"); unset means off. The game sets it.
    std::function<bool()> autoFireOn;

    // Game time of the last switch of weapons.
    double lastSwitchTime = -1e9;
    // A grenade throw is under way.
    bool offHandThrowActive = false;

    // After each grenade thrown: the grenade's object.
    InstanceEvent<GameObject&> GrenadeThrown;

    // The gun in hand; none when the inventory holds no live gun.
    Weapon* WeaponInHand() const;
    int CurrentSlot() const { return current_; }
    // Takes the gun of that slot in hand; false for an empty or missing slot.
    bool Select(int slot);
    // Throws a grenade along the main camera's view; false without ammunition, a template,
    // while a throw is under way or once the player is dead.
    bool ThrowGrenade();

    void Start() override;
    void Update() override;
    // The auto-fire check runs after every update, when the view of this frame is settled.
    void LateUpdate() override;

private:
    // How far ahead of the eye a thrown grenade starts.
    static constexpr float kThrowAhead = 0.6f;
    // The player holding the weapons has died: no more switching or throwing.
    bool HolderDead() const;

    int current_ = -1;
    double throwEndTime_ = -1e9;
};

}  // namespace platform
