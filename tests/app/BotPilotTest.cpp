#include "app/BotPilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/BotAim.h"
#include "app/BotCover.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"
#include "player/PlayerBuilder.h"
#include "support/TestWorld.h"

// The autoplay pilot plays with the player's own controls, as a fair player would: it walks
// round walls on the navigation mesh, notices a soldier only in view and reacts after a pause,
// brings its aim on with a hand's error that settles and fires bursts that do not all hit,
// turns to a shot from behind, and runs for cover when hurt.
namespace app {
namespace {

using platform::GameObject;
using platform::Vector3;

// A floor with boxes on it, its navigation mesh, the mission's player and soldiers' stand-ins
// (a character with a body and a head, tagged as the missions tag them).
class PilotWorld : public testsupport::TestWorld {
public:
    PilotWorld() { Box("Floor", {0, -0.5f, 0}, {80, 1, 80}); }

    void Box(const char* name, Vector3 centre, Vector3 size) {
        GameObject* o = world().CreateObject(name);
        o->transform().SetPosition(centre);
        o->AddComponent<platform::BoxCollider>([size](platform::BoxCollider& b) { b.size = size; });
        geometry_.AddBox(centre, size * 0.5f);
    }
    void BuildMesh() {
        platform::Navigation::SetMesh(platform::NavMesh::Build(geometry_));
        ASSERT_NE(platform::Navigation::Mesh(), nullptr);
    }
    void PlacePlayer(Vector3 at, float yaw) {
        parts_ = player::BuildPlayer(100);
        platform::PlayerMover::Place(*parts_.root, at, yaw);
        parts_.root->SetActive(true);
        Step();  // the inventory takes its weapon in hand at its start
    }
    platform::CharacterDamage& Enemy(Vector3 at, float hitPoints = 100, bool active = true) {
        GameObject* enemy = world().CreateObject("Enemy");
        enemy->SetActive(active);
        enemy->transform().SetPosition(at);
        auto* damage = enemy->AddComponent<platform::CharacterDamage>(
            [hitPoints](platform::CharacterDamage& d) { d.hitPoints = hitPoints; });
        GameObject* body = world().CreateObject("Body", enemy);
        body->SetTag(platform::Weapon::kFleshTag);
        body->AddComponent<platform::CapsuleCollider>([](platform::CapsuleCollider& c) {
            c.center = {0, 0.78f, 0};
            c.height = 1.56f;
            c.radius = 0.3f;
            c.moving = true;
        });
        GameObject* head = world().CreateObject("Head", enemy);
        head->SetTag(platform::Weapon::kHeadTag);
        head->transform().SetLocalPosition({0, 1.69f, 0});
        head->AddComponent<platform::SphereCollider>([](platform::SphereCollider& c) {
            c.radius = 0.16f;
            c.moving = true;
        });
        return *damage;
    }

    GameObject& player() { return *parts_.root; }
    platform::PlayerController& controller() {
        return *parts_.root->GetComponent<platform::PlayerController>();
    }
    platform::PlayerMovement& movement() {
        return *parts_.root->GetComponent<platform::PlayerMovement>();
    }
    platform::Weapon& gun() {
        return *parts_.root->GetComponentInChildren<platform::WeaponInventory>(true)
                    ->WeaponInHand();
    }
    const platform::Transform& eye() { return platform::Camera::Main(world())->transform(); }
    // The angle between the view and a point, degrees.
    float OffBy(Vector3 point) { return Vector3::Angle(eye().Forward(), point - eye().Position()); }

private:
    platform::NavMeshGeometry geometry_;
    player::PlayerParts parts_;
};

TEST(BotPilot, WalksRoundAWallAndShootsTheEnemyBehindItWithThePlayersGun) {
    PilotWorld w;
    // A wall 20 m wide and higher than the eyes, between the player and the enemy.
    w.Box("Wall", {0, 2, 10}, {20, 4, 1});
    w.BuildMesh();
    platform::CharacterDamage& damage = w.Enemy({0, 0, 20});
    std::vector<platform::HitInfo> hits;
    platform::Subscription heard =
        damage.HitTaken.Subscribe([&](const platform::HitInfo& h) { hits.push_back(h); });
    w.PlacePlayer({0, 0, 0}, 0);

    BotPilot pilot(BotPilot::Settings{});
    float widest = 0;
    for (int frame = 0; frame < 60 * 30 && !damage.IsDead(); ++frame) {
        pilot.Steer(w.world());
        w.Step();
        const Vector3 at = w.player().transform().Position();
        widest = std::max(widest, std::fabs(at.x));
        // Never through the wall.
        ASSERT_FALSE(std::fabs(at.x) < 10 && std::fabs(at.z - 10) < 0.5f + 0.3f)
            << "at " << at.x << ", " << at.z;
    }
    EXPECT_TRUE(damage.IsDead());
    EXPECT_GT(widest, 9);  // went round the end of the wall
    ASSERT_FALSE(hits.empty());
    for (const platform::HitInfo& hit : hits) {
        EXPECT_TRUE(hit.fromPlayer);
        EXPECT_EQ(hit.attacker.Get(), &w.player());
    }
    pilot.Release();
    w.Step();
    EXPECT_FALSE(platform::Input::GetButton("Fire"));
}

// The hand's aim, alone: the flick lands off the mark, the error settles over a few tenths of a
// second to a tremor that never quite stops, the view never turns faster than a hand, and a
// hit throws it off again.
TEST(BotAim, TheFlickLandsOffTheMarkAndSettlesToATremor) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        PilotWorld w;
        platform::Random::Seed(seed);
        w.PlacePlayer({0, 0, 0}, 0);
        w.Step();
        const platform::MouseLook& look = *w.movement().look.Get();
        BotAim::Settings settings;
        BotAim aim(settings);
        const Vector3 mark{4, 1.6f, 20};  // about 11 degrees to the right
        aim.Acquire();
        std::vector<float> off;  // each frame, before it turns
        Vector3 lastForward = w.eye().Forward();
        float fastest = 0;
        for (int frame = 0; frame < 90; ++frame) {
            off.push_back(w.OffBy(mark));
            aim.AimAt(look, w.eye().Position(), w.eye().Forward(), mark, 1.0f / 60);
            w.Step();
            fastest = std::max(fastest, Vector3::Angle(lastForward, w.eye().Forward()));
            lastForward = w.eye().Forward();
        }
        EXPECT_LE(fastest, settings.maxTurnDegreesPerSecond / 60 + 0.01f);
        EXPECT_GT(off[6], 1.0f) << "a tenth of a second in, still off";
        const auto settled = off.begin() + 72;  // 1.2 s in
        EXPECT_LT(*std::max_element(settled, off.end()), 1.2f);
        EXPECT_GT(*std::max_element(settled, off.end()), 0.05f) << "a hand never holds still";

        aim.Flinch();
        for (int frame = 0; frame < 12; ++frame) {
            aim.AimAt(look, w.eye().Position(), w.eye().Forward(), mark, 1.0f / 60);
            w.Step();
        }
        EXPECT_GT(w.OffBy(mark), 0.8f) << "a hit throws the aim off";
    }
}

// A soldier in view is acted on after a pause, not at once, and the bursts that follow hit it
// at 20 m. A nearer one out of view (behind) is not noticed at all: the pilot keeps fighting the
// one it sees.
TEST(BotPilot, ReactsToASoldierInViewAfterAPauseAndHitsItInBursts) {
    PilotWorld w;
    w.BuildMesh();
    w.PlacePlayer({0, 0, 0}, 0);
    platform::CharacterDamage& behind = w.Enemy({0, 0, -15});
    platform::CharacterDamage& enemy = w.Enemy({4, 0, 20}, 1e6f);
    int taken = 0, behindTaken = 0;
    platform::Subscription heard =
        enemy.HitTaken.Subscribe([&](const platform::HitInfo&) { ++taken; });
    platform::Subscription heardBehind =
        behind.HitTaken.Subscribe([&](const platform::HitInfo&) { ++behindTaken; });
    int fired = 0;
    platform::Subscription shots =
        w.gun().Fired.Subscribe([&](const platform::ShotResult&) { ++fired; });

    BotPilot::Settings settings;
    settings.headshotChance = 0;
    BotPilot pilot(settings);
    const double shown = w.world().GameTime();
    double firstShot = -1;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        pilot.Steer(w.world());
        w.Step();
        if (fired > 0 && firstShot < 0) firstShot = w.world().GameTime();
    }
    ASSERT_GT(firstShot, 0);
    EXPECT_GE(firstShot - shown, settings.reactMinSeconds);
    EXPECT_LT(firstShot - shown, 2.5);
    EXPECT_GT(fired, 10);
    EXPECT_EQ(behindTaken, 0);
    const float share = static_cast<float>(taken) / static_cast<float>(fired);
    EXPECT_GT(share, 0.3f) << taken << " of " << fired;
}

// Hit by a soldier it does not see, it pauses, then turns to where the shot came from.
TEST(BotPilot, TurnsToAShotFromBehindAfterAPause) {
    PilotWorld w;
    w.BuildMesh();
    w.PlacePlayer({0, 0, 0}, 0);
    w.Enemy({0, 0, 35});  // ahead, beyond what it notices: it walks straight on
    BotPilot::Settings settings;
    settings.sightRange = 20;
    BotPilot pilot(settings);
    pilot.Steer(w.world());
    w.Step();
    platform::HitInfo hit;
    hit.damage = 5;
    hit.hasAttackerPosition = true;
    hit.attackerPosition = {10, 1.6f, -10};
    w.controller().ApplyDamage(hit);
    const float startYaw = w.eye().Rotation().EulerAngles().y;
    for (int frame = 0; frame < static_cast<int>(settings.turnToShotMinSeconds * 60) - 1; ++frame) {
        pilot.Steer(w.world());
        w.Step();
    }
    EXPECT_NEAR(w.eye().Rotation().EulerAngles().y, startYaw, 1) << "not at once";
    for (int frame = 0; frame < 60; ++frame) {
        pilot.Steer(w.world());
        w.Step();
    }
    const Vector3 toShot = hit.attackerPosition - w.eye().Position();
    EXPECT_LT(Vector3::Angle(Vector3(w.eye().Forward().x, 0, w.eye().Forward().z),
                             Vector3(toShot.x, 0, toShot.z)),
              10);
}

// Cover: places behind a crate, away from an enemy's eyes; none on open ground or too far.
TEST(BotCover, FindsAPlaceBehindACrateHiddenFromTheEnemy) {
    struct Case {
        const char* what;
        bool crate;
        float maxWalk;
        bool found;
    };
    const Case cases[] = {
        {"a crate near", true, 9, true},
        {"open ground", false, 9, false},
        {"the crate farther than it would walk", true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PilotWorld w;
        if (c.crate) w.Box("Crate", {4, 0.6f, 3}, {2, 1.2f, 2});
        w.BuildMesh();
        w.PlacePlayer({0, 0, 0}, 0);
        w.Step();
        const Vector3 enemyEye{4, 1.6f, 25};
        BotCover cover;
        const std::optional<Vector3> spot =
            cover.Find({0, 0, 0}, enemyEye, {0, 0, 0}, 0, c.maxWalk, w.player().transform());
        ASSERT_EQ(spot.has_value(), c.found);
        if (!spot) continue;
        EXPECT_TRUE(cover.WellHidden(*spot, enemyEye, w.player().transform()));
        EXPECT_LT(spot->z, 2) << "on the near side of the crate";
        EXPECT_NEAR(spot->x, 4, 1.5f);
    }
}

// Hurt and hit again, it runs behind the crate, crouches there out of the enemy's sight and
// fills its clip, then comes out.
TEST(BotPilot, RunsForCoverWhenHurtCrouchesAndReloads) {
    PilotWorld w;
    w.Box("Crate", {4, 0.6f, 3}, {2, 1.2f, 2});
    w.BuildMesh();
    w.PlacePlayer({0, 0, 0}, 0);
    platform::CharacterDamage& enemy = w.Enemy({4, 0, 20}, 1e6f);
    BotPilot pilot(BotPilot::Settings{});
    for (int frame = 0; frame < 60 * 3; ++frame) {  // it sees the enemy and fires at it
        pilot.Steer(w.world());
        w.Step();
    }
    ASSERT_LT(w.gun().ammoInClip, w.gun().clipSize);
    w.controller().hitPoints = 30;
    platform::HitInfo hit;
    hit.damage = 5;
    hit.attacker = &enemy.gameObject();
    hit.hasAttackerPosition = true;
    hit.attackerPosition = {4, 1.6f, 20};
    w.controller().ApplyDamage(hit);

    BotCover cover;
    bool hidden = false, crouched = false, reloaded = false;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        pilot.Steer(w.world());
        w.Step();
        hidden = hidden || (w.movement().crouched &&
                            cover.Hidden(w.player().transform().Position(), hit.attackerPosition,
                                         w.player().transform()));
        crouched = crouched || w.movement().crouched;
        reloaded = reloaded || w.gun().Reloading();
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(crouched);
    EXPECT_TRUE(reloaded);
    EXPECT_FALSE(w.movement().crouched) << "it came out again";
}

}  // namespace
}  // namespace app
