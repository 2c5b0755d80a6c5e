/*
 * Runs a fixed chase scene without a display and measures what each frame costs. RunCrowdScene
 * builds the scenery, the navigation mesh, the player and the agents in that order, then steps the
 * world in fixed 1/60 s frames and times each step. The components do their work in Update and add
 * to one shared Tally, whose frame number drives the agents' schedules and whose counting flag
 * keeps the warm-up out of the totals. The Tally is a local of RunCrowdScene that the agents point
 * to, so the world must not be stepped again after the function returns.
 */
#include "content/CrowdScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "content/StreetGrid.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/shooter/SceneNavMesh.h"

namespace content {
namespace {

using platform::CharacterController;
using platform::GameObject;
using platform::NavMeshAgent;
using platform::Physics;
using platform::Quaternion;
using platform::RaycastHit;
using platform::Vector3;
namespace Layers = platform::Layers;

constexpr int kWorldLayer = 0;  // where the street grid puts its scenery
// Layers act as bits in collision and ray masks. The player's body collides with the world alone
// and the agents' bodies with the world and each other, so no mask here makes the player and an
// agent collide.
constexpr int kPlayerLayer = 8;
constexpr int kAgentLayer = 9;
constexpr float kGravity = 9.8f;
constexpr float kBodyRadius = 0.4f;
constexpr float kBodyHeight = 1.8f;
constexpr int kPassFrames = 18;  // re-plan and perception passes: every 0.3 s at 60 a second
constexpr int kShotFrames = 42;  // 0.7 s between shots
constexpr double kFrameSeconds = 1.0 / 60;
constexpr Vector3 kPlayerStart{-40, 0, -40};

// Length on the ground plane. Height is ignored, so a difference in y never affects the 2 m and
// 0.35 m tests.
float Flat(Vector3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Counts the run shares; the scene's components write them.
struct Tally {
    int frame = 0;  // 1-based, warm-up included
    // False during the warm-up: the components then plan, look and shoot as usual but add nothing
    // to the counts.
    bool counting = false;
    // The counts must add up: raysCast is sightRays plus shots, and sightRays is seen plus
    // blocked.
    std::uint64_t pathsPlanned = 0, raysCast = 0, sightRays = 0, seen = 0, blocked = 0;
    // Each counted shot goes to exactly one of the four results, so these sum to shots.
    std::uint64_t shots = 0, hitPlayer = 0, hitAgent = 0, hitWorld = 0, missed = 0;
    // Compared by address with the collider a ray hit, to tell whether it was the player. This and
    // the transform have to be set before the first step, as the agents use them unchecked.
    const platform::Collider* playerBody = nullptr;
    const platform::Transform* player = nullptr;
};

CharacterController* AddBody(GameObject& object, std::uint32_t collisionMask) {
    return object.AddComponent<CharacterController>([collisionMask](CharacterController& c) {
        c.radius = kBodyRadius;
        c.height = kBodyHeight;
        c.center = {0, kBodyHeight / 2, 0};  // feet at the object's origin
        c.collisionMask = collisionMask;
    });
}

// The player: walks the closed circuit (40,-40) -> (40,40) -> (-40,40) -> (-40,-40) at 4 m/s,
// colliding with the world only.
class CrowdPlayer final : public platform::Component {
public:
    CharacterController* body = nullptr;

    void Update() override {
        static constexpr float kCorners[4][2] = {{40, -40}, {40, 40}, {-40, 40}, {-40, -40}};
        // The distance covered in one frame, about 0.067 m. It assumes that the world is stepped
        // by kFrameSeconds.
        const float step = 4 * static_cast<float>(kFrameSeconds);
        Vector3 p = transform().Position();
        Vector3 to(kCorners[next_][0] - p.x, 0, kCorners[next_][1] - p.z);
        // A corner closer than one step counts as reached, so the player does not run past it and
        // turn back. The start is (-40, -40) and the first target (40, -40), so the first side of
        // 80 m takes 20 s, or 1200 frames.
        if (Flat(to) <= step) {
            next_ = (next_ + 1) % 4;
            to = Vector3(kCorners[next_][0] - p.x, 0, kCorners[next_][1] - p.z);
        }
        body->SimpleMove(to.Normalized() * 4, kGravity);
    }

private:
    int next_ = 0;
};

// One chasing agent: plans on the mesh every 0.3 s (staggered by its index), steers at 6 m/s
// for the next path corner more than 0.35 m away (or straight at the player once the path is
// used up), stops within 2 m, looks for the player every 0.3 s and shoots at 0.7 s intervals
// while it saw the player within 15 m.
class CrowdAgent final : public platform::Component {
public:
    int index = 0;
    Tally* tally = nullptr;
    CharacterController* body = nullptr;
    NavMeshAgent* agent = nullptr;
    // Set once and never cleared, so an agent that later falls behind still counts as having
    // reached the player.
    bool reached = false;

    void Update() override {
        const int f = tally->frame;
        const Vector3 feet = transform().Position();
        const Vector3 player = tally->player->Position();
        // Spreads the planning over 18 frames: index 0 plans on frames 18, 36 and so on, index 1
        // on 17 and 35, index 17 on 1 and 19. With 64 agents that makes 3 or 4 plans a frame
        // instead of 64 at once.
        if ((f + index % kPassFrames) % kPassFrames == 0) {
            agent->SetDestination({player.x, 0, player.z});
            if (tally->counting) ++tally->pathsPlanned;
        }

        Vector3 toPlayer(player.x - feet.x, 0, player.z - feet.z);
        // Stays zero when the agent is within 2 m, which is what stops it.
        Vector3 velocity;
        if (Flat(toPlayer) <= 2) {
            reached = true;
            facing_ = toPlayer.Normalized();
        } else {
            Vector3 target = player;
            Vector3 corners[NavMeshAgent::kMaxCorners];
            const int count = agent->PathCorners(corners, NavMeshAgent::kMaxCorners);
            // An agent moves 0.1 m a frame, so a corner is dropped a few frames before it could be
            // overrun. If no corner is far enough away, the target remains the player.
            for (int k = 0; k < count; ++k)
                if (Flat(corners[k] - feet) > 0.35f) {
                    target = corners[k];
                    break;
                }
            const Vector3 heading = Vector3(target.x - feet.x, 0, target.z - feet.z).Normalized();
            velocity = heading * 6;
            facing_ = heading;
        }
        // Called for a standing agent too, so that gravity still acts on it.
        body->SimpleMove(velocity, kGravity);
        // A zero vector gives no direction to look in, and an unchanged facing needs no new
        // rotation.
        if (facing_.SqrMagnitude() > 0 && !(facing_ == shownFacing_)) {
            transform().SetRotation(Quaternion::LookRotation(facing_, Vector3::Up()));
            shownFacing_ = facing_;
        }

        // Read again because SimpleMove has just moved the body; the eye must start from the new
        // place.
        const Vector3 at = transform().Position();
        const Vector3 eye = at + Vector3(0, 1.6f, 0);
        const Vector3 aim = player + Vector3(0, 1.3f, 0);
        const Vector3 toAim = aim - eye;
        const float distance = toAim.Magnitude();
        // The added 9 is half the period, so an agent never plans and looks in the same frame:
        // index 0 plans on frame 18 and looks on 9 and 27.
        if ((f + (index + 9) % kPassFrames) % kPassFrames == 0) Perceive(eye, toAim, distance);
        // sawPlayer_ can be up to 17 frames old, so an agent may fire at a player who has since
        // gone behind cover. That shot then hits the world.
        if (sawPlayer_ && distance <= 15 && f - lastShotFrame_ >= kShotFrames) {
            lastShotFrame_ = f;
            Shoot(eye, toAim);
        }
    }

private:
    void Perceive(Vector3 eye, Vector3 toAim, float distance) {
        // Cleared first, so that each early return below leaves the player unseen. Those returns
        // cast no ray and are not counted as sight rays.
        sawPlayer_ = false;
        if (distance > 30) return;
        const Vector3 flatAim = Vector3(toAim.x, 0, toAim.z).Normalized();
        if (Vector3::Dot(flatAim, facing_) < 0.5f) return;  // outside 60 degrees of its facing
        RaycastHit hit;
        const bool hitSomething = Physics::Raycast(
            eye, toAim, hit, distance, Layers::Bit(kWorldLayer) | Layers::Bit(kPlayerLayer));
        // The mask leaves out the agents, so they do not block each other's view. The player is
        // seen only if the first thing hit is the player's own collider; a ray that hits nothing
        // counts as blocked.
        sawPlayer_ = hitSomething && hit.collider.Get() == tally->playerBody;
        if (!tally->counting) return;
        ++tally->raysCast;
        ++tally->sightRays;
        ++(sawPlayer_ ? tally->seen : tally->blocked);
    }

    void Shoot(Vector3 eye, Vector3 toAim) {
        // The ray starts inside the agent's own body, which it skips.
        Physics::RaycastAllSorted(
            eye, toAim, hits_, 15,
            Layers::Bit(kWorldLayer) | Layers::Bit(kPlayerLayer) | Layers::Bit(kAgentLayer));
        const platform::Collider* struck = nullptr;
        // The hits come nearest first, so the first one that is not the shooter's own body is what
        // the shot struck. Unlike the sight ray, this one includes the agents' layer, so another
        // agent can stop the shot.
        for (const RaycastHit& hit : hits_)
            if (hit.collider.Get() != body) {
                struck = hit.collider.Get();
                break;
            }
        // The check comes after the ray, so a warm-up shot costs the same work as a measured one.
        if (!tally->counting) return;
        ++tally->shots;
        ++tally->raysCast;
        if (!struck)
            ++tally->missed;
        else if (struck == tally->playerBody)
            ++tally->hitPlayer;
        else if (struck->gameObject().Layer() == kAgentLayer)
            ++tally->hitAgent;
        else
            ++tally->hitWorld;
    }

    Vector3 facing_ = Vector3::Forward();
    Vector3 shownFacing_;  // the facing the object was last turned to
    bool sawPlayer_ = false;
    // Lets an agent fire from the first frame: 1 - (-42) is 43, which passes the 42-frame wait.
    int lastShotFrame_ = -kShotFrames;
    // A member and not a local, so its storage carries over from one shot to the next.
    std::vector<RaycastHit> hits_ = std::vector<RaycastHit>(64);
};

}  // namespace

std::string CrowdSceneReport::Text() const {
    // snprintf cuts off and terminates whatever does not fit, so text added to the format has to
    // stay within this size. The casts are there because %llu needs unsigned long long, which
    // std::uint64_t is not on every platform. The allocations per frame are not printed.
    char text[1024];
    std::snprintf(
        text, sizeof(text),
        "crowd scene: %d agents, %d boxes\n"
        "navigation mesh: %d polygons, %.1f ms (%s)\n"
        "frames: %d measured: mean %.4f ms, 95th percentile %.4f ms\n"
        "paths planned %llu (full searches %llu); rays cast %llu\n"
        "sight rays %llu: seen %llu, blocked %llu\n"
        "shots %llu: hit the player %llu, an agent %llu, the world %llu, nothing %llu\n"
        "agents that reached the player %d (within 2 m at the end %d)\n"
        "checksum of final agent positions %016llx\n",
        agents, boxes, meshPolys, meshSeconds * 1000, meshFromCache ? "from the cache" : "built",
        measuredFrames, meanFrameMs, p95FrameMs, static_cast<unsigned long long>(pathsPlanned),
        static_cast<unsigned long long>(pathSearches), static_cast<unsigned long long>(raysCast),
        static_cast<unsigned long long>(sightRays), static_cast<unsigned long long>(sightSeen),
        static_cast<unsigned long long>(sightBlocked), static_cast<unsigned long long>(shots),
        static_cast<unsigned long long>(shotsHitPlayer),
        static_cast<unsigned long long>(shotsHitAgent),
        static_cast<unsigned long long>(shotsHitWorld),
        static_cast<unsigned long long>(shotsMissed), agentsReachedPlayer, agentsNearPlayerAtEnd,
        static_cast<unsigned long long>(positionChecksum));
    return text;
}

CrowdSceneReport RunCrowdScene(platform::World& world, const CrowdSceneSettings& settings) {
    CrowdSceneReport report;
    // Negative numbers become 0, and the report shows the numbers used rather than those asked
    // for.
    report.agents = std::max(0, settings.agents);
    report.boxes = std::max(0, settings.boxes);
    Tally tally;

    // Must come before the NavMesh object, whose mesh is made from the colliders this places.
    StreetGrid::BuildScenery(world, report.boxes);

    // The mesh from the static colliders, as a mission scene builds its own.
    GameObject* navigation = world.CreateObject("NavMesh");
    auto* sceneMesh =
        navigation->AddComponent<platform::SceneNavMesh>([&settings](platform::SceneNavMesh& m) {
            // This has to happen in the callback, because the mesh is already there when
            // AddComponent returns: the lines below read it at once.
            if (!settings.meshCache) m.cacheFolder.clear();
        });
    // Without a mesh the report keeps 0 polygons and "not from the cache", and the run goes on.
    if (const auto& mesh = sceneMesh->BuiltMesh()) {
        report.meshPolys = mesh->PolyCount();
        report.meshFromCache = mesh->LoadedFromCache();
    }
    report.meshSeconds = sceneMesh->BuildSeconds();

    GameObject* playerObject = world.CreateObject("Player");
    playerObject->SetLayer(kPlayerLayer);
    playerObject->transform().SetPosition(kPlayerStart);
    CharacterController* playerBody = AddBody(*playerObject, Layers::Bit(kWorldLayer));
    playerObject->AddComponent<CrowdPlayer>([playerBody](CrowdPlayer& p) { p.body = playerBody; });
    tally.player = &playerObject->transform();
    tally.playerBody = playerBody;

    // Agents on the streets, 10 to 90 m from the player's start and apart.
    StreetGrid::Spots spots(kPlayerStart);
    std::vector<CrowdAgent*> agents;
    while (static_cast<int>(agents.size()) < report.agents) {
        const Vector3 at = spots.Next();
        // Names count from 1 and indices from 0, so "Agent1" has index 0 in the schedules.
        GameObject* object = world.CreateObject("Agent" + std::to_string(agents.size() + 1));
        object->SetLayer(kAgentLayer);
        object->transform().SetPosition(at);
        CharacterController* body =
            AddBody(*object, Layers::Bit(kWorldLayer) | Layers::Bit(kAgentLayer));
        NavMeshAgent* agent = object->AddComponent<NavMeshAgent>([](NavMeshAgent& a) {
            a.speed = 6;
            a.radius = kBodyRadius;
            a.height = kBodyHeight;
            // The body moves with collision (which also keeps agents apart); the agent follows.
            a.updatePosition = false;
            a.updateRotation = false;
            a.avoidOthers = false;
        });
        const int index = static_cast<int>(agents.size());
        agents.push_back(object->AddComponent<CrowdAgent>([&](CrowdAgent& c) {
            c.index = index;
            c.tally = &tally;
            c.body = body;
            c.agent = agent;
        }));
    }

    platform::NavMesh* mesh = platform::Navigation::Mesh();
    const std::uint64_t searchesBefore = mesh ? mesh->PathSearches() : 0;
    const int total = std::max(0, settings.warmupFrames) + std::max(0, settings.measuredFrames);
    std::vector<double> frameMs;
    // Reserved up front so that storing a frame's time does not allocate, which would otherwise
    // show up in the allocation count.
    frameMs.reserve(static_cast<std::size_t>(std::max(0, settings.measuredFrames)));
    std::uint64_t searchesAtWarm = searchesBefore;
    std::uint64_t allocationsAtWarm = 0;
    for (int f = 1; f <= total; ++f) {
        tally.frame = f;
        tally.counting = f > settings.warmupFrames;
        // With 120 warm-up frames this is true at frame 121, before its step, so both readings
        // leave out the warm-up and include the first measured frame.
        if (f == settings.warmupFrames + 1) {
            if (mesh) searchesAtWarm = mesh->PathSearches();
            if (settings.allocationCounter) allocationsAtWarm = settings.allocationCounter();
        }
        // Only the step lies between the two clock readings; the bookkeeping around it is not
        // timed.
        const auto start = std::chrono::steady_clock::now();
        world.Step(kFrameSeconds);
        const auto end = std::chrono::steady_clock::now();
        if (tally.counting)
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }

    report.measuredFrames = static_cast<int>(frameMs.size());
    // Read before the copy and sort below, so that their allocations are not counted. Without a
    // counter or measured frames the report keeps its -1, and nothing is divided by zero.
    if (settings.allocationCounter && !frameMs.empty())
        report.allocationsPerFrame =
            static_cast<double>(settings.allocationCounter() - allocationsAtWarm) /
            static_cast<double>(frameMs.size());
    if (!frameMs.empty()) {
        double sum = 0;
        for (double ms : frameMs) sum += ms;
        report.meanFrameMs = sum / static_cast<double>(frameMs.size());
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        // The smallest time that at least 95% of the frames do not exceed. For 1200 frames, 0.95 *
        // 1200 = 1140 gives index 1139; for a single frame it gives index 0.
        const std::size_t at =
            static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(sorted.size())) - 1);
        report.p95FrameMs = sorted[std::min(at, sorted.size() - 1)];
    }
    report.pathsPlanned = tally.pathsPlanned;
    // The mesh's counter keeps running, so the value from the end of the warm-up is taken off.
    report.pathSearches = mesh ? mesh->PathSearches() - searchesAtWarm : 0;
    report.raysCast = tally.raysCast;
    report.sightRays = tally.sightRays;
    report.sightSeen = tally.seen;
    report.sightBlocked = tally.blocked;
    report.shots = tally.shots;
    report.shotsHitPlayer = tally.hitPlayer;
    report.shotsHitAgent = tally.hitAgent;
    report.shotsHitWorld = tally.hitWorld;
    report.shotsMissed = tally.missed;
    std::uint64_t hash = 14695981039346656037ull;
    const Vector3 player = tally.player->Position();
    for (const CrowdAgent* agent : agents) {
        if (agent->reached) ++report.agentsReachedPlayer;
        const Vector3 p = agent->transform().Position();
        // Measured after the last step, while reached is tested before an agent moves. An agent
        // that comes within 2 m in its very last move therefore counts here but not as having
        // reached the player.
        if (Flat(p - player) <= 2) ++report.agentsNearPlayerAtEnd;
        const float xyz[3] = {p.x, p.y, p.z};
        unsigned char bytes[sizeof(xyz)];
        std::memcpy(bytes, xyz, sizeof(xyz));
        // Works on the raw bytes of the floats, agent by agent in the order they were created, so
        // a difference in the last bit of one coordinate or a change in that order gives another
        // checksum.
        for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    }
    report.positionChecksum = hash;
    return report;
}

}  // namespace content
