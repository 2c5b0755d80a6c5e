/*
 * Shared scaffolding for the physics tests: a world whose helpers each create an object, place it
 * and attach one configured collider or character. Tests set up a scene through these helpers,
 * query it through Physics, and step the world when something must take effect at the end of a
 * frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace platform::physicstest {

// Seconds per step at 60 steps a second.
constexpr double kFrame = 1.0 / 60;

// Compares each axis on its own, so one failure does not hide the others. Failures are reported at
// these lines, not at the caller's.
inline void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// A world to place colliders in, with shorthands that put each on its own object.
class PhysicsWorld {
public:
    World world;

    // Sets the whole placement before a collider is added, so the shorthands below need no
    // PlacementChanged call. Angles are in degrees.
    GameObject* Object(const std::string& name, Vector3 position, Vector3 euler = {},
                       Vector3 scale = Vector3::One(), int layer = 0) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        o->transform().SetLocalScale(scale);
        o->SetLayer(layer);
        return o;
    }
    BoxCollider* Box(Vector3 position, Vector3 size, Vector3 euler = {}, int layer = 0) {
        return Object("Box", position, euler, Vector3::One(), layer)
            ->AddComponent<BoxCollider>([size](BoxCollider& b) { b.size = size; });
    }
    SphereCollider* Sphere(Vector3 position, float radius, int layer = 0) {
        return Object("Sphere", position, {}, Vector3::One(), layer)
            ->AddComponent<SphereCollider>([radius](SphereCollider& s) { s.radius = radius; });
    }
    CapsuleCollider* Capsule(Vector3 position, float radius, float height, Vector3 euler = {},
                             int layer = 0) {
        // The height is the total including both round ends, so radius 0.5 and height 3 leave a
        // core 2 m long.
        return Object("Capsule", position, euler, Vector3::One(), layer)
            ->AddComponent<CapsuleCollider>([radius, height](CapsuleCollider& c) {
                c.radius = radius;
                c.height = height;
            });
    }
    // A character standing with its feet at position: radius 0.4, height 1.8.
    CharacterController* Character(Vector3 position, int layer = 0) {
        // The centre is raised by half the height, 0.9, so the capsule spans 0 to 1.8 above the
        // object's position.
        return Object("Character", position, {}, Vector3::One(), layer)
            ->AddComponent<CharacterController>([](CharacterController& c) {
                c.radius = 0.4f;
                c.height = 1.8f;
                c.center = {0, 0.9f, 0};
            });
    }
    // A floor slab with its top at y = top.
    BoxCollider* Floor(float top = 0, float size = 100) {
        // The slab is 1 m thick, so its centre sits half a metre under the top: top = 0 spans y =
        // -1 to 0.
        return Box({0, top - 0.5f, 0}, {size, 1, size});
    }
    // Needed by tests that wait for work done at the end of a frame, such as removing destroyed
    // objects.
    void Frames(int count, double dt = kFrame) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }
};

}  // namespace platform::physicstest
