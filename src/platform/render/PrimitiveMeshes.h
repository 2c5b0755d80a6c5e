#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// The triangles of a unit primitive (see PrimitiveShape), counter-clockwise seen from outside
// in the left-handed world, with outward unit normals.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

// coarse: fewer faces on the round shapes, for far meshes and shadows (the same elsewhere).
MeshData BuildPrimitiveMesh(PrimitiveShape shape, bool coarse = false);

}  // namespace platform
