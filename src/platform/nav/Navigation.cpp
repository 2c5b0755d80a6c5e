#include "platform/nav/Navigation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"

namespace platform {

namespace {

// Agents closer than the sum of their radii and this margin steer away from each other.
constexpr float kSeparationMargin = 0.2f;
// An agent steps aside from one ahead that it closes on within their radii and this margin.
constexpr float kAvoidMargin = 1.0f;
constexpr int kMaxNeighbours = 10;

// What keeping apart needs of one agent, packed together so that the neighbour search runs
// over one array.
struct AgentSnapshot {
    Vector3 position;
    Vector3 velocity;
    Vector3 heading;  // desired velocity, horizontal
    float radius;
    float height;
    int index;  // in the world's agent list
};

// A uniform grid hashed into a table and rebuilt each frame: the snapshots sorted by bucket.
// Its buffers only grow, so a warm frame allocates nothing.
class NeighbourGrid {
public:
    void Build(const std::vector<AgentSnapshot>& agents, float cellSize) {
        const std::size_t n = agents.size();
        std::size_t size = 16;
        while (size < n * 2) size *= 2;
        mask_ = size - 1;
        cellSize_ = cellSize;
        start_.assign(size + 1, 0);
        bucketOf_.resize(n);
        sorted_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            bucketOf_[i] = Bucket(Cell(agents[i].position.x), Cell(agents[i].position.z));
            ++start_[bucketOf_[i] + 1];
        }
        for (std::size_t b = 0; b < size; ++b) start_[b + 1] += start_[b];
        fill_.assign(start_.begin(), start_.end() - 1);
        for (std::size_t i = 0; i < n; ++i) sorted_[fill_[bucketOf_[i]]++] = agents[i];
    }

    // Calls visit(snapshot) for every agent in the 3 x 3 cells around p (each bucket once)
    // until it returns false.
    template <class Visit>
    void Around(Vector3 p, Visit&& visit) const {
        const int cx = Cell(p.x), cz = Cell(p.z);
        std::size_t seen[9];
        int seenCount = 0;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const std::size_t b = Bucket(cx + dx, cz + dz);
                if (std::find(seen, seen + seenCount, b) != seen + seenCount) continue;
                seen[seenCount++] = b;
                for (std::size_t k = start_[b]; k < start_[b + 1]; ++k)
                    if (!visit(sorted_[k])) return;
            }
    }

private:
    int Cell(float v) const { return static_cast<int>(std::floor(v / cellSize_)); }
    std::size_t Bucket(int x, int z) const {
        const auto h =
            static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
        return h & mask_;
    }

    float cellSize_ = 1;
    std::size_t mask_ = 15;
    std::vector<std::size_t> start_, fill_, bucketOf_;
    std::vector<AgentSnapshot> sorted_;
};

struct NavState;
void Tick(NavState& state, World& world);

// The current world's mesh and agents, stepped by a hook of that world after the updates.
struct NavState {
    explicit NavState(World& world) {
        world.AddHook(World::Phase::AfterUpdate, [this, &world] { Tick(*this, world); });
    }
    NavState(const NavState&) = delete;
    NavState& operator=(const NavState&) = delete;

    std::shared_ptr<NavMesh> mesh;
    std::uint64_t generation = 1;
    std::vector<NavMeshAgent*> agents;  // enabled ones, in the order they were enabled
    std::vector<AgentSnapshot> snapshots;
    NeighbourGrid grid;
};

}  // namespace

// Steps every agent of a world: each follows its object and steers along its path, then a
// spatial grid gives each its neighbours for keeping apart, then each moves.
struct NavAgentStepper {
    static void Step(NavState& state, float deltaSeconds);
};

namespace {

void Tick(NavState& state, World& world) {
    if (state.agents.empty() || !state.mesh) return;
    const float dt = world.DeltaTime();
    if (dt <= 0) return;
    NavAgentStepper::Step(state, dt);
}

// The current world's state, made on first use; none without a world.
NavState* CurrentState() {
    World* world = World::CurrentOrNull();
    return world ? &world->Service<NavState>() : nullptr;
}
// The current world's state if it has one already.
NavState* ExistingState() {
    World* world = World::CurrentOrNull();
    return world ? world->FindService<NavState>() : nullptr;
}

}  // namespace

void NavAgentStepper::Step(NavState& state, float dt) {
    detail::NavMeshData& mesh = state.mesh->Data();
    std::vector<NavMeshAgent*>& agents = state.agents;
    std::vector<AgentSnapshot>& snapshots = state.snapshots;
    snapshots.clear();
    float maxRadius = 0;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent& agent = *agents[i];
        if (!agent.attached_) continue;
        agent.Follow(mesh);
        agent.Steer(mesh, dt);
        if (!agent.attached_) continue;
        snapshots.push_back({agent.position_, agent.velocity_,
                             Vector3(agent.desiredVelocity_.x, 0, agent.desiredVelocity_.z),
                             agent.radius, agent.height, static_cast<int>(i)});
        maxRadius = std::max(maxRadius, agent.radius);
    }

    // Keeping apart: a push away from close neighbours; a step aside from neighbours ahead that
    // the agent closes on (both of a head-on pair step to their right, so they pass); and for
    // agents that move their objects, half of any overlap resolved at once. In a dense crowd
    // only the first kMaxNeighbours close ones count.
    NeighbourGrid& grid = state.grid;
    grid.Build(snapshots, std::max(0.5f, 2 * maxRadius + kAvoidMargin));
    for (const AgentSnapshot& a : snapshots) {
        NavMeshAgent& agent = *agents[static_cast<std::size_t>(a.index)];
        Vector3 separation, overlap;
        if (!agent.avoidOthers) {
            agent.separation_ = separation;
            agent.Move(mesh, overlap, dt);
            continue;
        }
        const float headingSpeed = a.heading.Magnitude();
        const Vector3 forward = headingSpeed > 1e-3f ? a.heading / headingSpeed : Vector3::Zero();
        const Vector3 right(forward.z, 0, -forward.x);
        int neighbours = 0;
        grid.Around(a.position, [&](const AgentSnapshot& b) {
            if (b.index == a.index) return true;
            const float touching = a.radius + b.radius;
            const float avoidRange = touching + kAvoidMargin;
            Vector3 away(a.position.x - b.position.x, 0, a.position.z - b.position.z);
            const float d2 = away.x * away.x + away.z * away.z;
            if (d2 >= avoidRange * avoidRange ||
                std::fabs(a.position.y - b.position.y) > std::max(a.height, b.height))
                return true;
            float d = std::sqrt(d2);
            if (d < 1e-4f) {
                // Standing on the same spot: part them along a direction fixed by their order.
                const int first = std::min(a.index, b.index);
                const float angle = static_cast<float>(first) * 2.39996f;
                away = Vector3(std::cos(angle), 0, std::sin(angle)) *
                       (a.index == first ? 1.0f : -1.0f);
                d = 0;
            } else {
                away = away / d;
            }
            if (headingSpeed > 1e-3f) {
                const float ahead = -Vector3::Dot(forward, away);
                const float closing =
                    Vector3::Dot(a.heading - Vector3(b.velocity.x, 0, b.velocity.z), -away);
                if (ahead > 0.3f && closing > 0) {
                    const float side = -Vector3::Dot(away, right);  // > 0: b is on the right
                    const Vector3 aside = side > 0.05f ? -right : right;
                    const float weight = ahead * std::min(1.0f, closing / headingSpeed) *
                                         (avoidRange - d) / avoidRange;
                    separation += aside * weight;
                }
            }
            const float range = touching + kSeparationMargin;
            if (d < range) separation += away * ((range - d) / range);
            if (d < touching) overlap += away * ((touching - d) * 0.5f);
            return ++neighbours < kMaxNeighbours;
        });
        agent.separation_ = separation;
        agent.Move(mesh, overlap, dt);
    }
}

void Navigation::SetMesh(std::shared_ptr<NavMesh> mesh) {
    NavState* state = CurrentState();
    if (!state) return;
    state->mesh = std::move(mesh);
    ++state->generation;
    // Attaching may log, but never registers or unregisters agents.
    for (NavMeshAgent* agent : state->agents) {
        agent->Detach();
        if (state->mesh) agent->Attach(agent->transform().Position(), true);
    }
}

NavMesh* Navigation::Mesh() {
    NavState* state = ExistingState();
    return state ? state->mesh.get() : nullptr;
}

std::shared_ptr<NavMesh> Navigation::SharedMesh() {
    NavState* state = ExistingState();
    return state ? state->mesh : nullptr;
}

int Navigation::AgentCount() {
    NavState* state = ExistingState();
    return state ? static_cast<int>(state->agents.size()) : 0;
}

std::uint64_t Navigation::MeshGeneration() {
    NavState* state = ExistingState();
    return state ? state->generation : 0;
}

void Navigation::Register(NavMeshAgent& agent) {
    NavState* state = CurrentState();
    if (!state) return;
    if (std::find(state->agents.begin(), state->agents.end(), &agent) == state->agents.end())
        state->agents.push_back(&agent);
}

void Navigation::Unregister(NavMeshAgent& agent) {
    NavState* state = ExistingState();
    if (!state) return;
    std::erase(state->agents, &agent);
}

}  // namespace platform
