#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/physics/Physics.h"

namespace platform {

class World;

// The loaded scene's navigation mesh, built from the scene's static colliders when the scene
// is created. A mission scene makes one object with this component before the others, so its
// Awake (the first of the scene's) installs the mesh before any agent looks for it; the mesh
// goes with the scene.
class SceneNavMesh final : public Component {
public:
    NavMeshSettings settings;
    // Only colliders on these layers shape the mesh.
    std::uint32_t layerMask = Layers::kAll;
    // Where the built mesh is looked for and stored; empty: always build.
    std::string cacheFolder = CacheFolder();

    void Awake() override;
    void OnDestroy() override;

    const std::shared_ptr<NavMesh>& BuiltMesh() const { return mesh_; }
    // Seconds the last build (or cache load) took.
    double BuildSeconds() const { return buildSeconds_; }

    // The static colliders of the current world (enabled, not triggers, not moving, on objects
    // active in the hierarchy and in layerMask, not part of an agent) as triangles: boxes as
    // they are, spheres and capsules as the boxes round them.
    static void CollectGeometry(NavMeshGeometry& out, std::uint32_t layerMask = Layers::kAll);
    // Builds the current world's mesh from its static colliders and installs it (null, and no
    // mesh, when nothing walkable comes of them).
    static std::shared_ptr<NavMesh> Build(const NavMeshSettings& settings = {},
                                          std::uint32_t layerMask = Layers::kAll,
                                          const std::string& cacheFolder = CacheFolder());
    // Where built meshes are kept between runs: a folder of the system's temporary files,
    // since a mesh can always be built again.
    static std::string CacheFolder();
    // Whether the current world's mesh passes within maxDistance of point (content checks that
    // spawn points, waypoints and player starts stand on it). False without a mesh.
    static bool IsOnMesh(Vector3 point, float maxDistance);

private:
    std::shared_ptr<NavMesh> mesh_;
    double buildSeconds_ = 0;
};

}  // namespace platform
