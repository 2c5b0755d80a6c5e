#include "platform/nav/NavCorridor.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cstring>

namespace platform::detail {

namespace {

// The most polygons one move along the surface may cross.
constexpr int kMaxVisited = 16;
// Corners this close to the position (horizontally) count as reached.
constexpr float kReachedCornerDistance = 0.01f;

}  // namespace

NavCorridor::NavCorridor(int maxPolys) : path_(static_cast<std::size_t>(std::max(maxPolys, 1))) {}

void NavCorridor::Reset(dtPolyRef ref, const float* pos) {
    dtVcopy(pos_, pos);
    dtVcopy(target_, pos);
    path_[0] = ref;
    count_ = 1;
}

void NavCorridor::SetCorridor(const float* target, const dtPolyRef* polys, int count) {
    count = std::clamp(count, 0, static_cast<int>(path_.size()) - 1);
    dtVcopy(target_, target);
    std::memcpy(path_.data(), polys, sizeof(dtPolyRef) * static_cast<std::size_t>(count));
    count_ = count;
}

bool NavCorridor::MovePosition(const float* pos, const NavMeshData& mesh) {
    if (count_ == 0) return false;
    // Most steps end in the polygon they start in: the walk along the surface would end at pos
    // itself, having visited that polygon only, and leave the corridor as it is.
    if (dtVisfinite(pos_) && dtVisfinite(pos) && mesh.IsOverPoly(path_[0], pos)) {
        float height = pos_[1];
        mesh.PolyHeight(path_[0], pos, &height, true);
        dtVcopy(pos_, pos);
        pos_[1] = height;
        return true;
    }
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    if (dtStatusFailed(mesh.query->moveAlongSurface(path_[0], pos_, pos, &mesh.filter, result,
                                                    visited, &visitedCount, kMaxVisited)))
        return false;
    count_ = dtMergeCorridorStartMoved(path_.data(), count_, static_cast<int>(path_.size()),
                                       visited, visitedCount);
    // Keep the feet on the surface; off the polygon (on its edge) the height stays.
    float height = pos_[1];
    mesh.PolyHeight(path_[0], result, &height);
    result[1] = height;
    dtVcopy(pos_, result);
    return true;
}

bool NavCorridor::MoveTargetPosition(const float* target, const NavMeshData& mesh) {
    if (count_ == 0) return false;
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    if (dtStatusFailed(mesh.query->moveAlongSurface(path_[static_cast<std::size_t>(count_ - 1)],
                                                    target_, target, &mesh.filter, result, visited,
                                                    &visitedCount, kMaxVisited)))
        return false;
    count_ = dtMergeCorridorEndMoved(path_.data(), count_, static_cast<int>(path_.size()), visited,
                                     visitedCount);
    dtVcopy(target_, result);
    return true;
}

int NavCorridor::FindCorners(float* verts, unsigned char* flags, dtPolyRef* polys, int max,
                             const NavMeshData& mesh) const {
    int count = 0;
    mesh.query->findStraightPath(pos_, target_, path_.data(), count_, verts, flags, polys, &count,
                                 max);
    // Drop the leading corners already reached (the first is the position itself).
    int skip = 0;
    while (skip < count && !(flags[skip] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
           dtVdist2DSqr(&verts[skip * 3], pos_) <= dtSqr(kReachedCornerDistance))
        ++skip;
    if (skip > 0) {
        count -= skip;
        std::memmove(verts, verts + skip * 3, sizeof(float) * 3 * static_cast<std::size_t>(count));
        std::memmove(flags, flags + skip, static_cast<std::size_t>(count));
        std::memmove(polys, polys + skip, sizeof(dtPolyRef) * static_cast<std::size_t>(count));
    }
    // An off-mesh link ends what can be walked straight.
    for (int i = 0; i < count; ++i)
        if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) return i + 1;
    return count;
}

}  // namespace platform::detail
