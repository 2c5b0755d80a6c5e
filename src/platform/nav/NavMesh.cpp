/*
 * Turns triangle geometry into a Detour navigation mesh, stores built meshes in checksummed cache
 * files, and answers nearest-point, path and ray queries on them. A build checks its input, sorts
 * the triangles into tiles, runs Recast on worker threads and adds the tiles from the calling
 * thread; a cache load goes straight to adding the stored tiles. Both routes end in
 * NavMeshData::Finish, which must succeed before a query runs, since it creates the query object,
 * sets its filter and fills the table of level heights. FindPath and Raycast are const yet write
 * to buffers in the mesh's shared data, so such calls on one mesh must not overlap.
 */
#include "platform/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshData.h"

namespace platform {

namespace detail {

// Runs after the last tile is added: the counts and the height table are taken from the tiles
// present now, and SaveCache later relies on tileCount.
bool NavMeshData::Finish() {
    query.reset(dtAllocNavMeshQuery());
    // 4096 is the size of the query's node pool; a path search that uses it up ends at the best
    // polygon reached, which FindPath reports as partial.
    if (!query || dtStatusFailed(query->init(mesh.get(), 4096))) return false;
    // This is the flag BuildTile puts on walkable polygons; a polygon without it is passed over by
    // every search that uses this filter.
    filter.setIncludeFlags(kWalkablePolyFlag);
    filter.setExcludeFlags(0);
    polyCount = 0;
    tileCount = 0;
    const dtNavMesh& m = *mesh;
    levelHeights.clear();
    // One entry more than there are tile slots, so the heights of slot i run from levelFirst[i] up
    // to levelFirst[i + 1]. Slots with 3, 0 and 2 polygons give 0, 3, 3, 5.
    levelFirst.assign(static_cast<std::size_t>(m.getMaxTiles()) + 1, 0);
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        levelFirst[static_cast<std::size_t>(i)] = static_cast<unsigned>(levelHeights.size());
        const dtMeshTile* tile = m.getTile(i);
        if (!tile || !tile->header) continue;
        ++tileCount;
        polyCount += tile->header->polyCount;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            const dtPolyDetail& detail = tile->detailMeshes[p];
            // Level means that the outline's corners and the detail vertices all share exactly one
            // height. Off-mesh connections are not ground polygons and do not qualify.
            bool isLevel = poly.getType() == DT_POLYTYPE_GROUND && poly.vertCount > 0;
            const float level = isLevel ? tile->verts[poly.verts[0] * 3 + 1] : 0;
            for (int v = 1; isLevel && v < poly.vertCount; ++v)
                isLevel = tile->verts[poly.verts[v] * 3 + 1] == level;
            for (unsigned v = 0; isLevel && v < detail.vertCount; ++v)
                isLevel = tile->detailVerts[(detail.vertBase + v) * 3 + 1] == level;
            // Sloped polygons get an entry too, so a polygon's index within its tile leads
            // straight to its height. NaN marks them because any ordinary number could be a real
            // height.
            levelHeights.push_back(isLevel ? level : std::numeric_limits<float>::quiet_NaN());
        }
    }
    // The closing bound, which gives the last slot an end like the others.
    levelFirst.back() = static_cast<unsigned>(levelHeights.size());
    return true;
}

// Tests x and z only; the point's height plays no part. A stale or malformed reference gives
// false.
bool NavMeshData::IsOverPoly(dtPolyRef ref, const float* pos) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) return false;
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (int v = 0; v < poly->vertCount; ++v)
        dtVcopy(&verts[v * 3], &tile->verts[poly->verts[v] * 3]);
    return dtPointInPolygon(pos, verts, poly->vertCount);
}

// overPoly is the caller's word that pos lies over the polygon, which saves the outline test. The
// salt is decoded but not compared on the quick way, so with overPoly set the reference must be a
// current one.
bool NavMeshData::PolyHeight(dtPolyRef ref, const float* pos, float* height, bool overPoly) const {
    unsigned salt = 0, tileIndex = 0, polyIndex = 0;
    mesh->decodePolyId(ref, salt, tileIndex, polyIndex);
    // A decoded index can exceed the table, so the tile needs a following entry, and the polygon
    // must come before that entry's start; otherwise the lookup would read another tile's height.
    if (tileIndex + 1 < levelFirst.size()) {
        const unsigned at = levelFirst[tileIndex] + polyIndex;
        // Level: the height is the polygon's wherever the point is over it (which is what the
        // query's search of the detail triangles comes to).
        if (at < levelFirst[tileIndex + 1] && !std::isnan(levelHeights[at]) &&
            (overPoly || IsOverPoly(ref, pos))) {
            *height = levelHeights[at];
            return true;
        }
    }
    // Sloped polygons, points outside the outline and references beyond the table are left to
    // Detour's own search, which also decides whether the call fails.
    return dtStatusSucceed(query->getPolyHeight(ref, pos, height));
}

dtPolyRef NavMeshData::NearestPoly(Vector3 point, Vector3 halfExtents, Vector3* nearest) const {
    dtPolyRef ref = 0;
    float out[3];
    // Detour reports success with a zero reference when it finds no polygon, so the status alone
    // is not enough.
    if (dtStatusFailed(query->findNearestPoly(Ptr(point), Ptr(halfExtents), &filter, &ref, out)) ||
        ref == 0)
        return 0;
    // Detour's search goes by polygon bounds, which may overlap the box while the nearest
    // point lies outside it.
    if (std::fabs(out[0] - point.x) > halfExtents.x ||
        std::fabs(out[1] - point.y) > halfExtents.y || std::fabs(out[2] - point.z) > halfExtents.z)
        return 0;
    if (nearest) *nearest = ToVector(out);
    return ref;
}

}  // namespace detail

namespace {

using detail::NavMeshData;

// Keeps Recast's errors (its progress messages and timers stay off) for the main thread to
// log once the workers are done: the log is the world's, and only the main thread touches it.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }

    // Call it only after the worker using this context has been joined; the list is emptied so
    // that a second call repeats nothing.
    void WriteErrorsToLog() {
        for (const std::string& error : errors_) Log::Write("Navigation mesh build: " + error);
        errors_.clear();
    }

protected:
    // The text is copied because Recast formats it in a buffer that does not outlive the call;
    // length leaves out the terminator.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR)
            errors_.emplace_back(message, static_cast<std::size_t>(length));
    }

private:
    std::vector<std::string> errors_;
};

// Has no destructor and copies share the pointer, so whoever holds the blob last must either give
// it to the mesh or dtFree it, and do so once.
struct TileBlob {
    unsigned char* data = nullptr;  // Detour's allocation; owned until handed to the mesh
    int size = 0;
};

// Everything one tile's build reads, shared by the worker threads (read only).
struct BuildInput {
    // Both pointers are borrowed from BuildMesh's caller; they hold because the workers are joined
    // before BuildMesh returns.
    const NavMeshGeometry* geometry;
    const NavMeshSettings* settings;
    rcConfig base;                     // the settings in voxel units
    std::vector<unsigned char> areas;  // per triangle: walkable or not
    float origin[3];                   // the grid's corner (bounds minimum)
    float top;                         // the bounds' maximum height
    int tilesX = 1, tilesZ = 1;
    // A tile's edge in world units without its border; x and z share it, as tiles are square.
    float tileWorldSize = 0;
    std::vector<std::vector<int>> tileTriangles;  // per tile: indices of the triangles it sees
};

// Recast objects must go back through their own free functions; the overloads let one deleter
// serve each type, so the early returns in BuildTile leak nothing.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Builds one tile's Detour data; an empty blob when the tile has nothing walkable.
TileBlob BuildTile(const BuildInput& in, int tx, int tz, BuildContext& ctx) {
    const std::vector<int>& triangles =
        in.tileTriangles[static_cast<std::size_t>(tz * in.tilesX + tx)];
    // With no triangle in reach there is nothing to rasterize, and the empty blob is skipped when
    // the tiles are added.
    if (triangles.empty()) return {};
    // A copy, since the bounds differ by tile while other workers read the shared one.
    rcConfig cfg = in.base;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The grid starts one border outside the tile and ends one border beyond it. With 0.3 cells,
    // 48-cell tiles and a border of 5, tile 1 covers 14.4 to 28.8 from the origin, and its grid of
    // 58 cells covers 12.9 to 30.3.
    cfg.bmin[0] = in.origin[0] + static_cast<float>(tx) * in.tileWorldSize - border;
    cfg.bmin[1] = in.origin[1];
    cfg.bmin[2] = in.origin[2] + static_cast<float>(tz) * in.tileWorldSize - border;
    cfg.bmax[0] = cfg.bmin[0] + static_cast<float>(cfg.width) * cfg.cs;
    cfg.bmax[1] = in.top;
    cfg.bmax[2] = cfg.bmin[2] + static_cast<float>(cfg.height) * cfg.cs;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return {};
    const float* verts = in.geometry->Vertices().data();
    const int* indices = in.geometry->Indices().data();
    for (int t : triangles) {
        const int* tri = indices + t * 3;
        // Unwalkable triangles are rasterized too, as they still block. The climb is the height
        // difference within which merged spans keep the walkable mark.
        if (!rcRasterizeTriangle(&ctx, verts + tri[0] * 3, verts + tri[1] * 3, verts + tri[2] * 3,
                                 in.areas[static_cast<std::size_t>(t)], *solid, cfg.walkableClimb))
            return {};
    }
    // The order matters: the first filter can make a span walkable again (a low obstacle an agent
    // steps over), while the next two only take spans away, so they must judge its result as well.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return {};
    // The compact form holds what the later steps read, so the voxels are released early; several
    // workers may hold such grids at once.
    solid.reset();
    // Shrinks the area by the agent's radius, so that a path for the agent's centre keeps its body
    // clear of walls. It has to come before the regions are formed.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    // rcBuildRegions grows its regions from this distance field and needs it built first.
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    // The border size marks the outer cells as border regions, which get no polygons; neighbouring
    // tiles would otherwise overlap there.
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return {};

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                      *contours, RC_CONTOUR_TESS_WALL_EDGES))
        return {};
    // Nothing walkable survived the filters and the erosion. That is an ordinary empty tile, so no
    // error is logged.
    if (contours->nconts == 0) return {};
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return {};
    RecastPtr<rcPolyMeshDetail> detailMesh(rcAllocPolyMeshDetail());
    if (!detailMesh || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *detailMesh))
        return {};
    // The detail builder was the last to read the compact field and the contours.
    chf.reset();
    contours.reset();
    if (polys->npolys == 0) return {};
    // The detail builder lifts its vertices a cell above the polygons' own corners; lowered,
    // the surface inside a polygon meets its corners again (no steps of a cell on slopes).
    for (int i = 0; i < detailMesh->nverts; ++i) detailMesh->verts[i * 3 + 1] -= cfg.ch;
    // Recast leaves the flags at zero, and the query filter set in Finish refuses such polygons.
    for (int i = 0; i < polys->npolys; ++i)
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = detail::kWalkablePolyFlag;

    // Polygon vertices are in cells, which Detour turns into world units with bmin, cs and ch
    // below; the detail vertices are already in world units.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detailMesh->meshes;
    params.detailVerts = detailMesh->verts;
    params.detailVertsCount = detailMesh->nverts;
    params.detailTris = detailMesh->tris;
    params.detailTriCount = detailMesh->ntris;
    // These three are in world units, so they come from the settings and not from cfg, which holds
    // them in cells.
    params.walkableHeight = in.settings->agentHeight;
    params.walkableRadius = in.settings->agentRadius;
    params.walkableClimb = in.settings->agentMaxClimb;
    // Detour's tile y is the z axis here. The pair fixes where addTile places the tile, so it must
    // agree with the mesh origin and tile size that BuildMesh sets.
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // Taken from the polygon mesh and not from cfg: Recast has removed the border from these
    // bounds, and the vertices count from them.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding-volume tree spares box queries such as NearestPoly a walk over every polygon in
    // the tile.
    params.buildBvTree = true;
    TileBlob blob;
    // A refusal costs only this tile: the error is kept for the log and the build goes on without
    // it.
    if (!dtCreateNavMeshData(&params, &blob.data, &blob.size)) {
        ctx.log(RC_LOG_ERROR, "tile %d,%d: too many vertices or polygons", tx, tz);
        return {};
    }
    return blob;
}

// The comparisons are phrased so that a NaN in a checked value fails. vertsPerPoly is capped
// because Detour polygons have fixed vertex arrays.
bool ValidSettings(const NavMeshSettings& s) {
    return s.cellSize > 0 && s.cellHeight > 0 && s.agentRadius >= 0 && s.agentHeight > 0 &&
           s.agentMaxClimb >= 0 && s.vertsPerPoly >= 3 && s.vertsPerPoly <= DT_VERTS_PER_POLYGON &&
           s.tileSizeCells >= 0 && s.edgeMaxLength >= 0 && s.edgeMaxError >= 0;
}

// Returns null, with a line in the log, when no mesh comes out. A tile that fails is left out, and
// the mesh still stands if at least one tile was added.
std::shared_ptr<NavMesh> BuildMesh(const NavMeshGeometry& geometry, const NavMeshSettings& s) {
    if (geometry.Empty()) {
        Log::Write("Navigation mesh build: no geometry to build from");
        return nullptr;
    }
    if (!ValidSettings(s)) {
        Log::Write("Navigation mesh build: invalid settings");
        return nullptr;
    }
    const std::vector<float>& verts = geometry.Vertices();
    const std::vector<int>& indices = geometry.Indices();
    const int vertexCount = static_cast<int>(verts.size() / 3);
    const int triangleCount = static_cast<int>(geometry.TriangleCount());
    // Recast indexes the vertices without checking, so a bad index has to be stopped here.
    for (int index : indices)
        if (index < 0 || index >= vertexCount) {
            Log::Write("Navigation mesh build: a triangle refers to a missing vertex");
            return nullptr;
        }
    // One NaN or infinity would spoil the bounds, and with them the grid size and the tile indices
    // cast to int below.
    for (float v : verts)
        if (!std::isfinite(v)) {
            Log::Write("Navigation mesh build: the geometry holds a non-finite coordinate");
            return nullptr;
        }

    BuildInput in;
    in.geometry = &geometry;
    in.settings = &s;
    float bmin[3], bmax[3];
    rcCalcBounds(verts.data(), vertexCount, bmin, bmax);
    rcConfig& cfg = in.base;
    // The zeros matter: borderSize stays 0 for an untiled build, and both the tile bounds and the
    // triangle sorting then add no margin.
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // abler than asked. With 0.25 high cells, a height of 1.8 becomes 8 cells and a climb of 0.4
    // becomes 1; a radius of 0.5 with 0.3 cells becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give a region's side in cells and Recast wants its area, so 8 becomes 64.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    // The setting counts in cells, so 6 with 0.3 cells samples every 1.8 units. A distance of 0
    // turns the inner sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

    // Recast puts a surface at the top of the voxel it falls in. With the grid's floor just
    // above a whole number of cells, a surface at a multiple of the cell height (a floor at 0)
    // comes out where it is rather than a cell higher.
    bmin[1] = std::floor(bmin[1] / s.cellHeight) * s.cellHeight + s.cellHeight * 0.005f;
    int gridW = 0, gridH = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &gridW, &gridH);
    // The size is rounded to the nearest cell, so geometry narrower than half a cell would give a
    // grid of no width.
    gridW = std::max(gridW, 1);
    gridH = std::max(gridH, 1);
    if (s.tileSizeCells > 0) {
        cfg.tileSize = s.tileSizeCells;
        // The margin holds the erosion's full radius and a few cells more, so what happens at the
        // grid's edge stays outside the tile. A radius of 2 gives a border of 5, and 48-cell tiles
        // then get grids 58 wide.
        cfg.borderSize = cfg.walkableRadius + 3;
        cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
        // Rounds up so that the last, partly filled tile counts: 100 cells in tiles of 48 give 147
        // / 48 = 3.
        in.tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
        in.tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
        in.tileWorldSize = static_cast<float>(cfg.tileSize) * s.cellSize;
    } else {
        cfg.width = gridW;
        cfg.height = gridH;
        // One square tile over the longer side. The extra cell keeps a vertex on the far edge
        // inside tile 0.
        in.tileWorldSize = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]) + s.cellSize;
    }
    rcVcopy(in.origin, bmin);
    in.top = bmax[1];

    // Detour's references hold the tile and the polygon in 22 bits (the rest checks for
    // staleness), so the tile count bounds the polygons a tile may have.
    const int tileCount = in.tilesX * in.tilesZ;
    // Bits needed to number the tiles: 1 tile needs 0, 5 need 3 and 12 need 4. In the last case 18
    // bits are left, or 262144 polygons a tile.
    const int tileBits = std::max(0, static_cast<int>(std::ceil(std::log2(tileCount))));
    // At 14 bits a tile can still hold 256 polygons; more tiles would leave too little room for
    // each.
    if (tileBits > 14) {
        Log::Write("Navigation mesh build: the geometry spans too many tiles; use larger tiles");
        return nullptr;
    }

    BuildContext ctx;
    // Zero is Recast's unwalkable area, and the marking only writes to triangles that are flat
    // enough, so the steep ones keep it.
    in.areas.assign(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, s.agentMaxSlopeDegrees, verts.data(), vertexCount, indices.data(),
                            triangleCount, in.areas.data());

    // Hand each tile the triangles whose bounds touch it, border included.
    in.tileTriangles.resize(static_cast<std::size_t>(tileCount));
    const float border = static_cast<float>(cfg.borderSize) * s.cellSize;
    // The border pushes triangles at the rim past the grid: -1.5 in tiles of 14.4 floors to -1.
    // The clamp puts them in the edge tile.
    const auto tileOf = [&](float v, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / in.tileWorldSize)), 0,
                          count - 1);
    };
    for (int t = 0; t < triangleCount; ++t) {
        float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (int k = 0; k < 3; ++k) {
            const float* v = verts.data() + indices[static_cast<std::size_t>(t * 3 + k)] * 3;
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        // Widening the triangle by the border does the same as widening each tile. With 14.4 tiles
        // and a border of 1.5, a triangle from 13.5 to 14.0 reaches from 12.0 to 15.5 and goes to
        // tiles 0 and 1.
        const int x0 = tileOf(lo[0] - border, bmin[0], in.tilesX);
        const int x1 = tileOf(hi[0] + border, bmin[0], in.tilesX);
        const int z0 = tileOf(lo[1] - border, bmin[2], in.tilesZ);
        const int z1 = tileOf(hi[1] + border, bmin[2], in.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                in.tileTriangles[static_cast<std::size_t>(z * in.tilesX + x)].push_back(t);
    }

    // Tiles are independent: build them on a few threads, then add them in order.
    std::vector<TileBlob> blobs(static_cast<std::size_t>(tileCount));
    // Each fetch hands out one tile number, so a blob slot has a single writer, and as the vector
    // never changes size meanwhile, no lock is needed.
    std::atomic<int> next{0};
    // hardware_concurrency may return 0, which the clamp lifts to 1. There is no use in more
    // threads than tiles: 16 cores and 3 tiles give 3.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                                   std::min(8, tileCount));
    // One context per worker, so errors are gathered without a lock. The vector has its full size
    // before the first thread starts, which keeps the references valid.
    std::vector<BuildContext> contexts(static_cast<std::size_t>(threads));
    const auto work = [&](BuildContext& local) {
        for (int i = next++; i < tileCount; i = next++)
            blobs[static_cast<std::size_t>(i)] = BuildTile(in, i % in.tilesX, i / in.tilesX, local);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does a share of the work itself, with contexts[0].
    for (int i = 1; i < threads; ++i)
        pool.emplace_back(work, std::ref(contexts[static_cast<std::size_t>(i)]));
    work(contexts[0]);
    // Everything below reads the blobs and contexts, so all workers must have ended first.
    for (std::thread& t : pool) t.join();
    ctx.WriteErrorsToLog();
    for (BuildContext& c : contexts) c.WriteErrorsToLog();

    auto data = std::make_unique<NavMeshData>();
    data->settings = s;
    data->mesh.reset(dtAllocNavMesh());
    dtNavMeshParams params{};
    // The same corner the tiles were laid out from, raised floor included; another origin would
    // put tile coordinates and positions out of step.
    rcVcopy(params.orig, bmin);
    params.tileWidth = in.tileWorldSize;
    params.tileHeight = in.tileWorldSize;
    params.maxTiles = 1 << tileBits;
    // Tile and polygon bits always add up to 22. With 32-bit references that leaves 10 for the
    // salt, the fewest Detour's init accepts.
    params.maxPolys = 1 << (22 - tileBits);
    bool ok = data->mesh && dtStatusSucceed(data->mesh->init(&params));
    bool any = false;
    // Runs through every blob even when the mesh could not be set up, since the tiles' data must
    // still be freed.
    for (TileBlob& blob : blobs) {
        if (!blob.data) continue;
        // With DT_TILE_FREE_DATA the mesh owns the data once addTile succeeds; after a failure it
        // is still ours to free.
        if (ok && dtStatusSucceed(
                      data->mesh->addTile(blob.data, blob.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            any = true;
        } else {
            dtFree(blob.data);
        }
        blob.data = nullptr;
    }
    // The order keeps Finish from running without a mesh or without tiles. The one message also
    // covers a mesh or query that could not be set up.
    if (!ok || !any || !data->Finish()) {
        Log::Write("Navigation mesh build: nothing walkable in " + std::to_string(triangleCount) +
                   " triangles");
        return nullptr;
    }
    return std::make_shared<NavMesh>(std::move(data));
}

// ---- Cache files: magic, format, key, mesh parameters, then each tile's Detour data; a
// checksum of everything before it closes the file, so a damaged file is never fed to Detour.

constexpr char kCacheMagic[8] = {'V', 'X', 'N', 'A', 'V', 'M', 'S', 'H'};
// Stored in the file and hashed into the key. The key otherwise covers only settings and geometry,
// so raise this when the file layout changes or when the build gives another mesh for the same
// input; old files then no longer match.
constexpr std::uint32_t kCacheFormat = 1;

// 64-bit FNV-1a, which serves as both the cache key and the file checksum. Successive Add calls
// hash like one run of bytes, so their order matters and their boundaries do not.
class Fnv {
public:
    void Add(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    }
    // Hashes the value's bytes as they lie in memory, so the type's width counts, and 0.0 and -0.0
    // differ.
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof(value));
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// The key is padded to 16 hex digits, so 255 gives navmesh-00000000000000ff.bin. The name is
// always 28 characters and fits the buffer.
std::filesystem::path CachePath(const std::string& folder, std::uint64_t key) {
    char name[40];
    std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return std::filesystem::path(folder) / name;
}

// Any mismatch, damage or failure returns null without a log line; BuildCached takes that as a
// miss and builds anew.
std::shared_ptr<NavMesh> LoadCache(const std::filesystem::path& path, std::uint64_t key,
                                   const NavMeshSettings& settings) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::size_t at = 0;
    // at never passes the end, so the subtraction cannot wrap, whereas at + size could overflow. A
    // failed read moves nothing.
    const auto read = [&](void* out, std::size_t size) {
        if (bytes.size() - at < size) return false;
        std::memcpy(out, bytes.data() + at, size);
        at += size;
        return true;
    };
    // Must come before the subtraction below, which would wrap for a shorter file.
    if (bytes.size() < sizeof(std::uint64_t)) return nullptr;
    Fnv sum;
    sum.Add(bytes.data(), bytes.size() - sizeof(std::uint64_t));
    std::uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + bytes.size() - sizeof(stored), sizeof(stored));
    if (stored != sum.Value()) return nullptr;
    // With the checksum cut off, the reads cannot run into it, and the test at the end can ask for
    // every byte to be used.
    bytes.resize(bytes.size() - sizeof(stored));

    char magic[8];
    std::uint32_t format = 0;
    std::uint64_t fileKey = 0;
    dtNavMeshParams params{};
    std::int32_t tiles = 0;
    // Reads the fields in the order SaveCache writes them. The key is compared although the name
    // carries it, so a file renamed to another key is refused.
    if (!read(magic, sizeof(magic)) || std::memcmp(magic, kCacheMagic, sizeof(magic)) != 0 ||
        !read(&format, sizeof(format)) || format != kCacheFormat ||
        !read(&fileKey, sizeof(fileKey)) || fileKey != key || !read(&params, sizeof(params)) ||
        !read(&tiles, sizeof(tiles)) || tiles <= 0)
        return nullptr;
    auto data = std::make_unique<NavMeshData>();
    data->settings = settings;
    data->fromCache = true;
    data->mesh.reset(dtAllocNavMesh());
    if (!data->mesh || dtStatusFailed(data->mesh->init(&params))) return nullptr;
    for (std::int32_t i = 0; i < tiles; ++i) {
        std::int32_t size = 0;
        // The size is held against the bytes left before anything is allocated for it.
        if (!read(&size, sizeof(size)) || size <= 0 ||
            bytes.size() - at < static_cast<std::size_t>(size))
            return nullptr;
        // Detour's allocator is needed because the mesh releases the tile with dtFree.
        auto* tile =
            static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
        if (!tile || !read(tile, static_cast<std::size_t>(size)) ||
            dtStatusFailed(data->mesh->addTile(tile, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // Only the tile not taken over is freed here; those added before belong to the mesh
            // and go with data.
            dtFree(tile);
            return nullptr;
        }
    }
    // Bytes left over mean the contents do not match the tile count, so the file is refused.
    if (at != bytes.size() || !data->Finish()) return nullptr;
    return std::make_shared<NavMesh>(std::move(data));
}

// Writes through a temporary file renamed into place, so a reader never sees half a file.
bool SaveCache(const NavMesh& mesh, const std::filesystem::path& path, std::uint64_t key) {
    const dtNavMesh& m = *mesh.Data().mesh;
    std::vector<char> bytes;
    const auto write = [&](const void* p, std::size_t size) {
        const std::size_t at = bytes.size();
        bytes.resize(at + size);
        std::memcpy(bytes.data() + at, p, size);
    };
    // Order and types here must match the reads in LoadCache. Values are written as they lie in
    // memory, without converting byte order.
    write(kCacheMagic, sizeof(kCacheMagic));
    write(&kCacheFormat, sizeof(kCacheFormat));
    write(&key, sizeof(key));
    write(m.getParams(), sizeof(dtNavMeshParams));
    // Finish counted the tiles with the same header test as the loop below, so this number equals
    // the blocks that follow.
    std::int32_t tiles = mesh.TileCount();
    write(&tiles, sizeof(tiles));
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* tile = m.getTile(i);
        if (!tile || !tile->header) continue;
        const std::int32_t size = tile->dataSize;
        write(&size, sizeof(size));
        write(tile->data, static_cast<std::size_t>(size));
    }
    Fnv sum;
    sum.Add(bytes.data(), bytes.size());
    const std::uint64_t checksum = sum.Value();
    write(&checksum, sizeof(checksum));

    std::error_code error;
    // A failure needs no check here, as opening the temporary file in a missing folder fails and
    // returns false.
    std::filesystem::create_directories(path.parent_path(), error);
    // Named for this process, so two runs storing the same mesh never write one file at once.
    std::filesystem::path temporary = path;
    temporary += ".";
    temporary += std::to_string(::getpid());
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    // The stream has gone out of scope by now, so its buffer is written out before the file takes
    // its final name.
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

}  // namespace

std::shared_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry,
                                        const NavMeshSettings& settings) {
    return BuildMesh(geometry, settings);
}

// Settings are hashed one by one, so padding in the struct cannot change the key. A new setting
// that affects the mesh must be added here, or a cached mesh built with another value would be
// loaded.
std::uint64_t NavMesh::CacheKey(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    Fnv hash;
    hash.Add(kCacheFormat);
    const NavMeshSettings& s = settings;
    for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb,
                    s.agentMaxSlopeDegrees, s.regionMinSize, s.regionMergeSize, s.edgeMaxLength,
                    s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
        hash.Add(f);
    hash.Add(s.vertsPerPoly);
    hash.Add(s.tileSizeCells);
    // The vertex count marks where vertex bytes end and index bytes begin, so moving data between
    // the two changes the key.
    hash.Add(geometry.Vertices().size());
    hash.Add(geometry.Vertices().data(), geometry.Vertices().size() * sizeof(float));
    hash.Add(geometry.Indices().data(), geometry.Indices().size() * sizeof(int));
    return hash.Value();
}

std::shared_ptr<NavMesh> NavMesh::BuildCached(const NavMeshGeometry& geometry,
                                              const NavMeshSettings& settings,
                                              const std::string& cacheFolder) {
    // An empty folder name turns caching off.
    if (cacheFolder.empty()) return Build(geometry, settings);
    const std::uint64_t key = CacheKey(geometry, settings);
    const std::filesystem::path path = CachePath(cacheFolder, key);
    if (auto cached = LoadCache(path, key, settings)) return cached;
    auto mesh = Build(geometry, settings);
    // The mesh is returned whether or not it could be stored.
    if (mesh && !SaveCache(*mesh, path, key))
        Log::Write("Navigation mesh cache: could not write " + path.string());
    return mesh;
}

NavMesh::NavMesh(std::unique_ptr<detail::NavMeshData> data) : data_(std::move(data)) {}
// Defaulted here, where NavMeshData is a complete type, as unique_ptr needs in order to delete it.
NavMesh::~NavMesh() = default;

const NavMeshSettings& NavMesh::Settings() const {
    return data_->settings;
}
int NavMesh::PolyCount() const {
    return data_->polyCount;
}
int NavMesh::TileCount() const {
    return data_->tileCount;
}
bool NavMesh::LoadedFromCache() const {
    return data_->fromCache;
}
std::uint64_t NavMesh::PathSearches() const {
    return data_->pathSearches;
}

std::optional<Vector3> NavMesh::Nearest(Vector3 point, Vector3 halfExtents) const {
    Vector3 nearest;
    if (!data_->NearestPoly(point, halfExtents, &nearest)) return std::nullopt;
    return nearest;
}

bool NavMesh::IsOnMesh(Vector3 point, float maxDistance) const {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return false;
    const Vector3 extents(maxDistance, maxDistance, maxDistance);
    Vector3 nearest;
    if (!data_->NearestPoly(point, extents, &nearest)) return false;
    // The search box reaches farther at its corners than maxDistance. For a distance of 1, a point
    // off by 0.8 on x and y is in the box, but 1.28 exceeds 1. The small term absorbs rounding.
    return (nearest - point).SqrMagnitude() <= maxDistance * maxDistance + 1e-6f;
}

// Snaps both ends to the mesh, finds the polygons between them and straightens them into corners.
// The list is cleared first, so it is empty when the result is None.
NavPathStatus NavMesh::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    corners.clear();
    NavMeshData& d = *data_;
    Vector3 start, goal;
    const dtPolyRef startRef = d.NearestPoly(from, kAgentSnapHalfExtents, &start);
    if (!startRef) return NavPathStatus::None;
    dtPolyRef goalRef = d.NearestPoly(to, kAgentSnapHalfExtents, &goal);
    // Only the goal gets a second try with the destination's own box; the start must lie within
    // the agent's.
    if (!goalRef) goalRef = d.NearestPoly(to, kDestinationSnapHalfExtents, &goal);
    if (!goalRef) return NavPathStatus::None;
    int count = 0;
    // Counted once both ends are on the mesh, whether or not the search then succeeds.
    ++d.pathSearches;
    const dtStatus status =
        d.query->findPath(startRef, goalRef, detail::Ptr(start), detail::Ptr(goal), &d.filter,
                          d.pathPolys.data(), &count, detail::kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return NavPathStatus::None;
    // A path too long for the buffer comes back cut off without the partial flag, so the last
    // polygon is compared with the goal as well.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) ||
                         d.pathPolys[static_cast<std::size_t>(count - 1)] != goalRef;
    if (partial) {
        // End at the point of the last reachable polygon nearest the goal.
        float closest[3];
        d.query->closestPointOnPoly(d.pathPolys[static_cast<std::size_t>(count - 1)],
                                    detail::Ptr(goal), closest, nullptr);
        goal = detail::ToVector(closest);
    }
    int straightCount = 0;
    // The first corner is the snapped start and not from itself. Flags and polygon references are
    // not asked for, hence the null pointers.
    d.query->findStraightPath(detail::Ptr(start), detail::Ptr(goal), d.pathPolys.data(), count,
                              d.straightPath.data(), nullptr, nullptr, &straightCount,
                              detail::kMaxPathPolys);
    for (int i = 0; i < straightCount; ++i)
        corners.push_back(detail::ToVector(&d.straightPath[static_cast<std::size_t>(i * 3)]));
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

// True means the way is blocked. False means either a clear way or a ray that could not be cast,
// and hit is then left unwritten.
bool NavMesh::Raycast(Vector3 from, Vector3 to, Vector3* hit) const {
    NavMeshData& d = *data_;
    Vector3 start;
    const dtPolyRef startRef = d.NearestPoly(from, kAgentSnapHalfExtents, &start);
    if (!startRef) return false;
    float t = 0;
    float normal[3];
    int count = 0;
    if (dtStatusFailed(d.query->raycast(startRef, detail::Ptr(start), detail::Ptr(to), &d.filter,
                                        &t, normal, d.pathPolys.data(), &count,
                                        detail::kMaxPathPolys)))
        return false;
    if (t >= 1) return false;  // FLT_MAX: nothing in the way
    // t is the fraction of the way from the snapped start: from x 2 to x 10, a t of 0.25 gives 4.
    // The height found this way is replaced by the surface's, and stays only if that lookup fails.
    if (hit) {
        *hit = start + (to - start) * t;
        // The hit lies on the last polygon walked; its height comes from that polygon.
        float h = hit->y;
        if (count > 0 &&
            dtStatusSucceed(d.query->getPolyHeight(d.pathPolys[static_cast<std::size_t>(count - 1)],
                                                   detail::Ptr(*hit), &h)))
            hit->y = h;
    }
    return true;
}

// Writes three points in a row for each triangle of the detail surface, without sharing vertices,
// and replaces what out held.
void NavMesh::Triangles(std::vector<Vector3>& out) const {
    out.clear();
    const dtNavMesh& m = *data_->mesh;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* tile = m.getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links without a surface to draw triangles from.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            const dtPolyDetail& pd = tile->detailMeshes[p];
            for (int j = 0; j < pd.triCount; ++j) {
                // Each detail triangle takes four bytes: three vertex indices and one of edge
                // flags, which is not needed here.
                const unsigned char* t =
                    &tile->detailTris[(pd.triBase + static_cast<unsigned>(j)) * 4];
                for (int k = 0; k < 3; ++k) {
                    // Indices below the polygon's vertex count mean its own corners, and the rest
                    // count on into its detail vertices. With 5 corners and a vertBase of 40,
                    // index 6 is detail vertex 41.
                    const float* v =
                        t[k] < poly.vertCount
                            ? &tile->verts[poly.verts[t[k]] * 3]
                            : &tile->detailVerts[(pd.vertBase + t[k] - poly.vertCount) * 3];
                    out.push_back(detail::ToVector(v));
                }
            }
        }
    }
}

}  // namespace platform
