/*
 * Gathers the current world's unmoving, solid colliders as boxes, gets a navigation mesh for them
 * from the cache or a fresh build, and installs it in Navigation. The component does this once in
 * Awake and keeps a shared reference, which OnDestroy compares with the installed mesh before
 * clearing it. IsOnMesh asks whichever mesh is installed at the time, whether or not this
 * component built it.
 */
#include "platform/shooter/SceneNavMesh.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Shape.h"

namespace platform {

void SceneNavMesh::CollectGeometry(NavMeshGeometry& out, std::uint32_t layerMask) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    std::vector<Collider*> colliders;
    world->FindComponents<Collider>(colliders);
    // Geometry is appended to what out already holds. A box has six faces of two triangles and a
    // kept collider becomes one box, so 10 colliders need at most 120 more triangles.
    out.Reserve(out.TriangleCount() + colliders.size() * 12);
    for (const Collider* collider : colliders) {
        // An agent's own body is never an obstacle on its mesh, whatever its flags say.
        if (collider->isTrigger || collider->moving ||
            (Layers::Bit(collider->gameObject().Layer()) & layerMask) == 0 ||
            collider->gameObject().GetComponentInParent<NavMeshAgent>())
            continue;
        const Shape shape = collider->WorldShape();
        switch (shape.kind) {
            case ShapeKind::Box:
                out.AddBox(shape.center, shape.half, shape.axes[0], shape.axes[1], shape.axes[2]);
                break;
            case ShapeKind::Sphere:
            case ShapeKind::Capsule: {
                // An upright capsule as the upright box round it; anything else as its bounds.
                const Aabb bounds = shape.Bounds();
                // AddBox takes half sizes, so the full extent is halved: a sphere of radius 1 has
                // bounds 2 wide and passes 1.
                out.AddBox(bounds.Center(), bounds.Extent() * 0.5f);
                break;
            }
        }
    }
}

std::shared_ptr<NavMesh> SceneNavMesh::Build(const NavMeshSettings& settings,
                                             std::uint32_t layerMask,
                                             const std::string& cacheFolder) {
    NavMeshGeometry geometry;
    CollectGeometry(geometry, layerMask);
    std::shared_ptr<NavMesh> mesh;
    if (geometry.Empty())
        Log::Write("Scene navigation mesh: the scene has no static colliders to build it from");
    else
        mesh = NavMesh::BuildCached(geometry, settings, cacheFolder);
    // Installed even when null, so a scene without colliders does not leave an earlier mesh in
    // place.
    Navigation::SetMesh(mesh);
    return mesh;
}

std::string SceneNavMesh::CacheFolder() {
    // With an error_code the lookup reports a missing temporary folder here instead of throwing.
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) return {};
    return (temp / "vexmoor-navmesh").string();
}

bool SceneNavMesh::IsOnMesh(Vector3 point, float maxDistance) {
    const NavMesh* mesh = Navigation::Mesh();
    return mesh && mesh->IsOnMesh(point, maxDistance);
}

void SceneNavMesh::Awake() {
    const auto start = std::chrono::steady_clock::now();
    mesh_ = Build(settings, layerMask, cacheFolder);
    buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SceneNavMesh::OnDestroy() {
    // The scene goes: its mesh goes with it (unless another has taken its place).
    if (mesh_ && Navigation::Mesh() == mesh_.get()) Navigation::SetMesh(nullptr);
    mesh_.reset();
}

}  // namespace platform
