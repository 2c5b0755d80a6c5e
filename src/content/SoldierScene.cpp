#include "content/SoldierScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "npc/AI.h"
#include "npc/SoldierTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/shooter/NPCAttack.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/shooter/SceneNavMesh.h"
#include "player/PlayerBuilder.h"

namespace content {
namespace {

using platform::GameObject;
using platform::Vector3;

constexpr std::uint32_t kSeed = 12345;
constexpr float kEndless = 1e9f;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr Vector3 kPlayerStart{-40, 0, -40};

// The crowd scene's random numbers: s = s * 1664525 + 1013904223 (mod 2^32), u = (s >> 8) / 2^24.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : s_(seed) {}
    float Unit() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>(s_ >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    int Below(int n) { return static_cast<int>(std::floor(Unit() * static_cast<float>(n))); }

private:
    std::uint32_t s_;
};

bool OnStreet(float v) {
    const float line = std::round((v + 100) / 20) * 20 - 100;
    return std::fabs(v - line) <= 2.5f;
}

void AddStaticBox(GameObject* parent, Vector3 center, Vector3 size) {
    GameObject* box = platform::CreateObject("Box", parent);
    box->transform().SetPosition(center);
    box->AddComponent<platform::BoxCollider>([size](platform::BoxCollider& c) { c.size = size; });
}

// Walks the mission's player round the circuit with its own controls: the view turned to the
// next corner, the move axis held forward.
class CircuitWalk final : public platform::Component {
public:
    void Update() override {
        static constexpr float kCorners[4][2] = {{40, -40}, {40, 40}, {-40, 40}, {-40, -40}};
        const Vector3 p = transform().Position();
        Vector3 to(kCorners[next_][0] - p.x, 0, kCorners[next_][1] - p.z);
        if (std::sqrt(to.x * to.x + to.z * to.z) < 1) {
            next_ = (next_ + 1) % 4;
            to = Vector3(kCorners[next_][0] - p.x, 0, kCorners[next_][1] - p.z);
        }
        const float yaw = std::atan2(to.x, to.z) * platform::Mathf::kRad2Deg;
        platform::PlayerMover::SetView(gameObject(), yaw, 0);
        platform::Input::SetAxis("Vertical", 1);
    }

private:
    int next_ = 0;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(
        values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())));
    return values[at];
}

}  // namespace

std::string SoldierSceneReport::Text() const {
    char text[640];
    std::snprintf(
        text, sizeof text,
        "soldier scene: %d soldiers%s, %d boxes (mesh %.0f ms)\n"
        "frames: %d measured, median %.4f ms, mean %.4f ms, p95 %.4f ms, %s allocations "
        "a frame\n"
        "shots: %llu, %llu on the player, %llu on soldiers; physics queries: %llu\n"
        "at the end: %d soldiers see a target, %d move\n",
        soldiers, figures ? " with figures" : " without figures", boxes, meshSeconds * 1000,
        measuredFrames, medianFrameMs, meanFrameMs, p95FrameMs,
        allocationsPerFrame < 0 ? "uncounted" : std::to_string(allocationsPerFrame).c_str(),
        static_cast<unsigned long long>(shots), static_cast<unsigned long long>(shotsHitPlayer),
        static_cast<unsigned long long>(shotsHitSoldier),
        static_cast<unsigned long long>(physicsQueries), soldiersSeeingATarget, soldiersMoving);
    return text;
}

SoldierSceneReport RunSoldierScene(platform::World& world, const SoldierSceneSettings& settings) {
    SoldierSceneReport report;
    report.soldiers = std::max(0, settings.soldiers);
    report.boxes = std::max(0, settings.boxes);
    report.figures = settings.figures;
    platform::Log::SetEcho(false);

    GameObject* scenery = platform::CreateObject("Scenery");
    AddStaticBox(scenery, {0, -0.5f, 0}, {200, 1, 200});
    Lcg boxes(kSeed);
    for (int i = 0; i < report.boxes; ++i) {
        const int b = boxes.Below(100);
        const float sx = boxes.Range(1, 8), sy = boxes.Range(1, 8), sz = boxes.Range(1, 8);
        const float bx0 = -97.0f + 20.0f * static_cast<float>(b % 10);
        const float bz0 = -97.0f + 20.0f * static_cast<float>(b / 10);
        const float x = boxes.Range(bx0 + sx / 2, bx0 + 14 - sx / 2);
        const float z = boxes.Range(bz0 + sz / 2, bz0 + 14 - sz / 2);
        AddStaticBox(scenery, {x, sy / 2, z}, {sx, sy, sz});
    }
    const auto meshStart = std::chrono::steady_clock::now();
    platform::SceneNavMesh::Build({}, platform::Layers::kAll,
                                  settings.meshCache ? platform::SceneNavMesh::CacheFolder() : "");
    report.meshSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - meshStart).count();

    platform::CreateObject("NPC Manager")->AddComponent<platform::NPCRegistry>();
    const player::PlayerParts parts = player::BuildPlayer(kEndless);
    GameObject* playerRoot = parts.root;
    playerRoot->AddComponent<CircuitWalk>();
    platform::PlayerMover::Place(*playerRoot, kPlayerStart, 90);
    playerRoot->SetActive(true);

    npc::SoldierSettings hunter;
    hunter.hitPoints = kEndless;
    hunter.figure = settings.figures;
    npc::SoldierSettings watcher = hunter;
    watcher.side = 3;
    GameObject* hunterTemplate = npc::BuildSoldierTemplate("Hunter", hunter);
    GameObject* watcherTemplate = npc::BuildSoldierTemplate("Watcher", watcher);

    Lcg places(kSeed + 1);
    std::vector<Vector3> placed;
    std::vector<npc::AI*> soldiers;
    std::vector<platform::NPCAttack*> rifles;
    while (static_cast<int>(placed.size()) < report.soldiers) {
        const float x = places.Range(-98, 98), z = places.Range(-98, 98);
        if (!OnStreet(x) && !OnStreet(z)) continue;
        const float d = std::hypot(x - kPlayerStart.x, z - kPlayerStart.z);
        if (d < 10 || d > 90) continue;
        bool crowded = false;
        for (const Vector3& other : placed) crowded |= std::hypot(other.x - x, other.z - z) < 1.5f;
        if (crowded) continue;
        const bool hunts = placed.size() % 2 == 0;
        placed.push_back({x, 0, z});
        GameObject* original = hunts ? hunterTemplate : watcherTemplate;
        // As a spawner makes them: orders before the copy wakes.
        original->SetActive(false);
        GameObject* copy =
            world.Instantiate(*original, {x, 0, z}, platform::Quaternion::Identity());
        original->SetActive(true);
        npc::AI* ai = copy->GetComponent<npc::AI>();
        platform::SpawnOrders orders;
        orders.huntPlayer = hunts;
        ai->TakeSpawnOrders(orders);
        copy->SetActive(true);
        ai->StartSpawnSequence();
        soldiers.push_back(ai);
        rifles.push_back(copy->GetComponent<platform::NPCAttack>());
    }

    std::vector<int> shotsBefore(rifles.size(), 0);
    std::uint64_t hitPlayer = 0, hitSoldier = 0;
    std::vector<platform::Subscription> shotWatch;
    shotWatch.reserve(rifles.size());
    for (platform::NPCAttack* rifle : rifles)
        shotWatch.push_back(rifle->Fired.Subscribe([&](const platform::NPCShot& shot) {
            hitPlayer += shot.hitPlayer ? 1 : 0;
            hitSoldier += shot.hitCharacter ? 1 : 0;
        }));

    for (int i = 0; i < settings.warmupFrames; ++i) world.Step(kFrameSeconds);
    for (std::size_t i = 0; i < rifles.size(); ++i) shotsBefore[i] = rifles[i]->ShotsFired();
    hitPlayer = hitSoldier = 0;
    const std::uint64_t queriesBefore = platform::Physics::QueryCount();
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(std::max(0, settings.measuredFrames)));
    const std::uint64_t allocationsBefore =
        settings.allocationCounter ? settings.allocationCounter() : 0;
    for (int i = 0; i < settings.measuredFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(kFrameSeconds);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (settings.allocationCounter && settings.measuredFrames > 0)
        report.allocationsPerFrame =
            static_cast<double>(settings.allocationCounter() - allocationsBefore) /
            settings.measuredFrames;

    report.measuredFrames = settings.measuredFrames;
    report.medianFrameMs = Percentile(frames, 0.5);
    report.p95FrameMs = Percentile(frames, 0.95);
    double sum = 0;
    for (double f : frames) sum += f;
    report.meanFrameMs = frames.empty() ? 0 : sum / static_cast<double>(frames.size());
    for (std::size_t i = 0; i < rifles.size(); ++i)
        report.shots += static_cast<std::uint64_t>(rifles[i]->ShotsFired() - shotsBefore[i]);
    report.shotsHitPlayer = hitPlayer;
    report.shotsHitSoldier = hitSoldier;
    report.physicsQueries = platform::Physics::QueryCount() - queriesBefore;
    for (const npc::AI* ai : soldiers) {
        report.soldiersSeeingATarget += ai->targetVisible ? 1 : 0;
        const auto* nav = ai->GetComponent<platform::NavMeshAgent>();
        report.soldiersMoving += nav && nav->Velocity().Magnitude() > 0.1f ? 1 : 0;
    }
    return report;
}

}  // namespace content
