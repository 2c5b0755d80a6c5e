#pragma once

#include <memory>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Color.h"

namespace npc {

// The colours a soldier's side wears.
struct SoldierLook {
    platform::Color uniform;
    platform::Color helmet;
    platform::Color vest;
};

// The look of each side: 1 the player's allies, 2 and 3 the hostile sides.
SoldierLook LookOfSide(int side);

// The parts of a figure that the rest of the NPC wires to.
struct SoldierParts {
    platform::GameObject* model = nullptr;        // carries the animator (objectWithAnims)
    platform::GameObject* head = nullptr;         // the head collider, tagged "Head"
    platform::GameObject* muzzleFlash = nullptr;  // off until a shot shows it
};

// Builds a soldier's visible figure under root (whose origin is at its feet): legs, torso with a
// vest, arms holding a rifle, a head and a helmet (the head's own collider for headshots is a
// child of root, where the standing head is), all
// from primitive shapes in the side's colours, animated by SoldierAnimations through an
// animator on the model. Also adds a SoldierBody that lets the figure fall when it dies.
SoldierParts BuildSoldierFigure(platform::GameObject& root, const SoldierLook& look);

// The soldier's state machine: "AnimState" 0 idle, 1 walk, 2 run, 3 aim; the trigger "Attack"
// plays the firing (recoil at the moments the shots leave); the bool "Dead" plays the fall,
// after which the figure lies still.
std::shared_ptr<const platform::AnimatorController> SoldierAnimations();

// On a soldier's model: when the soldier's character dies, the figure falls instead of
// vanishing (its animator's "Dead").
class SoldierBody final : public platform::Component {
public:
    static constexpr const char* kDead = "Dead";

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Subscription died_;
};

}  // namespace npc
