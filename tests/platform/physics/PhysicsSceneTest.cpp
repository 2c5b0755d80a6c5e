#include "platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "platform/physics/PhysicsTestSupport.h"

namespace platform {
namespace {

using physicstest::PhysicsWorld;

// A seeded scene of every kind of collider: boxes (on the world axes or turned any way),
// spheres and capsules (upright or tilted), on layers 0-5, some of them triggers, some moving
// (moved about after the trees are first built), some disabled or on inactive objects.
class RandomScene {
public:
    RandomScene(PhysicsWorld& w, unsigned seed, int count) : w_(w), rng_(seed) {
        for (int i = 0; i < count; ++i) Add();
        Snapshot();
    }

    // Moves every moving collider somewhere else, and changes a few statics (told).
    void Shuffle() {
        // Moving colliders are only given new transforms, and the queries must notice by
        // themselves. The others are static and need PlacementChanged after a move.
        for (Collider* c : all_) {
            if (c->moving) {
                c->transform().SetPosition(Point());
                if (Uniform(0, 1) < 0.3f) c->transform().SetEulerAngles(Angles());
            } else if (Uniform(0, 1) < 0.02f) {
                c->transform().SetPosition(Point());
                c->PlacementChanged();
            }
        }
        // Without new shapes the scan would go on answering for the old places and disagree with
        // correct queries.
        Snapshot();
    }

    Vector3 Point() { return {Uniform(-60, 60), Uniform(-2, 12), Uniform(-60, 60)}; }
    Vector3 Direction() {
        Vector3 d;
        // Draws again while the vector is shorter than 0.1, since a near-zero one has no
        // dependable direction to normalise. The result is not of unit length; Scan normalises it
        // for itself.
        do d = {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
        while (d.SqrMagnitude() < 0.01f);
        // A share of rays along a world axis exercises the parallel slab cases.
        if (Uniform(0, 1) < 0.15f) d = {d.x > 0 ? 1.0f : -1.0f, 0, 0};
        return d;
    }
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    // Half the masks are the default, a fifth take all layers, and the rest are random over bits 0
    // to 5, the layers Add uses. A random mask can be 0, and then nothing may be found.
    std::uint32_t Mask() {
        float u = Uniform(0, 1);
        if (u < 0.5f) return Layers::kDefaultRaycast;
        if (u < 0.7f) return Layers::kAll;
        return static_cast<std::uint32_t>(rng_()) & 0x3Fu;
    }

    // What a scan of every collider finds: collider to distance.
    std::map<Collider*, float> Scan(Vector3 origin, Vector3 direction, float reach, float radius,
                                    std::uint32_t mask, bool triggers) const {
        std::map<Collider*, float> found;
        Vector3 dir = direction.Normalized();
        for (std::size_t i = 0; i < all_.size(); ++i) {
            Collider* c = all_[i];
            if (!c->IsActiveAndEnabled() || !(Layers::Bit(c->gameObject().Layer()) & mask))
                continue;
            if (c->isTrigger && !triggers) continue;
            ShapeHit h;
            // A radius of 0 means a ray, a positive one a sphere cast. Both test the copied shape
            // at the same index as the collider.
            bool met = radius > 0
                           ? shape_query::SphereCast(shapes_[i], origin, radius, dir, reach, h)
                           : shape_query::Ray(shapes_[i], origin, dir, reach, h);
            if (met) found[c] = h.distance;
        }
        return found;
    }

private:
    // Keeps shapes_ in the order of all_, because Scan pairs the two by index.
    void Snapshot() {
        shapes_.clear();
        for (Collider* c : all_) shapes_.push_back(c->WorldShape());
    }
    Vector3 Angles() { return {Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)}; }

    // Makes one collider: a box half the time, otherwise a sphere or a capsule with equal chance.
    // Every choice draws from the one generator, so an added or removed draw changes all that
    // follows for the same seed.
    void Add() {
        float kind = Uniform(0, 1);
        GameObject* o = w_.world.CreateObject("Thing");
        o->transform().SetPosition(Point());
        // The cast drops the fraction, so a draw of 5.9 gives layer 5.
        o->SetLayer(static_cast<int>(Uniform(0, 6)));
        Collider* c;
        if (kind < 0.5f) {
            if (Uniform(0, 1) < 0.5f) o->transform().SetEulerAngles(Angles());
            Vector3 size(Uniform(0.1f, 8), Uniform(0.1f, 8), Uniform(0.1f, 8));
            c = o->AddComponent<BoxCollider>([&](BoxCollider& b) { b.size = size; });
        } else if (kind < 0.75f) {
            float r = Uniform(0.1f, 3);
            c = o->AddComponent<SphereCollider>([&](SphereCollider& s) { s.radius = r; });
        } else {
            if (Uniform(0, 1) < 0.5f) o->transform().SetEulerAngles(Angles());
            // Radius and height are drawn separately, so some capsules are shorter than they are
            // wide, such as radius 1 with height 0.5.
            float r = Uniform(0.1f, 1.5f), h = Uniform(0.1f, 6);
            c = o->AddComponent<CapsuleCollider>([&](CapsuleCollider& k) {
                k.radius = r;
                k.height = h;
            });
        }
        c->isTrigger = Uniform(0, 1) < 0.1f;
        c->moving = Uniform(0, 1) < 0.2f;
        // The flags are set after the component was added, so the scene has to be told to look at
        // it again.
        c->PlacementChanged();
        // One draw decides both cases: about 3% are disabled, another 3% sit on an inactive
        // object, and none are both.
        float off = Uniform(0, 1);
        if (off < 0.03f) c->SetEnabled(false);
        if (off > 0.97f) o->SetActive(false);
        all_.push_back(c);
    }

    PhysicsWorld& w_;
    std::mt19937 rng_;
    // Plain pointers that own nothing. They stay valid because the scene never destroys the
    // objects it made.
    std::vector<Collider*> all_;
    std::vector<Shape> shapes_;  // where each collider is now, for the scan
};

// Fails on a collider reported twice, one missing or one at another distance. An ASSERT here
// leaves only this function, so the caller has to look for failures itself.
void ExpectSame(const std::map<Collider*, float>& expected, const std::vector<RaycastHit>& hits,
                const char* what) {
    std::map<Collider*, float> got;
    for (const RaycastHit& h : hits) {
        EXPECT_EQ(0u, got.count(h.collider.Get())) << what << ": a collider reported twice";
        got[h.collider.Get()] = h.distance;
    }
    for (const auto& [collider, distance] : expected) {
        auto it = got.find(collider);
        ASSERT_NE(it, got.end()) << what << ": a collider the scan finds is missing";
        EXPECT_FLOAT_EQ(distance, it->second) << what;
    }
    // Every expected collider has been found by now, so equal sizes mean that there are no extra
    // ones.
    ASSERT_EQ(expected.size(), got.size()) << what;
}

// Compares distances first and not colliders, because two colliders may be equally near and either
// is a right answer.
void ExpectNearest(const std::map<Collider*, float>& expected, bool met, const RaycastHit& hit,
                   const char* what) {
    ASSERT_EQ(!expected.empty(), met) << what;
    if (!met) return;
    float nearest = 1e30f;
    for (const auto& entry : expected) nearest = std::min(nearest, entry.second);
    EXPECT_FLOAT_EQ(nearest, hit.distance) << what;
    auto it = expected.find(hit.collider.Get());
    ASSERT_NE(it, expected.end()) << what;
    // The reported collider must itself lie at the nearest distance, so a right distance with the
    // wrong collider still fails.
    EXPECT_FLOAT_EQ(nearest, it->second) << what;
}

TEST(PhysicsSceneTest, TheTreesFindWhatAScanOfEveryColliderFinds) {
    for (unsigned seed : {1u, 2u, 3u}) {
        PhysicsWorld w;
        RandomScene scene(w, seed, seed == 3 ? 1500 : 300);
        std::vector<RaycastHit> hits;
        // The first round queries the scene as built, the second after a shuffle.
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 1000; ++i) {
                Vector3 origin = scene.Point(), dir = scene.Direction();
                float reach =
                    scene.Uniform(0, 1) < 0.2f ? Physics::kInfinity : scene.Uniform(0.5f, 80);
                std::uint32_t mask = scene.Mask();
                bool triggers = scene.Uniform(0, 1) < 0.3f;
                QueryTriggers t = triggers ? QueryTriggers::Collide : QueryTriggers::Ignore;

                auto rays = scene.Scan(origin, dir, reach, 0, mask, triggers);
                // The same vector takes the results of rays and sweeps, so each query must replace
                // what it held, or ExpectSame would count the old hits as extra.
                Physics::RaycastAll(origin, dir, hits, reach, mask, t);
                ExpectSame(rays, hits, "all-hits ray");
                RaycastHit first;
                // The query fills first while the arguments are being evaluated. ExpectNearest
                // takes it by reference and so reads the filled hit.
                ExpectNearest(rays, Physics::Raycast(origin, dir, first, reach, mask, t), first,
                              "first-hit ray");

                float radius = scene.Uniform(0.05f, 1.5f);
                auto sweeps = scene.Scan(origin, dir, reach, radius, mask, triggers);
                Physics::SphereCastAll(origin, radius, dir, hits, reach, mask, t);
                ExpectSame(sweeps, hits, "all-hits sphere cast");
                ExpectNearest(sweeps,
                              Physics::SphereCast(origin, radius, dir, first, reach, mask, t),
                              first, "sphere cast");
                // Stops at the first query that disagrees, since thousands more would bury the
                // useful message.
                if (::testing::Test::HasFailure()) return;
            }
            scene.Shuffle();  // moving colliders elsewhere, a few statics re-placed
        }
    }
}

TEST(PhysicsSceneTest, MovingCollidersFollowTheirParentsAndLayers) {
    PhysicsWorld w;
    GameObject* body = w.world.CreateObject("Body");
    GameObject* head = w.world.CreateObject("Head", body);
    head->transform().SetLocalPosition({0, 1.6f, 0});
    SphereCollider* hitbox = head->AddComponent<SphereCollider>([](SphereCollider& s) {
        s.radius = 0.2f;
        s.moving = true;
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 1.6f, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hitbox, hit.collider.Get());

    // The parent moves; the child's collider goes with it.
    body->transform().SetPosition({0, 0, 30});
    EXPECT_FALSE(Physics::Raycast({-5, 1.6f, 0}, {1, 0, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({-5, 1.6f, 30}, {1, 0, 0}, hit));
    // The ray starts 5 m from the sphere's centre and the radius is 0.2, which leaves 4.8.
    EXPECT_NEAR(4.8f, hit.distance, 1e-4f);

    // Far away, then back: the dynamic tree re-inserts it each time.
    for (int i = 0; i < 50; ++i) body->transform().SetPosition({i * 10.0f, 0, 0});
    // The loop ended with the body at x = 490, with no query in between.
    body->transform().SetPosition({0, 0, 30});
    ASSERT_TRUE(Physics::Raycast({-5, 1.6f, 30}, {1, 0, 0}, hit));

    // Put under a new parent, it follows that parent's moves too.
    GameObject* vehicle = w.world.CreateObject("Vehicle");
    body->transform().SetParent(&vehicle->transform());
    vehicle->transform().SetPosition({0, 0, 50});
    EXPECT_FALSE(Physics::Raycast({-5, 1.6f, 30}, {1, 0, 0}, hit));
    // The body keeps its place 30 m along z from the vehicle, so moving the vehicle to 50 puts the
    // head at z = 80.
    ASSERT_TRUE(Physics::Raycast({-5, 1.6f, 80}, {1, 0, 0}, hit));
    EXPECT_EQ(hitbox, hit.collider.Get());
    vehicle->transform().SetLocalScale({3, 3, 3});  // the sphere: 0.6 m at (0, 4.8, 50 + 3 * 30)
    ASSERT_TRUE(Physics::Raycast({-5, 4.8f, 140}, {1, 0, 0}, hit));
    // The radius has grown from 0.2 to 0.6, so the distance is 5 - 0.6.
    EXPECT_NEAR(4.4f, hit.distance, 1e-3f);
    body->transform().SetParent(nullptr);  // keeping its world scale of 3
    body->transform().SetLocalScale({1, 1, 1});
    body->transform().SetPosition({0, 0, 30});

    // Only the layer changes here, without a call to PlacementChanged. The next two rays differ
    // just in their masks: all layers but 9, then 9 alone.
    head->SetLayer(9);
    EXPECT_FALSE(Physics::Raycast({-5, 1.6f, 30}, {1, 0, 0}, hit, 100, ~Layers::Bit(9)));
    EXPECT_TRUE(Physics::Raycast({-5, 1.6f, 30}, {1, 0, 0}, hit, 100, Layers::Bit(9)));
}

TEST(PhysicsSceneTest, ManyCollidersComingAndGoingKeepTheTreesRight) {
    PhysicsWorld w;
    std::vector<SphereCollider*> balls;
    for (int i = 0; i < 300; ++i) {
        SphereCollider* s = w.Sphere({static_cast<float>(i), 0, 0}, 0.25f);
        // Every other ball is moving, so both sorts of collider are added, found and removed in
        // the same scene.
        s->moving = i % 2 == 0;
        s->PlacementChanged();
        balls.push_back(s);
    }
    std::vector<RaycastHit> hits;
    EXPECT_EQ(300, Physics::RaycastAll({-1, 0, 0}, {1, 0, 0}, hits));
    // Removes balls 0, 3, 6 and so on up to 297, 100 in all and half of them moving, which leaves
    // 200.
    for (int i = 0; i < 300; i += 3)
        w.world.Destroy(&balls[static_cast<std::size_t>(i)]->gameObject());
    w.Frames(1);
    EXPECT_EQ(200, Physics::RaycastAllSorted({-1, 0, 0}, {1, 0, 0}, hits));
    // The balls stand at least 1 m apart, so no two distances can be equal and the order must be
    // strict.
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
}

// Bodies carrying one to three moving spheres (two on the body itself, one on a part of it),
// while spheres are switched off and on, added and destroyed with their bodies, and bodies
// moved and parts turned, several times within one frame: a ray finds each enabled sphere
// where its transforms put it at that moment, and never one that is off.
TEST(PhysicsSceneTest, CollidersSharingAnObjectFollowItAsOthersComeAndGo) {
    PhysicsWorld w;
    std::mt19937 rng(11);
    auto uniform = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(rng);
    };
    struct Body {
        GameObject* root;
        GameObject* part;
        std::vector<SphereCollider*> balls;
    };
    auto addBall = [](GameObject& on, float x) {
        return on.AddComponent<SphereCollider>([x](SphereCollider& s) {
            s.radius = 0.2f;
            s.center = {x, 0, 0};
            s.moving = true;
        });
    };
    std::vector<Body> bodies;
    for (int i = 0; i < 40; ++i) {
        Body b;
        b.root = w.world.CreateObject("Body");
        b.part = w.world.CreateObject("Part", b.root);
        b.part->transform().SetLocalPosition({0, 2, 0});
        for (int k = 0; k <= i % 3; ++k)
            b.balls.push_back(addBall(k == 1 ? *b.part : *b.root, 0.6f * k));
        bodies.push_back(b);
    }
    std::vector<RaycastHit> hits;
    auto check = [&](int round) {
        for (const Body& b : bodies) {
            for (SphereCollider* ball : b.balls) {
                const Vector3 at = ball->WorldShape().center;
                Physics::RaycastAll(at + Vector3(0, 5, 0), {0, -1, 0}, hits, 10);
                auto it = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) {
                    return h.collider.Get() == ball;
                });
                if (!ball->IsActiveAndEnabled()) {
                    EXPECT_EQ(it, hits.end()) << "round " << round << ": a sphere that is off";
                    continue;
                }
                ASSERT_NE(it, hits.end()) << "round " << round << ": a sphere is not where it went";
                EXPECT_NEAR(4.8f, it->distance, 1e-3f) << "round " << round;
            }
        }
    };
    check(-1);
    for (int round = 0; round < 30; ++round) {
        for (Body& b : bodies) {
            for (SphereCollider* ball : b.balls)
                if (uniform(0, 1) < 0.15f) ball->SetEnabled(!ball->Enabled());
            if (uniform(0, 1) < 0.05f)
                b.balls.push_back(
                    addBall(uniform(0, 1) < 0.5f ? *b.root : *b.part, uniform(-1, 1)));
            b.root->transform().SetPositionAndRotation({uniform(-40, 40), 0, uniform(-40, 40)},
                                                       Quaternion::Euler({0, uniform(0, 360), 0}));
            if (uniform(0, 1) < 0.5f)
                b.part->transform().SetLocalEulerAngles({uniform(-30, 30), 0, uniform(-30, 30)});
        }
        check(round);
        if (::testing::Test::HasFailure()) return;
        // Parts only, with nothing else moved since the queries above.
        for (Body& b : bodies) b.part->transform().SetLocalEulerAngles({0, uniform(0, 360), 0});
        check(round);
        if (round % 5 == 4) {
            // A few bodies go (at the frame's end), taking slots from the middle of the list.
            for (int k = 0; k < 3 && bodies.size() > 10; ++k) {
                auto gone = bodies.begin() + static_cast<std::ptrdiff_t>(rng() % bodies.size());
                w.world.Destroy(gone->root);
                bodies.erase(gone);
            }
            w.Frames(1);
        }
    }
}

TEST(PhysicsSceneTest, FramesOfWalkingBodiesAndLongSortedRaysAllocateNothingOnceWarm) {
    PhysicsWorld w;
    w.Floor();
    std::vector<CharacterController*> bodies;
    // They stand 1 m apart from x = -30 to 29, near enough for one ray to meet them all and far
    // enough not to touch.
    for (int i = 0; i < 60; ++i) bodies.push_back(w.Character({i - 30.0f, 0, 0}));
    std::vector<RaycastHit> hits;
    hits.reserve(64);  // room for every body the ray can meet
    // A frame: the first `walking` bodies walk a little and turn, and a ray along the row
    // meets the first `seen` of them.
    auto frame = [&](int f, int walking, int seen) {
        for (int i = 0; i < walking; ++i) {
            // The direction turns round every 20 frames, so bodies stay close to the row and the
            // ray at z = 0 keeps meeting them.
            bodies[static_cast<std::size_t>(i)]->SimpleMove({0, 0, f % 40 < 20 ? 1.0f : -1.0f});
            bodies[static_cast<std::size_t>(i)]->transform().SetEulerAngles(
                {0, static_cast<float>(f), 0});
        }
        // With a radius of 0.4, body i begins i + 0.6 m from the ray's start. For seen = 10 the
        // reach is 10.5, which takes in body 9 at 9.6 and stops short of body 10 at 10.6.
        const int met = Physics::RaycastAllSorted({-31, 1, 0}, {1, 0, 0}, hits, seen + 0.5f);
        w.Frames(1);
        return met;
    };
    // The warm-up uses just ten bodies, so the measured frames ask for more than any before them.
    // Buffers sized only by earlier use would have to grow and be counted.
    for (int f = 0; f < 30; ++f) frame(f, 10, 10);
    if (!testsupport::AllocationCounter::Available()) GTEST_SKIP() << "no allocation hooks";
    // Now all of them walk, and the ray meets more than a sort handles in place.
    int met = 0;
    const int allocations = testsupport::AllocationCounter::During([&] {
        for (int f = 30; f < 90; ++f) met = frame(f, 60, 60);
    });
    EXPECT_EQ(0, allocations);
    // Makes sure the ray did meet all the bodies, as a query that finds nothing could also pass
    // the allocation check.
    EXPECT_EQ(60, met);
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

}  // namespace
}  // namespace platform
