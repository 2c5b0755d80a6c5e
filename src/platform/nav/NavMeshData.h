#pragma once

// Detour's side of a NavMesh, shared by the mesh and the agents inside platform/nav only (no
// header outside this folder may include it: the Detour headers are this library's own).

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshSettings.h"

namespace platform::detail {

// Every polygon the builder makes carries this flag; the query filter asks for it. (Detour's
// default filter rejects polygons whose flags are 0.)
inline constexpr unsigned short kWalkablePolyFlag = 0x01;
inline constexpr int kMaxPathPolys = 1024;

struct NavMeshFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

struct NavMeshData {
    NavMeshSettings settings;
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, NavMeshFree> query;
    dtQueryFilter filter;
    int polyCount = 0;
    int tileCount = 0;
    bool fromCache = false;
    std::uint64_t pathSearches = 0;  // full searches made (FindPath and agents' plans)
    // The height of each level polygon (its corners and its detail surface at one height), NaN
    // for the others; a tile's polygons from levelFirst[tile index] on.
    std::vector<float> levelHeights;
    std::vector<unsigned> levelFirst;
    // Scratch for path queries, sized once.
    std::vector<dtPolyRef> pathPolys = std::vector<dtPolyRef>(kMaxPathPolys);
    std::vector<float> straightPath = std::vector<float>(kMaxPathPolys * 3);

    // Makes the query object and the filter once the mesh holds its tiles.
    bool Finish();
    // The nearest polygon within the box around point (the nearest point itself inside the
    // box); 0 when there is none.
    dtPolyRef NearestPoly(Vector3 point, Vector3 halfExtents, Vector3* nearest) const;
    // Whether pos lies over polygon ref (seen from above), as the query's own test has it; false
    // for a reference that is not the mesh's.
    bool IsOverPoly(dtPolyRef ref, const float* pos) const;
    // The surface height at pos over polygon ref, as the query gives it; false, height left as
    // it was, when pos is not over the polygon. overPoly: the caller knows that it is.
    bool PolyHeight(dtPolyRef ref, const float* pos, float* height, bool overPoly = false) const;
};

inline const float* Ptr(const Vector3& v) {
    return &v.x;
}
inline Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace platform::detail
