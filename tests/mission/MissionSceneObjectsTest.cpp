/*
 * Checks the functions that build mission objects in code: the wiring of the spawn handler, the
 * parts and flight of the aircraft, and the lifetime of hit effect copies. The builders are given
 * no world, so each test makes its test world before it calls one.
 */
#include "mission/MissionSceneObjects.h"

#include <gtest/gtest.h>

#include "mission/EdgePlaneControl.h"
#include "mission/EnemySpawnHandler.h"
#include "mission/MissionTestSupport.h"

namespace {

using missiontest::MissionTest;
using testsupport::TestWorld;

TEST(MissionSceneObjectsTest, TheSpawnHandlerIsWiredToTheGivenObjects) {
    // The level's target of 6 kills over three spawners gives the 2 NPCs per spawner expected
    // below. The spawners begin at 0, so that number has to come from the handler.
    MissionTest test({{6, 100}});
    platform::World& world = test.world();
    std::vector<platform::NPCSpawner*> spawners;
    for (const char* name : {"S0", "S1", "S2"})
        spawners.push_back(world.CreateObject(name)->AddComponent<platform::NPCSpawner>(
            [](platform::NPCSpawner& s) { s.NPCCount = 0; }));
    platform::GameObject* point = world.CreateObject("Start");
    point->transform().SetPosition({1, 2, 3});
    platform::GameObject* player = world.CreateObject("Player");
    // The player starts inactive and away from the start point, so the first frame has to both
    // place and activate it.
    player->SetActive(false);
    mission::EnemySpawnHandler* handler =
        mission::BuildEnemySpawnHandler(spawners, {point}, player);
    EXPECT_EQ(handler->gameObject().Name(), "EnemySpawnHandler");
    test.Step(1);
    for (platform::NPCSpawner* s : spawners) EXPECT_EQ(s->NPCCount, 2);
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_EQ(player->transform().Position(), platform::Vector3(1, 2, 3));
}

TEST(MissionSceneObjectsTest, TheAircraftsPartsAreNamedAfterTheirFields) {
    testsupport::TestWorld test;
    platform::GameObject* root = mission::BuildEdgePlane({0, 50, 0}, 0);
    auto* control = root->GetComponent<mission::EdgePlaneControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(root->Name(), "EdgePlaneControl");
    EXPECT_EQ(control->plane->Name(), "plane");
    for (const platform::Ref<platform::GameObject>* part :
         {&control->propOff, &control->propOn, &control->smoke, &control->WingFR, &control->WingFL,
          &control->WingBR, &control->WingBL, &control->tail}) {
        ASSERT_TRUE(*part);
        // Looks each part up under plane by its own name and compares addresses, so a part
        // attached elsewhere, or hidden behind another of the same name, fails.
        EXPECT_EQ(control->plane->transform().Find((*part)->Name()), &(*part)->transform());
    }
    test.RunFor(1);
    // The plane starts at z 0 with heading 0, so one second of flight puts it at 40.
    EXPECT_NEAR(control->plane->transform().Position().z, 40, 0.01);
}

TEST(MissionSceneObjectsTest, HitEffectCopiesGoAfterASecond) {
    testsupport::TestWorld test;
    platform::GameObject* effect = mission::BuildHitEffectTemplate();
    EXPECT_TRUE(effect->IsTemplate());
    platform::Ref<platform::GameObject> copy = test.world().Instantiate(*effect);
    test.RunFor(0.9);
    EXPECT_TRUE(copy);
    test.RunFor(0.2);
    EXPECT_FALSE(copy);
}

}  // namespace
