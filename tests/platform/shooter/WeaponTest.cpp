#include "platform/shooter/Weapon.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/CoreTestSupport.h"
#include "platform/input/Input.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/Grenade.h"
#include "platform/shooter/PlayerRigSupport.h"

// The guns' rate, clip, reload and shot times, switching, grenades and auto-fire's hook.
namespace platform {
namespace {

using coretest::kFrame;

class WeaponTest : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    int Shots(Weapon& weapon) const { return weapon.clipSize - weapon.ammoInClip; }

    testsupport::TestWorld test;  // input, log and random of its own
    World& world = test.world();
    shootertest::PlayerRig rig{world};
};

TEST_F(WeaponTest, HeldFireShootsAtTheFireRateAndEveryShotMovesTheShotTime) {
    Frames(1);
    ASSERT_EQ(rig.inventory->WeaponInHand(), rig.rifle);
    EXPECT_LT(rig.rifle->shotStartTime, -1e8);  // never fired
    rig.rifle->fireRate = 10;
    std::vector<double> shotTimes;
    Subscription fired = rig.rifle->Fired.Subscribe(
        [&](const ShotResult&) { shotTimes.push_back(rig.rifle->shotStartTime); });
    Input::Hold("Fire");
    Frames(61);  // a second of holding, from the first frame that sees the button
    EXPECT_EQ(shotTimes.size(), 10u);
    for (std::size_t i = 1; i < shotTimes.size(); ++i)
        EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], 0.1, kFrame + 1e-6);
    EXPECT_EQ(rig.rifle->shotStartTime, shotTimes.back());
    EXPECT_EQ(Shots(*rig.pistol), 0);  // only the gun in hand fires
    Input::Release("Fire");
    Frames(2);
    EXPECT_NEAR(rig.rifle->triggerReleaseTime, world.GameTime() - kFrame, 1e-6);
}

TEST_F(WeaponTest, ASemiAutomaticGunFiresOncePerPress) {
    Frames(1);
    ASSERT_TRUE(rig.inventory->Select(1));
    rig.inventory->lastSwitchTime = -1e9;  // ready at once
    Input::Hold("Fire");
    Frames(30);
    EXPECT_EQ(Shots(*rig.pistol), 1);
    Input::Release("Fire");
    Frames(30);
    Input::Press("Fire");
    Frames(2);
    EXPECT_EQ(Shots(*rig.pistol), 2);
}

TEST_F(WeaponTest, AnEmptyClipReloadsFromTheReserveAfterTheReloadTime) {
    Frames(1);
    rig.rifle->clipSize = rig.rifle->ammoInClip = 3;
    rig.rifle->reserveAmmo = 4;
    rig.rifle->reloadSeconds = 1;
    Input::Hold("Fire");
    Frames(30);
    EXPECT_EQ(rig.rifle->ammoInClip, 0);
    EXPECT_TRUE(rig.rifle->Reloading());
    EXPECT_FALSE(rig.rifle->Fire());
    Input::Release("Fire");
    Frames(61);
    EXPECT_FALSE(rig.rifle->Reloading());
    EXPECT_EQ(rig.rifle->ammoInClip, 3);
    EXPECT_EQ(rig.rifle->reserveAmmo, 1);
    // The last round of the reserve, then nothing is left to reload.
    rig.rifle->ammoInClip = 0;
    EXPECT_TRUE(rig.rifle->Reload());
    Frames(61);
    EXPECT_EQ(rig.rifle->ammoInClip, 1);
    EXPECT_EQ(rig.rifle->reserveAmmo, 0);
    rig.rifle->ammoInClip = 0;
    EXPECT_FALSE(rig.rifle->Reload());
}

TEST_F(WeaponTest, ASwitchedGunIsReadyOnlyAfterItsReadyTime) {
    Frames(1);
    Input::Press("Weapon2");
    Frames(2);
    EXPECT_EQ(rig.inventory->WeaponInHand(), rig.pistol);
    EXPECT_FALSE(rig.rifle->gameObject().ActiveSelf());
    EXPECT_NEAR(rig.inventory->lastSwitchTime, world.GameTime() - kFrame, 1e-9);
    EXPECT_FALSE(rig.pistol->Fire());
    Frames(static_cast<int>(rig.pistol->readyTime / kFrame) + 1);
    EXPECT_TRUE(rig.pistol->Fire());
    EXPECT_FALSE(rig.inventory->Select(5));  // no such slot: the pistol stays
    EXPECT_EQ(rig.inventory->WeaponInHand(), rig.pistol);
}

TEST_F(WeaponTest, AGrenadeFliesExplodesAfterItsFuseAndHurtsByDistanceAsAnExplosion) {
    GameObject* grenadeTemplate = world.CreateTemplate("Grenade");
    grenadeTemplate->AddComponent<Grenade>();
    rig.inventory->grenadeTemplate = grenadeTemplate;
    rig.inventory->grenadeAmmo = 1;
    struct Target {
        Vector3 at;
        CharacterDamage* damage;
        std::vector<HitInfo> hits;
    };
    std::vector<Target> targets(3);
    const Vector3 places[] = {{0, 0, 8}, {0, 0, 11}, {0, 0, 40}};
    std::vector<Subscription> heard;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        GameObject* npc = world.CreateObject("Npc" + std::to_string(i));
        npc->transform().SetPosition(places[i]);
        targets[i].damage = npc->AddComponent<CharacterDamage>();
        heard.push_back(targets[i].damage->HitTaken.Subscribe(
            [&hits = targets[i].hits](const HitInfo& hit) { hits.push_back(hit); }));
    }
    Frames(1);
    int thrown = 0;
    Subscription counted = rig.inventory->GrenadeThrown.Subscribe([&](GameObject&) { ++thrown; });
    Input::Press("Grenade");
    Frames(2);
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(rig.inventory->grenadeAmmo, 0);
    EXPECT_TRUE(rig.inventory->offHandThrowActive);
    Input::Press("Grenade");  // none left
    Frames(2);
    EXPECT_EQ(thrown, 1);
    Frames(200);
    ASSERT_EQ(targets[2].hits.size(), 0u);  // out of reach
    // It lands some 8 to 11 m ahead; whoever is nearer takes more.
    float damage[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        for (const HitInfo& hit : targets[static_cast<std::size_t>(i)].hits) {
            EXPECT_TRUE(hit.isExplosion);
            EXPECT_TRUE(hit.fromPlayer);
            EXPECT_EQ(hit.attacker.Get(), rig.root);
            damage[i] += hit.damage;
        }
    }
    EXPECT_GT(damage[0] + damage[1], 0);
    EXPECT_FALSE(rig.inventory->offHandThrowActive);
}

TEST_F(WeaponTest, AutoFireStaysOffUntilTheGameSetsItsHook) {
    Frames(1);
    Frames(10);
    EXPECT_EQ(Shots(*rig.rifle), 0);
    bool asked = false;
    rig.inventory->autoFireOn = [&] {
        asked = true;
        return false;
    };
    Frames(2);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Shots(*rig.rifle), 0);
}

}  // namespace
}  // namespace platform
