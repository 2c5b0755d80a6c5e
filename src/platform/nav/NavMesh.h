#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshSettings.h"

namespace platform {

namespace detail {
struct NavMeshData;
}

// How far from a point the mesh is searched when an agent is placed on it (when it is enabled,
// warped or moved by hand): half sizes of the box around the agent's position.
inline constexpr Vector3 kAgentSnapHalfExtents{1.0f, 2.0f, 1.0f};
// How far from a destination the mesh is searched for the nearest reachable point.
inline constexpr Vector3 kDestinationSnapHalfExtents{4.0f, 4.0f, 4.0f};

enum class NavPathStatus {
    None,      // no path: an end is off the mesh
    Partial,   // the goal cannot be reached; the path ends at the nearest reachable point
    Complete,  // the path ends at the goal (its nearest point on the mesh)
};

// A navigation mesh: the walkable surface of one scene, built from its geometry, with the
// queries agents and game code ask of it. One per world at a time (see Navigation). Queries
// are made from the main thread only.
class NavMesh {
public:
    // Builds the mesh; null, with a log line saying why, when the input is empty or nothing
    // walkable comes out of it.
    static std::shared_ptr<NavMesh> Build(const NavMeshGeometry& geometry,
                                          const NavMeshSettings& settings = {});
    // As Build, but first looks in cacheFolder for a mesh built from the same geometry and
    // settings, and stores a newly built one there. A missing or damaged cache file only costs
    // the build.
    static std::shared_ptr<NavMesh> BuildCached(const NavMeshGeometry& geometry,
                                                const NavMeshSettings& settings,
                                                const std::string& cacheFolder);
    // The key a mesh is cached under: a hash of the geometry and the settings.
    static std::uint64_t CacheKey(const NavMeshGeometry& geometry, const NavMeshSettings& settings);

    explicit NavMesh(std::unique_ptr<detail::NavMeshData> data);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshSettings& Settings() const;
    int PolyCount() const;
    int TileCount() const;
    // True when this mesh came from the cache rather than a build.
    bool LoadedFromCache() const;
    // How many full path searches were made on this mesh (FindPath, and the agents' plans; an
    // agent whose destination moved a little stretches its path instead of searching).
    std::uint64_t PathSearches() const;

    // The nearest point of the mesh within the box of the given half sizes around point.
    std::optional<Vector3> Nearest(Vector3 point,
                                   Vector3 halfExtents = kAgentSnapHalfExtents) const;
    // Whether the mesh passes within maxDistance of point.
    bool IsOnMesh(Vector3 point, float maxDistance) const;
    // The shortest path from `from` to `to` as its corner points (the start's point on the
    // mesh first, the end last). The start is looked for within kAgentSnapHalfExtents, the goal
    // within kDestinationSnapHalfExtents.
    NavPathStatus FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;
    // Walks the surface in a straight line from `from` (on the mesh) towards `to`. True when an
    // edge of the mesh blocks the way; hit is then where. False when `to` is reached (or `from`
    // is off the mesh, hit left unchanged).
    bool Raycast(Vector3 from, Vector3 to, Vector3* hit = nullptr) const;
    // The mesh's polygons as triangles (x, y, z corners), for drawing it.
    void Triangles(std::vector<Vector3>& out) const;

    detail::NavMeshData& Data() const { return *data_; }

private:
    std::unique_ptr<detail::NavMeshData> data_;
};

}  // namespace platform
