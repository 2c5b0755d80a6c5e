#pragma once

#include <vector>

#include "platform/nav/NavMeshData.h"

namespace platform::detail {

// One agent's path corridor: the polygons from where it stands to where its path ends, kept as
// the agent and the end move (the visited polygons merged in at the front or back), as Detour's
// own corridor keeps it, to the bit. It is cheaper where agents walk most: a step that stays in
// its polygon needs no search along the surface, and a level polygon's height is looked up.
class NavCorridor {
public:
    explicit NavCorridor(int maxPolys);

    // A corridor of the one polygon ref, position and end at pos.
    void Reset(dtPolyRef ref, const float* pos);
    // A path of count polygons (fewer than the corridor holds) from the position to target.
    void SetCorridor(const float* target, const dtPolyRef* polys, int count);
    // Walks the position along the surface towards pos; false (nothing moved) when it fails.
    bool MovePosition(const float* pos, const NavMeshData& mesh);
    // Walks the end along the surface towards target; false (nothing moved) when it fails.
    bool MoveTargetPosition(const float* target, const NavMeshData& mesh);
    // The straightened path's next corners from the position (at most max), those within 1 cm of
    // it left out; the count.
    int FindCorners(float* verts, unsigned char* flags, dtPolyRef* polys, int max,
                    const NavMeshData& mesh) const;

    const float* Pos() const { return pos_; }
    const float* Target() const { return target_; }
    dtPolyRef FirstPoly() const { return count_ ? path_[0] : 0; }
    dtPolyRef LastPoly() const { return count_ ? path_[static_cast<std::size_t>(count_ - 1)] : 0; }
    int PathCount() const { return count_; }

private:
    std::vector<dtPolyRef> path_;
    int count_ = 0;
    float pos_[3] = {};
    float target_[3] = {};
};

}  // namespace platform::detail
