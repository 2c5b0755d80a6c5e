#pragma once

namespace platform {

// How a navigation mesh is built from geometry: the voxel grid, the agent it is made for and
// how its outlines are simplified. Lengths in metres unless a field says cells.
struct NavMeshSettings {
    float cellSize = 0.3f;    // horizontal voxel size
    float cellHeight = 0.2f;  // vertical voxel size
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;  // the highest step the agent walks up
    float agentMaxSlopeDegrees = 45;
    float regionMinSize = 8;     // cells on a side: smaller islands are dropped
    float regionMergeSize = 20;  // cells on a side: smaller regions merge into neighbours
    float edgeMaxLength = 12;    // outline edges are split beyond this length
    float edgeMaxError = 1.3f;   // cells an outline may stray from the voxel border
    int vertsPerPoly = 6;
    float detailSampleDistance = 6;  // cells between height samples of the surface detail
    float detailSampleMaxError = 1;  // cell heights the detail surface may stray
    // The mesh is built in square tiles of this many cells (in parallel on several threads);
    // 0 builds one tile over the whole geometry.
    int tileSizeCells = 128;

    bool operator==(const NavMeshSettings&) const = default;
};

}  // namespace platform
