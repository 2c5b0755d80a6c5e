#include "platform/render/PrimitiveMeshes.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace platform {
namespace {

// Round shapes: segments around the y axis and rings pole to pole, finely and coarsely.
constexpr int kSegments = 16;
constexpr int kRings = 10;
constexpr int kCoarseSegments = 8;
constexpr int kCoarseRings = 6;

std::uint16_t Index(std::size_t i) {
    return static_cast<std::uint16_t>(i);
}

// Adds the triangle a, b, c turned so that it faces away from the centre of the shape along
// its normals (the winding then reads counter-clockwise from outside).
void Triangle(MeshData& mesh, std::size_t a, std::size_t b, std::size_t c) {
    const Vector3 pa = mesh.vertices[a].position;
    const Vector3 pb = mesh.vertices[b].position;
    const Vector3 pc = mesh.vertices[c].position;
    Vector3 faceNormal = Vector3::Cross(pb - pa, pc - pa);
    Vector3 outward = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
    // Left-handed: the cross product of two counter-clockwise edges points away from the
    // viewer, so an outward face has a cross product pointing inward.
    if (Vector3::Dot(faceNormal, outward) > 0) std::swap(b, c);
    mesh.indices.push_back(Index(a));
    mesh.indices.push_back(Index(b));
    mesh.indices.push_back(Index(c));
}

MeshData Box() {
    MeshData mesh;
    const Vector3 normals[6] = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                                Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
    for (Vector3 n : normals) {
        // Two axes spanning the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::Right() : Vector3::Up();
        Vector3 v = Vector3::Cross(n, u);
        std::size_t first = mesh.vertices.size();
        for (int corner = 0; corner < 4; ++corner) {
            float su = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
            float sv = corner >= 2 ? 0.5f : -0.5f;
            mesh.vertices.push_back({n * 0.5f + u * su + v * sv, n});
        }
        Triangle(mesh, first, first + 1, first + 2);
        Triangle(mesh, first, first + 2, first + 3);
    }
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    for (int corner = 0; corner < 4; ++corner) {
        float x = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
        float z = corner >= 2 ? 0.5f : -0.5f;
        mesh.vertices.push_back({{x, 0, z}, Vector3::Up()});
    }
    Triangle(mesh, 0, 1, 2);
    Triangle(mesh, 0, 2, 3);
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    for (int corner = 0; corner < 4; ++corner) {
        float x = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
        float y = corner >= 2 ? 0.5f : -0.5f;
        mesh.vertices.push_back({{x, y, 0}, Vector3::Forward()});
    }
    Triangle(mesh, 0, 1, 2);
    Triangle(mesh, 0, 2, 3);
    return mesh;
}

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by it:
// a sphere for 0, a capsule for 0.5 (the equator ring is then made twice, once for each half,
// and the band between the two is the straight part).
MeshData RoundShape(float stretch, int segments, int rings) {
    MeshData mesh;
    const float radius = 0.5f;
    auto addRing = [&](int ring, float lift) {
        float polar = Mathf::kPi * static_cast<float>(ring) / rings;  // 0 at the top
        float y = std::cos(polar);
        float r = std::sin(polar);
        for (int segment = 0; segment <= segments; ++segment) {
            float around = 2 * Mathf::kPi * static_cast<float>(segment) / segments;
            Vector3 n{r * std::sin(around), y, r * std::cos(around)};
            mesh.vertices.push_back({n * radius + Vector3(0, lift, 0), n});
        }
    };
    for (int ring = 0; ring <= rings / 2; ++ring) addRing(ring, stretch);
    for (int ring = stretch > 0 ? rings / 2 : rings / 2 + 1; ring <= rings; ++ring)
        addRing(ring, -stretch);

    const auto segmentCount = static_cast<std::size_t>(segments);
    const std::size_t stride = segmentCount + 1;
    const std::size_t rows = mesh.vertices.size() / stride;
    for (std::size_t row = 0; row + 1 < rows; ++row)
        for (std::size_t s = 0; s < segmentCount; ++s) {
            std::size_t a = row * stride + s, b = a + 1, c = a + stride, d = c + 1;
            // The first and last rows are single points (the poles): one triangle there.
            if (row > 0) Triangle(mesh, a, c, b);
            if (row + 2 < rows) Triangle(mesh, b, c, d);
        }
    return mesh;
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveShape shape, bool coarse) {
    switch (shape) {
        case PrimitiveShape::Box:
            return Box();
        case PrimitiveShape::Sphere:
            return coarse ? RoundShape(0, kCoarseSegments, kCoarseRings)
                          : RoundShape(0, kSegments, kRings);
        case PrimitiveShape::Capsule:
            return coarse ? RoundShape(0.5f, kCoarseSegments, kCoarseRings)
                          : RoundShape(0.5f, kSegments, kRings);
        case PrimitiveShape::Plane:
            return Plane();
        case PrimitiveShape::Quad:
            return Quad();
    }
    return Box();
}

}  // namespace platform
