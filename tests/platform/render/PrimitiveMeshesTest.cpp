/*
 * Runs one set of geometric checks over a table of shapes. Each mesh is measured vertex by vertex
 * for its bounds, then walked three indices at a time to compare each triangle's winding with its
 * vertex normals.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// Every shape: closed triangles wound counter-clockwise seen from outside (in the left-handed
// world the cross product of the edges then points inward), unit normals pointing outward,
// and the unit size the shape promises.
TEST(PrimitiveMeshes, ShapesAreUnitSizedWithOutwardFacesAndNormals) {
    struct Case {
        const char* what;
        PrimitiveShape shape;
        // Reach from the origin along each axis: the capsule's {0.5, 1, 0.5} means 1 wide and 2
        // high.
        Vector3 halfExtent;
    };
    const Case cases[] = {
        {"box", PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}},
        {"sphere", PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}},
        {"capsule", PrimitiveShape::Capsule, {0.5f, 1, 0.5f}},
        {"plane", PrimitiveShape::Plane, {0.5f, 0, 0.5f}},
        {"quad", PrimitiveShape::Quad, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshData mesh = BuildPrimitiveMesh(c.shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(0u, mesh.indices.size() % 3);
        // Starts inside out, so the first vertex replaces both corners.
        Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_NEAR(1, v.normal.Magnitude(), 1e-4f);
            low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
                   std::min(low.z, v.position.z)};
            high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                    std::max(high.z, v.position.z)};
        }
        EXPECT_NEAR(c.halfExtent.x, high.x, 1e-4f);
        EXPECT_NEAR(-c.halfExtent.x, low.x, 1e-4f);
        EXPECT_NEAR(c.halfExtent.y, high.y, 1e-4f);
        EXPECT_NEAR(-c.halfExtent.y, low.y, 1e-4f);
        EXPECT_NEAR(c.halfExtent.z, high.z, 1e-4f);

        int inwardWound = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            Vector3 cross = Vector3::Cross(b.position - a.position, d.position - a.position);
            // Without area the cross product is zero and shows no winding.
            ASSERT_GT(cross.SqrMagnitude(), 0) << "triangle " << i / 3 << " has no area";
            // Outward: the normals lean away from the centre, the winding's cross product
            // towards it.
            Vector3 centroid = (a.position + b.position + d.position) / 3;
            Vector3 normal = a.normal + b.normal + d.normal;
            // Plane and quad lie flat through the origin, so their centroids are at right angles
            // to the normal and the product would be 0, not above it.
            if (c.shape != PrimitiveShape::Plane && c.shape != PrimitiveShape::Quad) {
                EXPECT_GT(Vector3::Dot(normal, centroid), 0);
            }
            // Corners (0,0,0), (1,0,0), (0,1,0) give the cross product (0,0,1); with three normals
            // of (0,0,-1) the dot product is -3, which counts.
            if (Vector3::Dot(cross, normal) < 0) ++inwardWound;
        }
        // One triangle wound the other way leaves the count short: 36 indices need 12.
        EXPECT_EQ(static_cast<int>(mesh.indices.size() / 3), inwardWound);
    }
}

}  // namespace
}  // namespace platform
