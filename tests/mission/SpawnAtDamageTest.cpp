/*
 * Checks that a character losing hit points spawns copies of an effect at the weapon effects'
 * flesh impact. The fixture builds the impact point, the template and a soldier with 100 hit
 * points; the tests then apply damage, step frames and count the copies.
 */
#include "mission/SpawnAtDamage.h"

#include <gtest/gtest.h>

#include "mission/MissionTestSupport.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/WeaponEffects.h"

namespace {

using platform::Vector3;
using testsupport::TestWorld;

class SpawnAtDamageTest : public testing::Test {
protected:
    SpawnAtDamageTest() {
        platform::World& world = test.world();
        platform::GameObject* effects = world.CreateObject("WeaponEffects");
        platform::GameObject* flesh = world.CreateObject("FleshImpact", effects);
        flesh->transform().SetPosition({3, 4, 5});
        effects->AddComponent<platform::WeaponEffects>(
            [flesh](platform::WeaponEffects& w) { w.fleshImpact = flesh; });
        platform::GameObject* blood = world.CreateTemplate("Blood");
        platform::GameObject* soldier = world.CreateObject("Soldier");
        // The soldier is turned and stands away from the impact point, so a copy using the
        // soldier's position or rotation would fail the checks in Effects().
        soldier->transform().SetEulerAngles({0, 90, 0});
        character = soldier->AddComponent<platform::CharacterDamage>(
            [](platform::CharacterDamage& d) { d.hitPoints = 100; });
        soldier->AddComponent<mission::SpawnAtDamage>(
            [blood](mission::SpawnAtDamage& s) { s.effectTemplate = blood; });
        test.Step(1);
    }

    // Counts the copies so far and checks the pose of each one. The template bears the same name
    // and has to be skipped. No copy is removed during these tests, so the count adds up from call
    // to call.
    int Effects() {
        int n = 0;
        for (platform::GameObject* object : test.world().Objects()) {
            if (object->Name() != "Blood" || object->IsTemplate()) continue;
            ++n;
            EXPECT_EQ(object->transform().Position(), Vector3(3, 4, 5));
            EXPECT_EQ(object->transform().Rotation(), platform::Quaternion::Identity());
        }
        return n;
    }

    testsupport::TestWorld test;
    platform::CharacterDamage* character = nullptr;
};

TEST_F(SpawnAtDamageTest, OneEffectPerFrameInWhichTheHitPointsDrop) {
    test.Step(3);
    EXPECT_EQ(Effects(), 0);
    character->ApplyDamage(5, false);
    character->ApplyDamage(5, false);
    character->ApplyDamage(5, true);
    test.Step(1);
    EXPECT_EQ(Effects(), 1) << "three hits in one frame are one drop";
    // One hit in each of three frames gives three more copies, 4 with the earlier one.
    for (int i = 0; i < 3; ++i) {
        character->ApplyDamage(5, false);
        test.Step(1);
    }
    EXPECT_EQ(Effects(), 4);
}

// The lowest value seen is 60 after the first hit. Healing to 90 does not raise it, so the drop to
// 70 spawns nothing, while 55 is below 60 and spawns the second copy.
TEST_F(SpawnAtDamageTest, AHealIsNotFollowedUntilTheHitPointsFallBelowTheLowestSeen) {
    character->ApplyDamage(40, false);  // 60
    test.Step(1);
    ASSERT_EQ(Effects(), 1);
    character->hitPoints = 90;  // healed
    test.Step(1);
    character->ApplyDamage(20, false);  // 70: still above the lowest seen
    test.Step(1);
    EXPECT_EQ(Effects(), 1);
    character->ApplyDamage(15, false);  // 55
    test.Step(1);
    EXPECT_EQ(Effects(), 2);
}

}  // namespace
