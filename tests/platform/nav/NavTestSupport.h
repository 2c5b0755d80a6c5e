#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "support/TestWorld.h"

namespace platform::navtest {

// A floor of the given half size with its top at y = 0.
inline void AddFloor(NavMeshGeometry& geometry, float halfSize, Vector3 center = {}) {
    geometry.AddBox(center + Vector3(0, -0.5f, 0), {halfSize, 0.5f, halfSize});
}

// A 20 x 20 m floor with a wall 12 m long, 0.5 m thick and 2 m high across its middle
// (x in [-6, 6], z in [-0.25, 0.25]): the way from z < 0 to z > 0 goes round either end.
inline NavMeshGeometry FloorWithWall() {
    NavMeshGeometry geometry;
    AddFloor(geometry, 10);
    geometry.AddBox({0, 1, 0}, {6, 1, 0.25f});
    return geometry;
}

inline bool LoggedContaining(const std::string& text) {
    return testsupport::TestWorld::LogMentions(text);
}

// A world of its own (with its own quiet log) and a mesh installed in it.
class NavWorldTest : public testing::Test {
protected:
    std::shared_ptr<NavMesh> Install(const NavMeshGeometry& geometry) {
        auto mesh = NavMesh::Build(geometry);
        EXPECT_NE(mesh, nullptr);
        Navigation::SetMesh(mesh);
        return mesh;
    }
    void Frames(int count) { test.Step(count); }

    testsupport::TestWorld test;
    World& world = test.world();
};

}  // namespace platform::navtest
