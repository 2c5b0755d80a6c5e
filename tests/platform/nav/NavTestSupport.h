#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"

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
    for (const std::string& line : Log::History())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// A world of its own with a quiet log that tests can read.
class NavWorldTest : public testing::Test {
protected:
    NavWorldTest() {
        Log::SetEcho(false);
        Log::ClearHistory();
    }
    ~NavWorldTest() override { Log::SetEcho(true); }

    std::shared_ptr<NavMesh> Install(const NavMeshGeometry& geometry) {
        auto mesh = NavMesh::Build(geometry);
        EXPECT_NE(mesh, nullptr);
        Navigation::SetMesh(mesh);
        return mesh;
    }
    void Frames(int count, double dt = 1.0 / 60) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }

    World world;
};

}  // namespace platform::navtest
