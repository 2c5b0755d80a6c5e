#pragma once

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/shooter/PlayerMover.h"
#include "player/PlayerBuilder.h"
#include "support/TestWorld.h"

namespace playertest {

// A test's own world with a wide floor and the mission's player standing at its middle, facing
// +z, two frames after it was placed (every part awake and started).
class PlayerOnFloor : public testing::Test {
protected:
    void SetUp() override {
        platform::GameObject* floor = world.CreateObject("Floor");
        floor->AddComponent<platform::BoxCollider>([](platform::BoxCollider& box) {
            box.center = {0, -0.5f, 0};
            box.size = {400, 1, 400};
        });
        parts = player::BuildPlayer(100);
        platform::PlayerMover::Place(*parts.root, {0, 0, 0}, 0);
        parts.root->SetActive(true);
        Frames(2);
    }
    void Frames(int count) { test.Step(count); }

    testsupport::TestWorld test;  // input, log and preferences of its own
    platform::World& world = test.world();
    player::PlayerParts parts;
};

}  // namespace playertest
