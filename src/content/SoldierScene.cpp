/*
 * Steps a world of street boxes, a walking player and armed soldiers at a fixed rate and reports
 * what each step costs in real time. RunSoldierScene works in a strict order: scenery, navigation
 * mesh, player, soldiers, warm-up frames, then measured frames. The simulation's counters run from
 * the first step, so their values at the end of the warm-up are reset or subtracted and the report
 * covers the measured frames alone. CircuitWalk steers the player from inside those steps, and
 * Percentile condenses the frame times.
 */
#include "content/SoldierScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "content/StreetGrid.h"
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

constexpr float kEndless = 1e9f;
// Simulated time per step, whatever the step really takes, so a slow machine plays the same number
// of simulated seconds.
constexpr double kFrameSeconds = 1.0 / 60;
constexpr Vector3 kPlayerStart{-40, 0, -40};

// Walks the mission's player round the circuit with its own controls: the view turned to the
// next corner, the move axis held forward.
class CircuitWalk final : public platform::Component {
public:
    void Update() override {
        static constexpr float kCorners[4][2] = {{40, -40}, {40, 40}, {-40, 40}, {-40, -40}};
        const Vector3 p = transform().Position();
        Vector3 to(kCorners[next_][0] - p.x, 0, kCorners[next_][1] - p.z);
        // Within 1 m counts as reached. At 4 m/s a step covers about 0.07 m, so the walker cannot
        // jump across that circle.
        if (std::sqrt(to.x * to.x + to.z * to.z) < 1) {
            next_ = (next_ + 1) % 4;
            to = Vector3(kCorners[next_][0] - p.x, 0, kCorners[next_][1] - p.z);
        }
        // Yaw 0 looks along +z, hence x before z: from (-40, -40) to (40, -40) the offset is (80,
        // 0), giving 90 degrees.
        const float yaw = std::atan2(to.x, to.z) * platform::Mathf::kRad2Deg;
        platform::PlayerMover::SetView(gameObject(), yaw, 0);
        platform::Input::SetAxis("Vertical", 1);
    }

private:
    // Starts at corner 0 because the player is placed on corner 3.
    int next_ = 0;
};

// Sorts its own copy, so the caller's frame order stays. No interpolation: 1200 values at share
// 0.5 give index 600, the upper of the two middle ones. The cap keeps share 1 inside the array.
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
        "at the end: soldiers seeing a target %d, moving %d\n",
        soldiers, figures ? " with figures" : " without figures", boxes, meshSeconds * 1000,
        measuredFrames, medianFrameMs, meanFrameMs, p95FrameMs,
        allocationsPerFrame < 0 ? "uncounted" : std::to_string(allocationsPerFrame).c_str(),
        static_cast<unsigned long long>(shots), static_cast<unsigned long long>(shotsHitPlayer),
        static_cast<unsigned long long>(shotsHitSoldier),
        static_cast<unsigned long long>(physicsQueries), soldiersSeeingATarget, soldiersMoving);
    return text;
}

// Negative soldier and box counts become 0. Log echo is switched off here and is still off on
// return.
SoldierSceneReport RunSoldierScene(platform::World& world, const SoldierSceneSettings& settings) {
    SoldierSceneReport report;
    report.soldiers = std::max(0, settings.soldiers);
    report.boxes = std::max(0, settings.boxes);
    report.figures = settings.figures;
    platform::Log::SetEcho(false);

    StreetGrid::BuildScenery(world, report.boxes);
    // With the cache enabled this times whatever Build does with it, so compare meshSeconds only
    // between runs with the same setting.
    const auto meshStart = std::chrono::steady_clock::now();
    platform::SceneNavMesh::Build({}, platform::Layers::kAll,
                                  settings.meshCache ? platform::SceneNavMesh::CacheFolder() : "");
    report.meshSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - meshStart).count();

    platform::CreateObject("NPC Manager")->AddComponent<platform::NPCRegistry>();
    const player::PlayerParts parts = player::BuildPlayer(kEndless);
    GameObject* playerRoot = parts.root;
    playerRoot->AddComponent<CircuitWalk>();
    // Yaw 90 already faces the first corner, and the walker is attached and placed before the
    // player is activated.
    platform::PlayerMover::Place(*playerRoot, kPlayerStart, 90);
    playerRoot->SetActive(true);

    npc::SoldierSettings hunter;
    hunter.hitPoints = kEndless;
    hunter.figure = settings.figures;
    // Copied after hit points and figures are set, so the two kinds differ only in side.
    npc::SoldierSettings watcher = hunter;
    watcher.side = 3;
    GameObject* hunterTemplate = npc::BuildSoldierTemplate("Hunter", hunter);
    GameObject* watcherTemplate = npc::BuildSoldierTemplate("Watcher", watcher);

    // One object serves the whole loop, since it remembers earlier spots to keep new ones apart.
    StreetGrid::Spots spots(kPlayerStart);
    std::vector<npc::AI*> soldiers;
    std::vector<platform::NPCAttack*> rifles;
    for (int i = 0; i < report.soldiers; ++i) {
        const Vector3 at = spots.Next();
        const bool hunts = i % 2 == 0;
        GameObject* original = hunts ? hunterTemplate : watcherTemplate;
        // As a spawner makes them: orders before the copy wakes.
        original->SetActive(false);
        // The copy is made from an inactive template, so it stays asleep until its orders are in;
        // the spawn sequence starts only after it is activated.
        GameObject* copy = world.Instantiate(*original, at, platform::Quaternion::Identity());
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
    // The handlers hold these by reference. They are declared before shotWatch, so the
    // subscriptions are destroyed first.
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
    // Zeroed at the same moment the rifles' running totals are noted, so hits and shots span the
    // same frames.
    hitPlayer = hitSoldier = 0;
    const std::uint64_t queriesBefore = platform::Physics::QueryCount();
    std::vector<double> frames;
    // Reserved before the allocation counter is read, so storing frame times adds no allocations
    // to the scene's figure.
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
    // Otherwise the report keeps -1, which Text prints as "uncounted"; this also avoids dividing
    // by zero.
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
    // A rifle at 40 shots after the warm-up and 100 now adds 60.
    for (std::size_t i = 0; i < rifles.size(); ++i)
        report.shots += static_cast<std::uint64_t>(rifles[i]->ShotsFired() - shotsBefore[i]);
    report.shotsHitPlayer = hitPlayer;
    report.shotsHitSoldier = hitSoldier;
    report.physicsQueries = platform::Physics::QueryCount() - queriesBefore;
    // A snapshot after the last step, not an average over the run.
    for (const npc::AI* ai : soldiers) {
        report.soldiersSeeingATarget += ai->targetVisible ? 1 : 0;
        const auto* nav = ai->GetComponent<platform::NavMeshAgent>();
        report.soldiersMoving += nav && nav->Velocity().Magnitude() > 0.1f ? 1 : 0;
    }
    return report;
}

}  // namespace content
