#include "player/ShotEffects.h"

#include <gtest/gtest.h>

#include "platform/core/CoreTestSupport.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/shooter/PlayerMover.h"
#include "player/PlayerBuilder.h"
#include "player/PlayerHud.h"
#include "support/TestWorld.h"

// The tracer along each of the player's shots and the dust puffs where they land.
namespace player {
namespace {

using platform::ShotResult;
using platform::Vector3;
using platform::coretest::kFrame;

class ShotEffectsTest : public testing::Test {
protected:
    void SetUp() override {
        platform::GameObject* floor = world.CreateObject("Floor");
        floor->AddComponent<platform::BoxCollider>([](platform::BoxCollider& box) {
            box.center = {0, -0.5f, 0};
            box.size = {400, 1, 400};
        });
        parts = BuildPlayer(100);
        platform::PlayerMover::Place(*parts.root, {0, 0, 0}, 0);
        parts.root->SetActive(true);
        Frames(2);
        effects = parts.hud->GetComponent<ShotEffects>();
        ASSERT_NE(effects, nullptr);
        rifle = parts.hud->inventory.Get()->WeaponInHand();
        ASSERT_NE(rifle, nullptr);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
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

    testsupport::TestWorld test;
    platform::World& world = test.world();
    PlayerParts parts;
    ShotEffects* effects = nullptr;
    platform::Weapon* rifle = nullptr;
};

TEST_F(ShotEffectsTest, AShotDrawsATracerToWhereItLandedAndRaisesAPuffThatFades) {
    EXPECT_FALSE(effects->Tracer()->ActiveSelf());
    rifle->Fired.Raise(Shot(true));
    platform::GameObject* tracer = effects->Tracer();
    ASSERT_TRUE(tracer->ActiveSelf());
    // From a little ahead of the eye to the hit, 20 m out.
    const float length = 20 - effects->tracerStart;
    EXPECT_NEAR(length, tracer->transform().LocalScale().z, 1e-4);
    EXPECT_NEAR(effects->tracerStart + length / 2, tracer->transform().Position().z, 1e-4);
    EXPECT_EQ(platform::BlendMode::Additive, tracer->GetComponent<platform::MeshRenderer>()->blend);
    ASSERT_EQ(1, LivePuffs());
    platform::GameObject* puff = effects->Puffs().front().Get();
    EXPECT_LT(puff->transform().Position().z, 20) << "on the shooter's side of the surface";

    Frames(4);  // past the tracer's moment
    EXPECT_FALSE(tracer->ActiveSelf());
    const float alpha = puff->GetComponent<platform::MeshRenderer>()->color.a;
    const float size = puff->transform().LocalScale().x;
    Frames(10);
    EXPECT_LT(puff->GetComponent<platform::MeshRenderer>()->color.a, alpha) << "it thins out";
    EXPECT_GT(puff->transform().LocalScale().x, size) << "and swells";
    Frames(static_cast<int>(effects->puffSeconds / kFrame) + 1);
    EXPECT_EQ(0, LivePuffs());
}

TEST_F(ShotEffectsTest, AMissReachesTheGunsRangeAndPuffsAreReusedOldestFirst) {
    rifle->Fired.Raise(Shot(false));
    EXPECT_NEAR(rifle->range - effects->tracerStart, effects->Tracer()->transform().LocalScale().z,
                1e-3);
    EXPECT_EQ(0, LivePuffs()) << "nothing was hit";
    const std::size_t capacity = effects->Puffs().size();
    ASSERT_GT(capacity, 1u);
    for (std::size_t i = 0; i < capacity + 1; ++i) rifle->Fired.Raise(Shot(true));
    EXPECT_EQ(static_cast<int>(capacity), LivePuffs()) << "no new objects, the pool wraps";
}

}  // namespace
}  // namespace player
