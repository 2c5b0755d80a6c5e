#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// The triangles a navigation mesh is built from: the walkable and blocking surfaces of a
// scene. A triangle's front side (where the agents walk) is the side from which its corners
// a, b, c run clockwise, the way every face of AddBox is made.
class NavMeshGeometry {
public:
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
    // A box of the given centre and half sizes, turned by rotation, as twelve outward triangles.
    void AddBox(Vector3 center, Vector3 halfExtents, Quaternion rotation = Quaternion::Identity());
    // The same with the box's own x, y and z axes (unit, at right angles) given directly.
    void AddBox(Vector3 center, Vector3 halfExtents, Vector3 axisX, Vector3 axisY, Vector3 axisZ);
    void Reserve(std::size_t triangles);
    void Clear();

    bool Empty() const { return indices_.empty(); }
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    // x, y, z of each corner, and three corner indices per triangle.
    const std::vector<float>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

private:
    int AddVertex(Vector3 v);

    std::vector<float> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
