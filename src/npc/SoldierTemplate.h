#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"

namespace npc {

class AI;

// The physics layer of soldiers' bodies and heads: one of the layers their sight tests.
constexpr int kSoldierLayer = 13;

// What tells one kind of soldier from another in a mission's templates.
struct SoldierSettings {
    int side = 2;  // 1 the player's allies (a companion), 2 and 3 hostile
    float hitPoints = 100;
    // Damage of one bullet of its bursts, and their spread.
    float shotDamage = 5;
    float spreadDegrees = 3.5f;
    int burstShots = 3;
    float walkSpeed = 1.6f;
    float runSpeed = 4.5f;
    // How long the body lies before it goes, seconds.
    float bodySeconds = 6;
    // A companion follows the player from the start and takes the player's orders.
    bool followPlayer = false;
    // Off: no figure, only the body's and head's colliders (stress scenes that measure the
    // behaviour alone).
    bool figure = true;
};

// A soldier as the missions copy it: a template (never live) named name, whose root carries
// the body capsule and the head collider on kSoldierLayer, the character (an ally's death does
// not count towards the kill target), the rifle (NPCAttack with its flash and shot sounds), the
// navigation agent and the agent AI with its footsteps and voice lines, and the figure of
// BuildSoldierFigure in the side's colours.
platform::GameObject* BuildSoldierTemplate(const std::string& name,
                                           const SoldierSettings& settings);

// The same soldier placed in the scene (a guard post, a companion), facing yawDegrees;
// configure sets its agent's fields before it wakes.
AI& PlaceSoldier(const std::string& name, const SoldierSettings& settings,
                 platform::Vector3 position, float yawDegrees,
                 const std::function<void(AI&)>& configure = {});

}  // namespace npc
