/*
 * Assembles three groups of scene objects in code: the spawn handler, the decorative aircraft and
 * the hit effect. The first two create live objects and give their component its references in a
 * setup callback, while the third creates a template to be copied. Each function returns what it
 * built, so the scene builder can go on working with it.
 */
#include "mission/MissionSceneObjects.h"

#include "mission/EdgePlaneControl.h"
#include "mission/EnemySpawnHandler.h"
#include "mission/TimedDestroy.h"
#include "platform/core/World.h"

namespace mission {
namespace {

constexpr float kHitEffectSeconds = 1;

}  // namespace

EnemySpawnHandler* BuildEnemySpawnHandler(const std::vector<platform::NPCSpawner*>& spawners,
                                          const std::vector<platform::GameObject*>& startPoints,
                                          platform::GameObject* player) {
    return platform::CreateObject("EnemySpawnHandler")
        ->AddComponent<EnemySpawnHandler>([&](EnemySpawnHandler& handler) {
            // The order is kept and matters: the target is shared over the first entries of the
            // list, so the caller's order decides which spawners receive enemies.
            for (platform::NPCSpawner* spawner : spawners)
                handler.NPCSpawners.emplace_back(spawner);
            for (platform::GameObject* point : startPoints)
                handler.PlayerSpawnPoints.emplace_back(point);
            handler.Player = player;
        });
}

platform::GameObject* BuildEdgePlane(platform::Vector3 position, float headingDegrees) {
    platform::GameObject* root = platform::CreateObject("EdgePlaneControl");
    platform::GameObject* plane = platform::CreateObject("plane", root);
    plane->transform().SetPosition(position);
    plane->transform().SetEulerAngles({0, headingDegrees, 0});
    // The parts hang from the plane and not from the root, because the plane is the body that
    // moves; their local offsets then hold them in place on it.
    auto part = [plane](const char* name, platform::Vector3 at) {
        platform::GameObject* object = platform::CreateObject(name, plane);
        object->transform().SetLocalPosition(at);
        return object;
    };
    // The still and the spinning propeller share one spot, so exchanging them does not shift the
    // propeller.
    platform::GameObject* propOff = part("propOff", {0, 0, 2.5f});
    platform::GameObject* propOn = part("propOn", {0, 0, 2.5f});
    platform::GameObject* smoke = part("smoke", {0, 0, -3});
    // Matches EdgePlaneControl's smokeIsOn, which starts as false; change both together.
    smoke->SetActive(false);
    platform::GameObject* wingFR = part("WingFR", {2.5f, 0, 0.3f});
    platform::GameObject* wingFL = part("WingFL", {-2.5f, 0, 0.3f});
    platform::GameObject* wingBR = part("WingBR", {1, 0, -2.6f});
    platform::GameObject* wingBL = part("WingBL", {-1, 0, -2.6f});
    platform::GameObject* tail = part("tail", {0, 0.8f, -2.8f});
    root->AddComponent<EdgePlaneControl>([=](EdgePlaneControl& c) {
        c.propOff = propOff;
        c.propOn = propOn;
        c.smoke = smoke;
        c.WingFR = wingFR;
        c.WingFL = wingFL;
        c.WingBR = wingBR;
        c.WingBL = wingBL;
        c.tail = tail;
        c.plane = plane;
    });
    return root;
}

platform::GameObject* BuildHitEffectTemplate() {
    platform::GameObject* effect = platform::World::Current().CreateTemplate("effectTemplate");
    // The duration is set on the template, so whoever spawns a copy need not set it.
    effect->AddComponent<TimedDestroy>([](TimedDestroy& t) { t.duration = kHitEffectSeconds; });
    return effect;
}

}  // namespace mission
