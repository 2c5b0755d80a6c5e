// Collision queries on the crowd scene's 200 x 200 m street grid of 1,000 and 10,000 boxes (and
// a mix of boxes and capsules strewn anywhere): 30 m all-hits and first-hit rays from eye
// height along the streets, 30 m sphere casts, building the static tree, and moving 256
// character capsules a frame's worth through the scene. Each reports the heap allocations of a
// warm pass of queries or frames (there should be none).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "content/StreetGrid.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

using namespace platform;
using content::StreetGrid;

constexpr float kRayLength = 30;
constexpr int kRays = 4096;

// A world holding one scene: the crowd scene's ground and boxes, or (mixed) a ground with
// boxes and upright capsules at random places and turns.
struct Scene {
    std::unique_ptr<World> world;
    std::vector<Vector3> origins;
    std::vector<Vector3> directions;

    Scene(int colliders, bool mixed) : world(std::make_unique<World>()) {
        Log::SetEcho(false);
        StreetGrid::Random rng(StreetGrid::kSeed + 7);
        if (!mixed) {
            for (const StreetGrid::Box& box : StreetGrid::Boxes(colliders)) {
                GameObject* o = world->CreateObject("Box");
                o->transform().SetPosition(box.center);
                o->AddComponent<BoxCollider>([&](BoxCollider& b) { b.size = box.halfExtents * 2; });
            }
        } else {
            GameObject* ground = world->CreateObject("Ground");
            ground->transform().SetPosition({0, -0.5f, 0});
            ground->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {200, 1, 200}; });
            for (int i = 0; i < colliders; ++i) {
                GameObject* o = world->CreateObject("Thing");
                o->transform().SetPosition({rng.Range(-100, 100), 0, rng.Range(-100, 100)});
                o->transform().SetEulerAngles({0, rng.Range(0, 360), 0});
                if (i % 4 == 3) {
                    float r = rng.Range(0.3f, 1), h = rng.Range(1, 4);
                    o->transform().Translate({0, h / 2, 0});
                    o->AddComponent<CapsuleCollider>([&](CapsuleCollider& c) {
                        c.radius = r;
                        c.height = h;
                    });
                } else {
                    Vector3 size(rng.Range(1, 8), rng.Range(1, 8), rng.Range(1, 8));
                    o->transform().Translate({0, size.y / 2, 0});
                    o->AddComponent<BoxCollider>([&](BoxCollider& b) { b.size = size; });
                }
            }
        }
        // Perception rays: from eye height on a street, in any horizontal direction.
        for (int i = 0; i < kRays; ++i) {
            float along = rng.Range(-98, 98);
            float street = -100.0f + 20.0f * static_cast<float>(rng.Below(11));
            float offset = rng.Range(-2.5f, 2.5f);
            Vector3 origin = rng.Unit() < 0.5f ? Vector3(street + offset, 1.6f, along)
                                               : Vector3(along, 1.6f, street + offset);
            float yaw = rng.Range(0, 2 * 3.14159265f);
            origins.push_back(origin);
            directions.push_back({std::sin(yaw), rng.Range(-0.1f, 0.1f), std::cos(yaw)});
        }
        Physics::SyncTransforms();  // builds the tree before timing
    }
};

// The scene a benchmark asks for. Queries act on the current world (the newest), so only one
// scene lives at a time: asking for another replaces it.
std::unique_ptr<Scene>& Cached() {
    static std::unique_ptr<Scene> scene;
    return scene;
}
Scene& SceneOf(int colliders, bool mixed) {
    static int sceneColliders = -1;
    static bool sceneMixed = false;
    std::unique_ptr<Scene>& scene = Cached();
    if (!scene || sceneColliders != colliders || sceneMixed != mixed) {
        scene.reset();
        scene = std::make_unique<Scene>(colliders, mixed);
        sceneColliders = colliders;
        sceneMixed = mixed;
    }
    return *scene;
}

// Runs query(i) for the scene's rays in turn and reports hits and allocations per query.
template <class Query>
void Run(benchmark::State& state, bool mixed, Query query) {
    Scene& scene = SceneOf(static_cast<int>(state.range(0)), mixed);
    for (int i = 0; i < kRays; ++i) query(scene, i);  // warm the buffers
    // One more pass over every ray, counted on its own (the timing loop's own bookkeeping
    // allocates now and then).
    std::uint64_t before = AllocationCount();
    for (int i = 0; i < kRays; ++i) query(scene, i);
    state.counters["allocs/warm pass"] = static_cast<double>(AllocationCount() - before);
    std::int64_t hits = 0, queries = 0;
    int i = 0;
    for (auto _ : state) {
        hits += query(scene, i);
        ++queries;
        i = (i + 1) % kRays;
    }
    state.counters["hits/query"] = static_cast<double>(hits) / static_cast<double>(queries);
}

std::vector<RaycastHit> gHits;

void AllHitsRay(benchmark::State& state) {
    Run(state, false, [](Scene& s, int i) {
        return Physics::RaycastAll(s.origins[i], s.directions[i], gHits, kRayLength);
    });
}
void AllHitsRayMixed(benchmark::State& state) {
    Run(state, true, [](Scene& s, int i) {
        return Physics::RaycastAll(s.origins[i], s.directions[i], gHits, kRayLength);
    });
}
void AllHitsRaySorted(benchmark::State& state) {
    Run(state, false, [](Scene& s, int i) {
        return Physics::RaycastAllSorted(s.origins[i], s.directions[i], gHits, kRayLength);
    });
}
void FirstHitRay(benchmark::State& state) {
    Run(state, false, [](Scene& s, int i) {
        RaycastHit hit;
        return Physics::Raycast(s.origins[i], s.directions[i], hit, kRayLength) ? 1 : 0;
    });
}
void SphereCast(benchmark::State& state) {
    Run(state, false, [](Scene& s, int i) {
        RaycastHit hit;
        return Physics::SphereCast(s.origins[i], 0.3f, s.directions[i], hit, kRayLength) ? 1 : 0;
    });
}
void SphereCastMixed(benchmark::State& state) {
    Run(state, true, [](Scene& s, int i) {
        RaycastHit hit;
        return Physics::SphereCast(s.origins[i], 0.3f, s.directions[i], hit, kRayLength) ? 1 : 0;
    });
}

void BuildStaticTree(benchmark::State& state) {
    Scene& scene = SceneOf(static_cast<int>(state.range(0)), false);
    std::vector<BoxCollider*> boxes;
    scene.world->FindComponents(boxes);
    for (auto _ : state) {
        boxes.front()->PlacementChanged();  // marks the static set changed
        Physics::SyncTransforms();
    }
    state.counters["colliders"] = static_cast<double>(boxes.size());
}

// 256 characters (radius 0.4, height 1.8) walking the streets at 6 m/s with gravity, into each
// other and the boxes: the cost of the 256 Moves of a 60 fps frame (the world's own step, which
// the characters do not need, is left out), and of one of them.
void CharacterMove(benchmark::State& state) {
    Cached().reset();  // its world would stay the current one
    World world;
    Log::SetEcho(false);
    for (const StreetGrid::Box& box : StreetGrid::Boxes(static_cast<int>(state.range(0)))) {
        GameObject* o = world.CreateObject("Box");
        o->transform().SetPosition(box.center);
        o->AddComponent<BoxCollider>([&](BoxCollider& b) { b.size = box.halfExtents * 2; });
    }
    StreetGrid::Random rng(StreetGrid::kSeed + 1);
    struct Walker {
        CharacterController* body;
        Vector3 heading;
        float fall = 0;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 256; ++i) {
        float street = -100.0f + 20.0f * static_cast<float>(1 + rng.Below(9));
        float along = rng.Range(-90, 90);
        bool alongZ = i % 2 == 0;
        GameObject* o = world.CreateObject("Agent");
        o->transform().SetPosition(alongZ ? Vector3(street, 0.05f, along)
                                          : Vector3(along, 0.05f, street));
        auto* body = o->AddComponent<CharacterController>([](CharacterController& c) {
            c.radius = 0.4f;
            c.height = 1.8f;
            c.center = {0, 0.9f, 0};
        });
        float sign = rng.Unit() < 0.5f ? -1.0f : 1.0f;
        Vector3 heading = alongZ ? Vector3(rng.Range(-0.3f, 0.3f), 0, sign)
                                 : Vector3(sign, 0, rng.Range(-0.3f, 0.3f));
        walkers.push_back({body, heading.Normalized()});
    }
    const float dt = 1.0f / 60;
    auto frame = [&] {
        for (Walker& w : walkers) {
            Vector3 feet = w.body->transform().Position();
            if (std::fabs(feet.x) > 95 || std::fabs(feet.z) > 95) w.heading = -w.heading;
            if (w.body->IsGrounded()) w.fall = 0;
            w.fall += 9.8f * dt;
            w.body->Move(w.heading * (6 * dt) + Vector3(0, -w.fall * dt, 0));
        }
    };
    for (int i = 0; i < 120; ++i) {
        world.Step(dt);
        frame();
    }
    std::uint64_t before = AllocationCount();
    for (int i = 0; i < 60; ++i) frame();
    state.counters["allocs/60 warm frames"] = static_cast<double>(AllocationCount() - before);
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    int grounded = 0;
    for (const Walker& w : walkers) grounded += w.body->IsGrounded() ? 1 : 0;
    state.counters["grounded"] = grounded;
    // Seconds per character's Move (the frame's time over its 256 moves).
    state.counters["move"] =
        benchmark::Counter(static_cast<double>(frames) * 256,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(AllHitsRay)->Arg(1000)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(AllHitsRayMixed)->Arg(1000)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(AllHitsRaySorted)->Arg(1000)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FirstHitRay)->Arg(1000)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SphereCast)->Arg(1000)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SphereCastMixed)->Arg(1000)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BuildStaticTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CharacterMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
