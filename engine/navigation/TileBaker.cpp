/*
 * Turns collected triangles into compressed layers for Detour's tile cache, with Recast doing the
 * voxel work. BakeTiles lays a grid over the scene's bounds, and TileBuilder sorts the triangles
 * into its tiles and builds one tile per call. Several threads share that builder, so Build keeps
 * its working state in locals, and each result goes into its own tile's slot. The slots are joined
 * in tile order at the end, so the order of the layers does not depend on which thread finished
 * first.
 */
#include "engine/navigation/internal/TileBaker.h"

#include "engine/navigation/internal/NavigationInputs.h"
#include "engine/navigation/internal/TileCompressor.h"

#include <DetourAlloc.h>
#include <DetourTileCache.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace engine::detail {

VoxelSizes VoxelSizes::Of(const NavigationSettings& s)
{
    // Rounded against the agent, so it is never sent where it does not fit: height and radius go
    // up, climb goes down. The default settings give a height of 10 cells, a climb of 2 (from
    // 2.25), a radius of 2 (from 1.33) and a border of 5.
    VoxelSizes v;
    v.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    v.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    v.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Erosion at a tile's edge has to see the ground beyond it, so the border must be at least the
    // radius wide.
    v.border = v.walkableRadius + 3;
    return v;
}

namespace {

// Recast's objects have to go back through its own free functions; with this the early returns in
// Build leak nothing.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, HeightfieldDeleter>;

// The triangles each tile (with its border) overlaps, so a tile rasterizes only those.
std::vector<std::vector<int>> TrianglesByTile(const NavigationInputs& in, const TileGrid& grid, float margin)
{
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(grid.tilesX) * grid.tilesZ);
    const int count = static_cast<int>(in.triangles.size() / 3);
    for (int t = 0; t < count; ++t) {
        float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const float* v = &in.vertices[static_cast<std::size_t>(in.triangles[t * 3 + k]) * 3];
            minX = std::min(minX, v[0]), maxX = std::max(maxX, v[0]);
            minZ = std::min(minZ, v[2]), maxZ = std::max(maxZ, v[2]);
        }
        // Clamped, because the margin reaches past the grid at its outer sides: an offset of -1.5
        // floors to -1 and becomes tile 0.
        const auto cell = [&](float value, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((value - origin) / grid.tileWidth)), 0, count - 1);
        };
        // With tiles 19.2 wide and a margin of 1.5, a triangle from 18 to 18.5 covers 16.5 to 20
        // and goes into tiles 0 and 1, as it lies in the border of the second.
        const int x0 = cell(minX - margin, grid.origin[0], grid.tilesX), x1 = cell(maxX + margin, grid.origin[0], grid.tilesX);
        const int z0 = cell(minZ - margin, grid.origin[2], grid.tilesZ), z1 = cell(maxZ + margin, grid.origin[2], grid.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                buckets[static_cast<std::size_t>(z) * grid.tilesX + x].push_back(t);
    }
    return buckets;
}

// Holds references to the inputs, settings and grid, so all three must outlive it, and the grid
// must be filled in before it is made.
class TileBuilder {
public:
    TileBuilder(const NavigationInputs& in, const NavigationSettings& settings, const TileGrid& grid)
        : in(in), settings(settings), grid(grid), sizes(VoxelSizes::Of(settings))
    {
        cfg.cs = settings.cellSize;
        cfg.ch = settings.cellHeight;
        cfg.walkableSlopeAngle = settings.agentSlope;
        cfg.walkableHeight = sizes.walkableHeight;
        cfg.walkableClimb = sizes.walkableClimb;
        cfg.walkableRadius = sizes.walkableRadius;
        cfg.tileSize = settings.tileSize;
        cfg.borderSize = sizes.border;
        // The border lies on both sides: 64 cells with a border of 5 make 74.
        cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
        buckets = TrianglesByTile(in, grid, static_cast<float>(cfg.borderSize) * cfg.cs);
    }

    // The compressed layers of tile (x, z); none where nothing is walkable.
    std::vector<std::vector<unsigned char>> Build(int x, int z)
    {
        std::vector<std::vector<unsigned char>> layers;
        const std::vector<int>& triangles = buckets[static_cast<std::size_t>(z) * grid.tilesX + x];
        if (triangles.empty())
            return layers;
        // Logging and timers are off, and each call has its own context, so the threads share
        // none.
        rcContext ctx(false);
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        // The height range is the whole scene's, so cell heights count from the same level in
        // every tile. Sideways the box grows by the border, to match cfg.width.
        float bmin[3] = {grid.origin[0] + x * grid.tileWidth - border, in.boundsMin.y,
                         grid.origin[2] + z * grid.tileWidth - border};
        float bmax[3] = {grid.origin[0] + (x + 1) * grid.tileWidth + border, in.boundsMax.y + settings.agentHeight,
                         grid.origin[2] + (z + 1) * grid.tileWidth + border};
        Owned<rcHeightfield> solid(rcAllocHeightfield());
        // A failure here or below gives a tile without layers; the caller cannot tell it from one
        // with nothing to walk on.
        if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, bmin, bmax, cfg.cs, cfg.ch))
            return layers;
        for (int t : triangles) {
            const int* tri = &in.triangles[static_cast<std::size_t>(t) * 3];
            rcRasterizeTriangle(&ctx, &in.vertices[tri[0] * 3u], &in.vertices[tri[1] * 3u], &in.vertices[tri[2] * 3u],
                                in.triangleAreas[t], *solid, cfg.walkableClimb);
        }
        // This filter makes low steps walkable, while the next two take away ledges and places too
        // low to stand in. They come later so that they have the last word.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
        Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
        if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
            return layers;
        // The compact field replaces it, and freeing it now lowers the peak memory while several
        // tiles are in work.
        solid.reset();
        // Takes the agent's radius off every edge, so its centre may stand anywhere on what is
        // left.
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
            return layers;
        // Stored as area + 1 because 0 is Recast's mark for ground that cannot be walked on: area
        // 3 is written as 4. Where volumes overlap, the later one wins.
        for (const AreaVolumeShape& volume : in.volumes)
            rcMarkConvexPolyArea(&ctx, volume.footprint.data(), static_cast<int>(volume.footprint.size() / 3),
                                 volume.minY, volume.maxY, static_cast<unsigned char>(volume.area + 1), *compact);
        Owned<rcHeightfieldLayerSet> set(rcAllocHeightfieldLayerSet());
        // A cache layer holds one height per cell, so a bridge and the road under it end up in
        // separate layers.
        if (!set || !rcBuildHeightfieldLayers(&ctx, *compact, cfg.borderSize, cfg.walkableHeight, *set))
            return layers;
        for (int i = 0; i < set->nlayers; ++i) {
            const rcHeightfieldLayer& layer = set->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = x;
            header.ty = z;
            header.tlayer = i;
            std::copy(layer.bmin, layer.bmin + 3, header.bmin);
            std::copy(layer.bmax, layer.bmax + 3, header.bmax);
            // The layer is without the border, so this is the tile size in cells, and it has to
            // fit in 8 bits.
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            unsigned char* data = nullptr;
            int size = 0;
            if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                     &data, &size)))
                continue;
            // Copied out because Detour allocated the buffer, which has to be released with
            // dtFree.
            layers.emplace_back(data, data + size);
            dtFree(data);
        }
        return layers;
    }

private:
    const NavigationInputs& in;
    const NavigationSettings& settings;
    const TileGrid& grid;
    VoxelSizes sizes;
    rcConfig cfg{};
    std::vector<std::vector<int>> buckets;
    TileCompressor compressor;
};

} // namespace

BakedTiles BakeTiles(const NavigationInputs& in, const NavigationSettings& settings, int threads)
{
    BakedTiles baked;
    // Without input the grid keeps its defaults and there are no layers.
    if (in.Empty())
        return baked;
    TileGrid& grid = baked.grid;
    grid.tileWidth = static_cast<float>(settings.tileSize) * settings.cellSize;
    grid.origin[0] = in.boundsMin.x, grid.origin[1] = in.boundsMin.y, grid.origin[2] = in.boundsMin.z;
    // Rounded up so the last tile covers the rest: a width of 50 with tiles of 19.2 gives 3. A
    // scene with no extent still gets one tile.
    grid.tilesX = std::max(1, static_cast<int>(std::ceil((in.boundsMax.x - in.boundsMin.x) / grid.tileWidth)));
    grid.tilesZ = std::max(1, static_cast<int>(std::ceil((in.boundsMax.z - in.boundsMin.z) / grid.tileWidth)));

    TileBuilder builder(in, settings, grid);
    const int tiles = grid.tilesX * grid.tilesZ;
    std::vector<std::vector<std::vector<unsigned char>>> byTile(static_cast<std::size_t>(tiles));
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic counter hands out each tile once, so quick threads simply take more. With 3
        // tiles along x, number 7 is tile (1, 2).
        for (int t = next++; t < tiles; t = next++)
            byTile[static_cast<std::size_t>(t)] = builder.Build(t % grid.tilesX, t / grid.tilesX);
    };
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: 6 threads start 5 workers, and there are
    // never more threads than tiles.
    for (int i = 1; i < std::clamp(threads, 1, tiles); ++i)
        workers.emplace_back(work);
    work();
    // All must be joined before byTile is read, and before the locals they refer to go away.
    for (std::thread& worker : workers)
        worker.join();
    for (auto& tile : byTile)
        for (auto& layer : tile)
            baked.layers.push_back(std::move(layer));
    return baked;
}

} // namespace engine::detail
