#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/shooter/NPCSpawner.h"

namespace mission {

class EnemySpawnHandler;

// Builders of the mission scene's other component groups, for the mission scene builders. As
// with the HUD, objects a component keeps in a field are named after the field and a group's
// root after its class.

// "EnemySpawnHandler" over the given spawners (the first three share the level's target), the
// player's start points and the player object, which should be inactive until placed.
EnemySpawnHandler* BuildEnemySpawnHandler(const std::vector<platform::NPCSpawner*>& spawners,
                                          const std::vector<platform::GameObject*>& startPoints,
                                          platform::GameObject* player);

// "EdgePlaneControl": a decorative aircraft flying from position along heading (degrees about
// y). Its body "plane" holds "propOff", "propOn", "smoke" (off), "WingFR", "WingFL", "WingBR",
// "WingBL" and "tail".
platform::GameObject* BuildEdgePlane(platform::Vector3 position, float headingDegrees);

// A template for SpawnAtDamage's hit effect, named after that field ("effectTemplate"); each
// copy removes itself after a second.
// Give it to a character's SpawnAtDamage as effectTemplate.
platform::GameObject* BuildHitEffectTemplate();

}  // namespace mission
