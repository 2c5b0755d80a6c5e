/*
 * Steps a small simulated world frame by frame, with a player rig in it, and checks what guns and
 * grenades do through their fields, events and results. Some tests hold or press named buttons
 * through Input and let the inventory act on them; others call Fire, Reload, Select or
 * ThrowGrenade directly to leave input out. Time passes only when the world is stepped, so waits
 * are counted in frames. An event is heard only while the Subscription it gave is held, which is
 * why tests keep those in locals that look unused.
 */
#include "platform/shooter/Weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/CoreTestSupport.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/Grenade.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/shooter/PlayerRigSupport.h"

// The guns' rate, clip, reload and shot times, switching, grenades and auto-fire's hook.
namespace platform {
namespace {

using coretest::kFrame;

// Members are built in the order they are declared and destroyed in reverse: the rig needs the
// world, and the world belongs to the test object, so this order must stay.
class WeaponTest : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // Counts the rounds missing from the clip, which equals the shots fired only as long as no
    // reload has refilled it.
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
    // The handler reads the time from the gun, not from the result it is given, so the test also
    // needs shotStartTime to be set before Fired is raised. Were it set afterwards, each entry
    // would hold the time of the shot before.
    Subscription fired = rig.rifle->Fired.Subscribe(
        [&](const ShotResult&) { shotTimes.push_back(rig.rifle->shotStartTime); });
    Input::Hold("Fire");
    Frames(60);  // a second of holding, from the first frame that sees the button
    // At 10 shots a second they fall at 0, 0.1, ... 0.9 s. The eleventh would be due at 1.0 s, one
    // frame after the last one stepped.
    EXPECT_EQ(shotTimes.size(), 10u);
    // A shot can only happen on a frame, so a gap may be off by up to one frame; the small extra
    // allows for rounding.
    for (std::size_t i = 1; i < shotTimes.size(); ++i)
        EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], 0.1, kFrame + 1e-6);
    EXPECT_EQ(rig.rifle->shotStartTime, shotTimes.back());
    EXPECT_EQ(Shots(*rig.pistol), 0);  // only the gun in hand fires
    Input::Release("Fire");
    Frames(2);
    // The first of the two frames sees the release and the second moves the clock on, so the
    // recorded time lies one frame back.
    EXPECT_NEAR(rig.rifle->triggerReleaseTime, world.GameTime() - kFrame, 1e-6);
}

TEST_F(WeaponTest, ASemiAutomaticGunFiresOncePerPress) {
    Frames(1);
    // Slots count from 0, so 1 is the pistol, the same gun the "Weapon2" button picks.
    ASSERT_TRUE(rig.inventory->Select(1));
    rig.inventory->lastSwitchTime = -1e9;  // ready at once
    Input::Hold("Fire");
    // Half a second with the button held down: an automatic gun would go on firing, this one must
    // not.
    Frames(30);
    EXPECT_EQ(Shots(*rig.pistol), 1);
    Input::Release("Fire");
    Frames(30);
    // The second shot needs a new press after a release.
    Input::Press("Fire");
    Frames(2);
    EXPECT_EQ(Shots(*rig.pistol), 2);
}

TEST_F(WeaponTest, AnEmptyClipReloadsFromTheReserveAfterTheReloadTime) {
    Frames(1);
    // Three shots empty this clip. The reload then takes 3 of the 4 rounds in reserve and leaves
    // 1, which sets up the partial reload further down.
    rig.rifle->clipSize = rig.rifle->ammoInClip = 3;
    rig.rifle->reserveAmmo = 4;
    rig.rifle->reloadSeconds = 1;
    Input::Hold("Fire");
    // Half a second is enough to fire the three rounds and start the reload, but too short to
    // finish it, as that takes a full second.
    Frames(30);
    EXPECT_EQ(rig.rifle->ammoInClip, 0);
    EXPECT_TRUE(rig.rifle->Reloading());
    EXPECT_FALSE(rig.rifle->Fire());
    Input::Release("Fire");
    // One second is 60 frames; the extra one keeps the end of the reload from falling just outside
    // the wait.
    Frames(61);
    EXPECT_FALSE(rig.rifle->Reloading());
    EXPECT_EQ(rig.rifle->ammoInClip, 3);
    EXPECT_EQ(rig.rifle->reserveAmmo, 1);
    // The last round of the reserve, then nothing is left to reload.
    rig.rifle->ammoInClip = 0;
    // Asks for 3 rounds with 1 in reserve: the reload still starts and loads what there is, giving
    // a clip of 1 and a reserve of 0.
    EXPECT_TRUE(rig.rifle->Reload());
    Frames(61);
    EXPECT_EQ(rig.rifle->ammoInClip, 1);
    EXPECT_EQ(rig.rifle->reserveAmmo, 0);
    rig.rifle->ammoInClip = 0;
    // With the reserve at 0 a reload is refused, even though the clip is empty.
    EXPECT_FALSE(rig.rifle->Reload());
}

TEST_F(WeaponTest, ASwitchedGunIsReadyOnlyAfterItsReadyTime) {
    Frames(1);
    Input::Press("Weapon2");
    Frames(2);
    EXPECT_EQ(rig.inventory->WeaponInHand(), rig.pistol);
    EXPECT_FALSE(rig.rifle->gameObject().ActiveSelf());
    // The switch happens in the first of the two frames, so its time is one frame behind the
    // clock.
    EXPECT_NEAR(rig.inventory->lastSwitchTime, world.GameTime() - kFrame, 1e-9);
    EXPECT_FALSE(rig.pistol->Fire());
    // The cast cuts the ready time down to whole frames and the 1 makes up for what was cut. A
    // ready time of 0.5 s would give 30 frames and then one more.
    Frames(static_cast<int>(rig.pistol->readyTime / kFrame) + 1);
    EXPECT_TRUE(rig.pistol->Fire());
    EXPECT_FALSE(rig.inventory->Select(5));  // no such slot: the pistol stays
    EXPECT_EQ(rig.inventory->WeaponInHand(), rig.pistol);
}

// A soldier standing at `at`: a body capsule tagged "Flesh" and a head sphere tagged "Head"
// under the root that has its CharacterDamage.
CharacterDamage* Soldier(World& world, Vector3 at, float hitPoints) {
    GameObject* npc = world.CreateObject("Soldier");
    npc->transform().SetPosition(at);
    npc->SetLayer(13);
    // The hit points sit on the root while the colliders sit on the children, so a shot that
    // strikes a child has to be traced up to this component.
    auto* damage = npc->AddComponent<CharacterDamage>(
        [hitPoints](CharacterDamage& d) { d.hitPoints = hitPoints; });
    GameObject* body = world.CreateObject("Body", npc);
    body->SetTag(Weapon::kFleshTag);
    body->SetLayer(13);
    body->AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
        // A height of 1.6 around a centre at 0.8 puts the bottom of the body at the soldier's
        // feet, so a position given to Soldier is where he stands.
        c.center = {0, 0.8f, 0};
        c.height = 1.6f;
        c.radius = 0.3f;
        c.moving = true;
    });
    GameObject* head = world.CreateObject("Head", npc);
    head->SetTag(Weapon::kHeadTag);
    head->SetLayer(13);
    // The head reaches from 1.59 to 1.85 m and so overlaps the top of the body by just 1 cm. An
    // aim at 1.72 m meets the head alone, and one at 1.0 m the body alone.
    head->transform().SetLocalPosition({0, 1.72f, 0});
    head->AddComponent<SphereCollider>([](SphereCollider& c) {
        c.radius = 0.13f;
        c.moving = true;
    });
    return damage;
}

TEST_F(WeaponTest, AShotStopsAtTheNearestOtherColliderAndAHeadHitIsAHeadshot) {
    // Without spread the shot follows the aim exactly, so the small targets below are hit or
    // missed the same way each run.
    rig.rifle->spreadDegrees = rig.rifle->zoomedSpreadDegrees = 0;
    // With soldiers of 60 hit points, a head hit does 25 * 3 = 75 and kills, while a body hit does
    // 25 and leaves 35.
    rig.rifle->damage = 25;
    rig.rifle->headshotMultiplier = 3;
    GameObject* crate = world.CreateObject("Crate");
    // It stands on the line from the eyes at (0, 1.6, 0) to the aim point at (-5.6, 0.6, 14). At z
    // = 10 that line is at x = -4 and about 0.89 m up, inside the crate's 1.5 m. Moving the crate
    // or that case's soldier means working this out again.
    crate->transform().SetPosition({-4, 0.75f, 10});
    crate->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {1.5f, 1.5f, 1.5f}; });
    GameObject* glass = world.CreateObject("Glass");
    glass->SetTag(Weapon::kNoHitMarkTag);
    // Placed the same way for its own case: the line to (11.2, 1.0, 14) passes x = 8 at z = 10,
    // about 1.17 m up, in the middle of the pane.
    glass->transform().SetPosition({8, 1.5f, 10});
    glass->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {2, 3, 0.05f}; });
    struct Case {
        const char* what;
        Vector3 soldier, aim;  // aim relative to the soldier's feet
        bool character, headshot, killed, mark;
        // Compared only when a character is hit; the zeros of the other cases are not read.
        float damage;
    };
    const Case cases[] = {
        {"head", {0, 0, 10}, {0, 1.72f, 0}, true, true, true, false, 75},
        {"body", {0, 0, 10}, {0, 1.0f, 0}, true, false, false, false, 25},
        // Behind the crate: the crate takes the shot, and a mark.
        {"behind cover", {-5.6f, 0, 14}, {0, 0.6f, 0}, false, false, false, true, 0},
        // Behind a surface without marks: stopped there, no mark either.
        {"behind glass", {11.2f, 0, 14}, {0, 1.0f, 0}, false, false, false, false, 0},
        {"past the soldier", {0, 0, 10}, {0.6f, 1.0f, 0}, false, false, false, true, 0},
    };
    GameObject* backdrop = world.CreateObject("Backdrop");
    backdrop->transform().SetPosition({0, 5, 40});
    backdrop->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {80, 10, 1}; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterDamage* npc = Soldier(world, c.soldier, 60);
        // Declared before the subscription so that it outlives it, since the handler writes into
        // this vector.
        std::vector<HitInfo> hits;
        Subscription heard = npc->HitTaken.Subscribe([&](const HitInfo& h) { hits.push_back(h); });
        // Puts the player back at the origin for each case, because the crate, glass and aim
        // points are worked out from there.
        PlayerMover::Place(*rig.root, {0, 0, 0}, 0);
        Frames(10);  // past the fire interval
        PlayerMover::FaceTowards(*rig.root, c.soldier + c.aim);
        Frames(1);
        ASSERT_TRUE(rig.rifle->Fire());
        const ShotResult& shot = rig.rifle->LastShot();
        EXPECT_TRUE(shot.hitSomething);
        EXPECT_EQ(shot.hitCharacter, c.character);
        EXPECT_EQ(shot.headshot, c.headshot);
        EXPECT_EQ(shot.killed, c.killed);
        // A mark is expected only where the shot ends on something that is neither a character nor
        // tagged as taking none.
        EXPECT_EQ(shot.leavesMark, c.mark);
        // Exactly one hit per shot: a second one, for instance from the overlapping head and body,
        // would fail here before hits[0] is read.
        ASSERT_EQ(hits.size(), c.character ? 1u : 0u);
        if (c.character) {
            EXPECT_EQ(hits[0].isHeadshot, c.headshot);
            EXPECT_FLOAT_EQ(hits[0].damage, c.damage);
            EXPECT_TRUE(hits[0].fromPlayer);
            EXPECT_EQ(hits[0].attacker.Get(), rig.root);
        }
        // Clears the place for the next case; the first two put their soldier on the same spot,
        // and a leftover one would take the shot.
        world.Destroy(&npc->gameObject());
        Frames(1);
    }
}

// The view decides which point is aimed at, but the bullet travels from the eyes to that point, so
// cover between the eyes and the point still stops it. The three cases separate the two lines.
TEST_F(WeaponTest, InThirdPersonAShotLeavesTheEyesTowardsWhatTheViewMeets) {
    rig.rifle->spreadDegrees = rig.rifle->zoomedSpreadDegrees = 0;
    GameObject* backdrop = world.CreateObject("Backdrop");
    backdrop->transform().SetPosition({0, 5, 40});
    backdrop->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {80, 10, 1}; });
    // The camera 3 m behind the eyes (1.6 m up), level or 1 m higher looking down at a
    // soldier's chest 6 m ahead of the player.
    struct Case {
        const char* what;
        Vector3 camera;
        float pitch;
        Vector3 soldier;
        // At z = 2 the camera's line from 2.6 m to 1.2 m is still about 1.82 m up and clears the
        // wall, while the line from the eyes is about 1.47 m up and meets it.
        bool cover;  // a wall 1.7 m tall 2 m ahead: under the camera's line, over the eyes'
        const char* struck;
    };
    // The camera is at 1.6 + 1 = 2.6 m and the chest at 1.2 m, a drop of 1.4 over the 3 + 6 = 9 m
    // between them: about 8.8 degrees.
    const float down = std::atan2(1.4f, 9.0f) * Mathf::kRad2Deg;
    const Case cases[] = {
        {"a soldier in view", {0, 1, -3}, down, {0, 0, 6}, false, "Body"},
        {"a soldier behind cover that hides the eyes", {0, 1, -3}, down, {0, 0, 6}, true, "Wall"},
        {"a soldier between the camera and the player",
         {0, 0, -3},
         0,
         {0, 0, -1.5f},
         false,
         "Backdrop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterDamage* npc = Soldier(world, c.soldier, 60);
        GameObject* wall = nullptr;
        if (c.cover) {
            wall = world.CreateObject("Wall");
            wall->transform().SetPosition({0, 0.85f, 2});
            wall->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {4, 1.7f, 0.2f}; });
        }
        PlayerMover::Place(*rig.root, {0, 0, 0}, 0);
        PlayerMover::SetView(*rig.root, 0, 0);
        rig.camera->transform().SetLocalPosition(c.camera);
        // The downward pitch goes on the camera alone while the player's own view stays level, so
        // the two directions really differ.
        rig.camera->transform().SetLocalRotation(Quaternion::Euler(c.pitch, 0, 0));
        Frames(10);
        ASSERT_TRUE(rig.rifle->Fire());
        const ShotResult& shot = rig.rifle->LastShot();
        ASSERT_TRUE(shot.hitSomething);
        // The object reported is the one carrying the collider, hence "Body" and not the "Soldier"
        // root.
        EXPECT_EQ(shot.hitObject.Get()->Name(), c.struck);
        EXPECT_NEAR(Vector3::Distance(shot.origin, {0, 1.6f, 0}), 0, 0.01f);  // from the eyes
        world.Destroy(&npc->gameObject());
        if (wall) world.Destroy(wall);
        Frames(1);
    }
    rig.camera->transform().SetLocalPosition({});
    rig.camera->transform().SetLocalRotation(Quaternion::Identity());
}

TEST_F(WeaponTest, InThirdPersonAGrenadeLeavesThePlayersHand) {
    GameObject* grenadeTemplate = world.CreateTemplate("Grenade");
    // A fuse far longer than the test, so the grenade cannot go off before its position is read.
    grenadeTemplate->AddComponent<Grenade>([](Grenade& g) { g.fuseSeconds = 30; });
    rig.inventory->grenadeTemplate = grenadeTemplate;
    PlayerMover::Place(*rig.root, {0, 0, 0}, 0);
    rig.camera->transform().SetLocalPosition({0.5f, 1, -4});  // a camera over the shoulder
    Frames(10);
    GameObject* thrown = nullptr;
    Subscription seen = rig.inventory->GrenadeThrown.Subscribe([&](GameObject& g) { thrown = &g; });
    ASSERT_TRUE(rig.inventory->ThrowGrenade());
    // No frame is stepped between the throw and this check: the event has to be raised before
    // ThrowGrenade returns, and the position read below is where the grenade starts.
    ASSERT_NE(thrown, nullptr);
    // A little ahead of the eyes (1.6 m up), not of the camera 4 m behind them.
    const Vector3 at = thrown->transform().Position();
    EXPECT_LT(Vector3::Distance(at, {0, 1.6f, 0}), 1.0f);
    EXPECT_GT(at.z, 0);
    rig.camera->transform().SetLocalPosition({});
}

TEST_F(WeaponTest, ViewRestsOnBodyOnlyForAnEnemysBodyInPlainSight) {
    CharacterDamage* enemy = Soldier(world, {0, 0, 10}, 100);
    Frames(1);
    PlayerMover::FaceTowards(*rig.root, {0, 1, 10});
    Frames(1);
    EXPECT_TRUE(rig.rifle->ViewRestsOnBody());
    // Three metres to the side of a body with a radius of 0.3, so the view passes him clearly.
    PlayerMover::FaceTowards(*rig.root, {3, 1, 10});
    Frames(1);
    EXPECT_FALSE(rig.rifle->ViewRestsOnBody());
    // The aim goes back to the same point as in the first check, so the flag alone accounts for
    // the different answer.
    enemy->isGoodNPC = true;  // an ally
    PlayerMover::FaceTowards(*rig.root, {0, 1, 10});
    Frames(1);
    EXPECT_FALSE(rig.rifle->ViewRestsOnBody());
    // An enemy between a third-person camera 3 m back and the player is not in its sights.
    enemy->isGoodNPC = false;
    enemy->transform().SetPosition({0, 0, -1.5f});
    PlayerMover::FaceTowards(*rig.root, {0, 1.6f, 10});
    rig.camera->transform().SetLocalPosition({0, 0, -3});
    Frames(1);
    EXPECT_FALSE(rig.rifle->ViewRestsOnBody());
    // The camera stays where it is and only the enemy moves, which shows that the refusal above
    // came from where he stood and not from the camera's offset.
    enemy->transform().SetPosition({0, 0, 10});
    Frames(1);
    EXPECT_TRUE(rig.rifle->ViewRestsOnBody());
    rig.camera->transform().SetLocalPosition({});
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
    // Sized once and never grown: the handlers below keep references to the hits inside its
    // elements, and a reallocation would leave them dangling.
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
    // The flag covers the throw itself: it is up just after the press and has to be down again by
    // the end of the test.
    EXPECT_TRUE(rig.inventory->offHandThrowActive);
    Input::Press("Grenade");  // none left
    Frames(2);
    EXPECT_EQ(thrown, 1);
    // More than three seconds, to cover the flight, the fuse and the blast.
    Frames(200);
    ASSERT_EQ(targets[2].hits.size(), 0u);  // out of reach
    // It lands some 8 to 11 m ahead; whoever is nearer takes more.
    float damage[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        for (const HitInfo& hit : targets[static_cast<std::size_t>(i)].hits) {
            EXPECT_TRUE(hit.isExplosion);
            EXPECT_TRUE(hit.fromPlayer);
            EXPECT_EQ(hit.attacker.Get(), rig.root);
            // Hits are summed per target, and only the total of both is compared with zero, so the
            // exact landing point does not matter.
            damage[i] += hit.damage;
        }
    }
    EXPECT_GT(damage[0] + damage[1], 0);
    EXPECT_FALSE(rig.inventory->offHandThrowActive);
}

TEST_F(WeaponTest, AGrenadeBouncesOffAWallAndComesToRestOnTheFloorInFrontOfIt) {
    GameObject* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({0, 2, 4});
    // With a depth of 0.1 around z = 4 the near face is at 3.95, the limit checked below.
    wall->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {10, 4, 0.1f}; });
    GameObject* grenadeObject = world.CreateObject("Grenade");
    grenadeObject->transform().SetPosition({0, 1.5f, 0});
    auto* grenade = grenadeObject->AddComponent<Grenade>([](Grenade& g) { g.fuseSeconds = 30; });
    // At 20 m/s forward the grenade covers a third of a metre per frame, over three times the
    // wall's thickness. Checking only where it ends each frame could let it jump across.
    grenade->Launch({0, 2, 20}, *rig.root);
    float furthest = 0;
    // Ends as soon as it rests; the cap of 600 frames, ten seconds, stops the test from hanging
    // and stays well under the 30 s fuse.
    for (int i = 0; i < 600 && !grenade->Resting(); ++i) {
        Frames(1);
        // Tracked each frame, because the resting place alone would not show a grenade that went
        // into the wall and came back.
        furthest = std::max(furthest, grenadeObject->transform().Position().z);
    }
    EXPECT_TRUE(grenade->Resting());
    const Vector3 at = grenadeObject->transform().Position();
    EXPECT_LT(furthest, 4 - 0.05f + 1e-3f);  // never into the wall
    EXPECT_LT(at.z, 4);
    EXPECT_NEAR(at.y, grenade->ballRadius, 0.01f);  // on the floor
}

TEST_F(WeaponTest, AWallShieldsFromTheBlastButAHeadAboveLowCoverIsHurt) {
    GameObject* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({3, 2, 0});
    wall->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {0.2f, 4, 6}; });
    GameObject* crate = world.CreateObject("Crate");
    crate->transform().SetPosition({-3.5f, 0.6f, 0});
    // The line from the blast, 0.1 m up, over the crate's near top edge, 3.25 m away and 1.2 m
    // high, is about 1.45 m up when it reaches the target at 4 m. Only what is above that height
    // can be reached.
    crate->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {0.5f, 1.2f, 3}; });
    struct Target {
        const char* what;
        Vector3 at;
        bool hurt;
    };
    const Target targets[] = {{"in the open", {0, 0, 4}, true},
                              {"behind the wall", {5, 0, 0}, false},
                              {"head above the crate", {-4, 0, 0}, true}};
    std::vector<CharacterDamage*> npcs;
    for (const Target& t : targets) {
        GameObject* npc = world.CreateObject(t.what);
        npc->transform().SetPosition(t.at);
        npcs.push_back(npc->AddComponent<CharacterDamage>());
    }
    GameObject* grenadeObject = world.CreateObject("Grenade");
    grenadeObject->transform().SetPosition({0, 0.1f, 0});
    auto* grenade = grenadeObject->AddComponent<Grenade>();
    Frames(1);
    // Launched without any speed, so it stays where it was put, and then set off by hand at once.
    // The distances to the cover and the targets therefore hold exactly.
    grenade->Launch({}, *rig.root);
    grenade->Explode();
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        SCOPED_TRACE(targets[i].what);
        // Characters start here with 100 hit points, so anything less means the blast reached
        // them. Both lists are in the same order, so one index serves for the two.
        EXPECT_EQ(npcs[i]->hitPoints < 100, targets[i].hurt);
    }
}

TEST_F(WeaponTest, AutoFireStaysOffUntilTheGameSetsItsHook) {
    Frames(1);
    Frames(10);
    EXPECT_EQ(Shots(*rig.rifle), 0);
    bool asked = false;
    // Answers no but records that it was asked. That tells a hook that was heeded from one that
    // was never called, as neither leads to a shot.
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

namespace platform {
namespace {

TEST_F(WeaponTest, HeldFireKeepsItsRateAtAnyFrameTime) {
    // 9 shots a second is one every 6.7 frames at 60 frames a second, 3.3 at 30 and a third
    // of one at 3: a held trigger still fires 9 a second.
    for (double dt : {kFrame, 1.0 / 30, 1.0 / 3}) {
        SCOPED_TRACE(dt);
        // A fresh world and rig for each frame time, so that no shot time, ammunition or held
        // button carries over from the one before.
        testsupport::TestWorld own;
        shootertest::PlayerRig player{own.world()};
        player.rifle->fireRate = 9;
        // About 28 shots are due in three seconds, so a clip of 100 never runs dry; a reload would
        // stop the fire and spoil the count.
        player.rifle->clipSize = player.rifle->ammoInClip = 100;
        own.world().Step(dt);
        Input::Hold("Fire");
        // Gives 180, 90 and 9 frames. Rounding matters because the division may come out just
        // under a whole number, and a plain cast would then lose a frame.
        const int frames = static_cast<int>(std::lround(3 / dt));
        for (int i = 0; i < frames; ++i) own.world().Step(dt);
        // Shots at 0, 1/9, 2/9, ... up to the last frame, (frames - 1) * dt after the first.
        const int shots = player.rifle->clipSize - player.rifle->ammoInClip;
        // At 3 frames a second that is 1 + 9 * 8 / 3 = 25 shots, so a single frame has to account
        // for several. At 60 it is 27.85, and the tolerance of 1 covers the fraction.
        EXPECT_NEAR(shots, 1 + 9 * (frames - 1) * dt, 1);
    }
}

TEST_F(WeaponTest, ADeadPlayerNeitherFiresNorSwitchesNorThrows) {
    GameObject* grenadeTemplate = world.CreateTemplate("Grenade");
    grenadeTemplate->AddComponent<Grenade>();
    rig.inventory->grenadeTemplate = grenadeTemplate;
    Frames(1);
    rig.controller->ApplyDamage(1000);
    ASSERT_TRUE(rig.controller->IsDead());
    Input::Hold("Fire");
    Input::Press("Grenade");
    Frames(1);
    Input::Press("Weapon2");
    Frames(30);
    EXPECT_EQ(Shots(*rig.rifle), 0);
    // Still the 2 grenades the inventory starts with.
    EXPECT_EQ(rig.inventory->grenadeAmmo, 2);
    EXPECT_EQ(rig.inventory->WeaponInHand(), rig.rifle);
    // Auto-fire is now allowed and an enemy stands in the line of view, so the player's death is
    // what has to hold the gun back.
    rig.inventory->autoFireOn = [] { return true; };
    GameObject* enemy = world.CreateObject("Enemy");
    enemy->transform().SetPosition({0, 0, 5});
    enemy->AddComponent<CharacterDamage>();
    enemy->AddComponent<CapsuleCollider>();
    PlayerMover::FaceTowards(*rig.root, {0, 1, 5});
    Frames(10);
    EXPECT_EQ(Shots(*rig.rifle), 0);  // nor by itself
}

TEST_F(WeaponTest, AGrenadeThrownAtAWallAtArmsLengthStaysOnTheThrowersSide) {
    GameObject* grenadeTemplate = world.CreateTemplate("Grenade");
    grenadeTemplate->AddComponent<Grenade>([](Grenade& g) { g.fuseSeconds = 30; });
    rig.inventory->grenadeTemplate = grenadeTemplate;
    // A thin wall just in front of the body (radius 0.35, so its face at 0.4 is 5 cm away),
    // a thick one at the side.
    struct Case {
        const char* what;
        Vector3 at, size;
        float yaw, pitch;
        float beyond;  // along the view: the wall's near face
    };
    // Each near face is worked out as centre minus half the depth: 0.41 - 0.01, 1.4 - 1 and 0.41 -
    // 0.01 all give 0.4.
    const Case cases[] = {
        {"a thin wall ahead", {0, 2, 0.41f}, {10, 4, 0.02f}, 0, 0, 0.4f},
        {"a thick wall ahead", {0, 2, 1.4f}, {10, 4, 2}, 0, 10, 0.4f},
        {"a thin wall to the right", {0.41f, 2, 0}, {0.02f, 4, 10}, 90, -5, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* wall = world.CreateObject("Wall");
        wall->transform().SetPosition(c.at);
        wall->AddComponent<BoxCollider>([size = c.size](BoxCollider& b) { b.size = size; });
        PlayerMover::Place(*rig.root, {0, 0, 0}, c.yaw);
        PlayerMover::SetView(*rig.root, c.yaw, c.pitch);
        Frames(60);
        GameObject* thrown = nullptr;
        Subscription seen =
            rig.inventory->GrenadeThrown.Subscribe([&](GameObject& g) { thrown = &g; });
        ASSERT_TRUE(rig.inventory->ThrowGrenade());
        ASSERT_NE(thrown, nullptr);
        // Built from the yaw only, so the dot product below is the level distance from the player
        // whatever the pitch. At a yaw of 90 it points along x and the product is simply at.x.
        const Vector3 view = Quaternion::Euler(0, c.yaw, 0) * Vector3::Forward();
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            const Vector3 at = thrown->transform().Position();
            // Checked on every frame, so a grenade that passes the face even briefly is caught,
            // and the frame number is printed.
            ASSERT_LT(Vector3::Dot(at, view), c.beyond) << "frame " << i;
        }
        world.Destroy(thrown);
        world.Destroy(wall);
        // Each case uses up one grenade, so the starting 2 would be gone before the third case.
        rig.inventory->grenadeAmmo = 2;
        Frames(60);
    }
}

}  // namespace
}  // namespace platform
