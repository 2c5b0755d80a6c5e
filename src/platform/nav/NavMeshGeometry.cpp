#include "platform/nav/NavMeshGeometry.h"

namespace platform {

int NavMeshGeometry::AddVertex(Vector3 v) {
    const int index = static_cast<int>(vertices_.size() / 3);
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return index;
}

void NavMeshGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    const int ia = AddVertex(a);
    const int ib = AddVertex(b);
    const int ic = AddVertex(c);
    indices_.insert(indices_.end(), {ia, ib, ic});
}

void NavMeshGeometry::AddBox(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
    AddBox(center, halfExtents, rotation * Vector3::Right(), rotation * Vector3::Up(),
           rotation * Vector3::Forward());
}

void NavMeshGeometry::AddBox(Vector3 center, Vector3 halfExtents, Vector3 axisX, Vector3 axisY,
                             Vector3 axisZ) {
    // Corner i has bit 0 set for +x, bit 1 for +y, bit 2 for +z.
    const int first = static_cast<int>(vertices_.size() / 3);
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        corners[i] = center + axisX * ((i & 1) ? halfExtents.x : -halfExtents.x) +
                     axisY * ((i & 2) ? halfExtents.y : -halfExtents.y) +
                     axisZ * ((i & 4) ? halfExtents.z : -halfExtents.z);
        AddVertex(corners[i]);
    }
    // Each face's corners in order around it; the order is turned so the front faces outward.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& face : kFaces) {
        const Vector3 a = corners[face[0]], b = corners[face[1]], c = corners[face[2]];
        const Vector3 faceCenter = (a + c) * 0.5f;
        // The walkable side of a triangle is where cross(b - a, c - a) points.
        const bool outward = Vector3::Dot(Vector3::Cross(b - a, c - a), faceCenter - center) > 0;
        int q[4] = {face[0], face[1], face[2], face[3]};
        if (!outward) {
            q[1] = face[3];
            q[3] = face[1];
        }
        indices_.insert(indices_.end(), {first + q[0], first + q[1], first + q[2], first + q[0],
                                         first + q[2], first + q[3]});
    }
}

void NavMeshGeometry::Reserve(std::size_t triangles) {
    vertices_.reserve(vertices_.size() + triangles * 9);
    indices_.reserve(indices_.size() + triangles * 3);
}

void NavMeshGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace platform
