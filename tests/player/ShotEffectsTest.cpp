#include "player/ShotEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

#include "platform/core/CoreTestSupport.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerHud.h"
#include "player/PlayerTestWorld.h"

// The tracer along each of the player's shots and the dust puffs where they land.
namespace player {
namespace {

using platform::ShotResult;
using platform::Vector3;
using platform::coretest::kFrame;

class ShotEffectsTest : public playertest::PlayerOnFloor {
protected:
    void SetUp() override {
        PlayerOnFloor::SetUp();
        effects = parts.hud->GetComponent<ShotEffects>();
        ASSERT_NE(effects, nullptr);
        rifle = parts.hud->inventory.Get()->WeaponInHand();
        ASSERT_NE(rifle, nullptr);
    }
    static ShotResult Shot(bool hit) {
        ShotResult shot;
        shot.hitSomething = hit;
        shot.origin = {0, 1.6f, 0};
        shot.direction = {0, 0, 1};
        shot.distance = hit ? 20 : 0;
        shot.point = {0, 1.6f, 20};
        shot.normal = {0, 0, -1};
        return shot;
    }
    int LivePuffs() const {
        int live = 0;
        for (const auto& puff : effects->Puffs())
            if (puff.Get() && puff.Get()->ActiveSelf()) ++live;
        return live;
    }

    ShotEffects* effects = nullptr;
    platform::Weapon* rifle = nullptr;
};

// The two ends of the tracer's streak, nearest the eye first.
std::pair<Vector3, Vector3> Ends(const platform::GameObject& tracer) {
    const platform::Transform& t = tracer.transform();
    const Vector3 half = t.Rotation() * Vector3::Forward() * (t.LocalScale().z * 0.5f);
    return {t.Position() - half, t.Position() + half};
}

TEST_F(ShotEffectsTest, AShotDrawsATracerToWhereItLandedAndRaisesAPuffThatFades) {
    EXPECT_FALSE(effects->Tracer()->ActiveSelf());
    rifle->Fired.Raise(Shot(true));
    platform::GameObject* tracer = effects->Tracer();
    ASSERT_TRUE(tracer->ActiveSelf());
    // From out of the gun to the hit, 20 m out.
    const auto [from, to] = Ends(*tracer);
    EXPECT_NEAR(0, (to - Vector3(0, 1.6f, 20)).Magnitude(), 1e-3);
    EXPECT_GT(from.z, 0.5f);
    EXPECT_LT(from.z, effects->muzzleGap + 1.5f);
    EXPECT_GT(from.x, 0.05f) << "from the gun, held on the right";
    // Not light-adding, whose faces fade as they turn from the eye: seen from the gun, a streak's
    // faces all do.
    EXPECT_EQ(platform::BlendMode::Transparent,
              tracer->GetComponent<platform::MeshRenderer>()->blend);
    ASSERT_EQ(1, LivePuffs());
    platform::GameObject* puff = effects->Puffs().front().Get();
    EXPECT_LT(puff->transform().Position().z, 20) << "on the shooter's side of the surface";

    Frames(static_cast<int>(effects->tracerSeconds / kFrame) + 1);  // past the tracer's moment
    EXPECT_FALSE(tracer->ActiveSelf());
    const float alpha = puff->GetComponent<platform::MeshRenderer>()->color.a;
    const float size = puff->transform().LocalScale().x;
    Frames(10);
    EXPECT_LT(puff->GetComponent<platform::MeshRenderer>()->color.a, alpha) << "it thins out";
    EXPECT_GT(puff->transform().LocalScale().x, size) << "and swells";
    Frames(static_cast<int>(effects->puffSeconds / kFrame) + 1);
    EXPECT_EQ(0, LivePuffs());
}

TEST_F(ShotEffectsTest, InTheFirstPersonTheTracerLeavesFromTheDrawnMuzzle) {
    platform::Camera* camera = parts.camera->GetComponent<platform::Camera>();
    ASSERT_NE(camera, nullptr);
    const platform::Transform& eye = parts.camera->transform();
    const float aspect = 16.0f / 9;
    // Where a point of the eye's space shows across and up the frame under a field of view.
    auto onScreen = [aspect](Vector3 local, float fieldOfView) {
        const float h = std::tan(fieldOfView * platform::Mathf::kDeg2Rad * 0.5f);
        return platform::Vector2(local.x / (local.z * h * aspect), local.y / (local.z * h));
    };
    for (float fieldOfView : {camera->viewModelFieldOfView, 30.0f}) {  // as held, and aimed
        camera->fieldOfView = fieldOfView;
        const std::optional<Vector3> drawn = effects->DrawnMuzzle(0);
        ASSERT_TRUE(drawn.has_value());
        const Vector3 real =
            eye.InverseTransformPoint(effects->muzzles[0].Get()->transform().Position());
        const Vector3 shown = eye.InverseTransformPoint(*drawn);
        const platform::Vector2 want = onScreen(real, camera->viewModelFieldOfView);
        const platform::Vector2 got = onScreen(shown, fieldOfView);
        EXPECT_NEAR(want.x, got.x, 1e-4) << fieldOfView;
        EXPECT_NEAR(want.y, got.y, 1e-4) << fieldOfView;
        EXPECT_GT(want.x, 0.05f) << "the gun is held to the right";
        EXPECT_LT(want.y, -0.05f) << "and low";

        ShotResult shot = Shot(true);
        shot.origin = eye.Position();
        shot.direction = eye.Rotation() * Vector3::Forward();
        shot.point = shot.origin + shot.direction * shot.distance;
        rifle->Fired.Raise(shot);
        const auto [from, to] = Ends(*effects->Tracer());
        EXPECT_NEAR(0, (to - shot.point).Magnitude(), 1e-3) << "it ends where the shot landed";
        // It starts on the line from the drawn muzzle to the hit, a little way out.
        const Vector3 out = from - *drawn;
        EXPECT_NEAR(effects->muzzleGap, out.Magnitude(), 1e-3);
        EXPECT_NEAR(1, Vector3::Dot(out.Normalized(), (shot.point - *drawn).Normalized()), 1e-5);
    }
    // Seen from behind, no gun is drawn: it starts ahead of the eye, on the shot's line.
    parts.camera->thirdPersonActive = true;
    EXPECT_FALSE(effects->DrawnMuzzle(0).has_value());
    rifle->Fired.Raise(Shot(true));
    EXPECT_NEAR(effects->tracerStart, Ends(*effects->Tracer()).first.z, 1e-3);
    EXPECT_NEAR(0, Ends(*effects->Tracer()).first.x, 1e-3);
}

TEST_F(ShotEffectsTest, AMissReachesTheGunsRangeAndPuffsAreReusedOldestFirst) {
    rifle->Fired.Raise(Shot(false));
    EXPECT_NEAR(rifle->range, Ends(*effects->Tracer()).second.z, 1e-2);
    EXPECT_EQ(0, LivePuffs()) << "nothing was hit";
    const std::size_t capacity = effects->Puffs().size();
    ASSERT_GT(capacity, 1u);
    for (std::size_t i = 0; i < capacity + 1; ++i) rifle->Fired.Raise(Shot(true));
    EXPECT_EQ(static_cast<int>(capacity), LivePuffs()) << "no new objects, the pool wraps";
    // A body hit raises red mist where dust was, in the oldest puff's place.
    auto colour = [](const platform::GameObject* puff) {
        return puff->GetComponent<platform::MeshRenderer>()->color;
    };
    ShotResult body = Shot(true);
    body.hitCharacter = true;
    rifle->Fired.Raise(body);
    const platform::Color mist = colour(effects->Puffs()[1].Get());
    const platform::Color dust = colour(effects->Puffs()[2].Get());
    EXPECT_GT(mist.r, 2 * mist.g);
    EXPECT_NEAR(dust.r, dust.g, 0.1f);
}

}  // namespace
}  // namespace player
