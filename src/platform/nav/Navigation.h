#pragma once

#include <cstdint>
#include <memory>

#include "platform/nav/NavMesh.h"

namespace platform {

class NavMeshAgent;

// The current world's navigation: its one mesh (the loaded scene's) and the agents on it.
// The agents move once a frame from one hook of the world, after the Updates and before the
// timed sequences, so a sequence that turns an agent's object overrides the agent's own turn.
class Navigation {
public:
    // Installs the mesh of the loaded scene (null removes it). Every enabled agent is placed on
    // the new mesh near where it stands and loses its path.
    static void SetMesh(std::shared_ptr<NavMesh> mesh);
    // The current world's mesh, or null.
    static NavMesh* Mesh();
    static std::shared_ptr<NavMesh> SharedMesh();
    // Enabled agents of the current world.
    static int AgentCount();

private:
    friend class NavMeshAgent;
    static void Register(NavMeshAgent& agent);
    static void Unregister(NavMeshAgent& agent);
    // Bumped whenever the mesh changes, so an agent can tell its polygons are stale.
    static std::uint64_t MeshGeneration();
};

}  // namespace platform
