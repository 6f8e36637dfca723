/*
 * Builds a Detour navigation mesh from baked, compressed tile layers and answers path queries on
 * it. Load has to succeed first, since it makes the mesh, tile cache, query and crowd that the
 * other methods work on. A path request snaps its points to polygons, searches for a corridor of
 * polygons and then pulls that tight into corners. These queries share one scratch filter and one
 * set of result buffers, so two must not run on the same object at once. Obstacles are queued in
 * the tile cache and change the mesh when UpdateTiles runs.
 */
#include "engine/navigation/internal/NavigationMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace engine::detail {

// A Detour built with 64-bit references would have them cut short when a path copies its polygons,
// and the bit split in Load counts on 32 bits too.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "paths keep polygon references as 32-bit numbers");

namespace {

// Sizes the straight-path buffers, so a route with more corners is cut off at this number.
constexpr int MaxCorners = 256;
// Bounds the loop in UpdateTiles, so that a long queue cannot hold it for ever.
constexpr int MaxUpdates = 4096;
// How far from a point a polygon is looked for: across, and up and down.
constexpr float SearchAcross = 2.0f;
// Both are half extents: the box searched is 4 across and 8 high, with the point at its centre.
constexpr float SearchUp = 4.0f;
// The largest agent the crowd's grids are sized for.
constexpr float MaxAgentRadius = 2.0f;

// The smallest power of two not below value: 5 gives 8, 8 stays 8, and 0 gives 1.
int NextPowerOfTwo(int value)
{
    int p = 1;
    while (p < value)
        p <<= 1;
    return p;
}

// Rounds up, so 5 and 8 both give 3, and 1 gives 0. For a power of two it is exact.
int Log2(int value)
{
    int bits = 0;
    while ((1 << bits) < value)
        ++bits;
    return bits;
}

// Sets five avoidance levels, of rising cost from the third on. Each level samples about divisions
// times rings velocities in each of depth passes: roughly 10 in one pass at level 0, and 21 in
// each of three passes at level 4.
void SetAvoidanceLevels(dtCrowd& crowd)
{
    dtObstacleAvoidanceParams params;
    // Starts from the crowd's own set 0, so the fields not written below keep the values the crowd
    // gave them.
    std::memcpy(&params, crowd.getObstacleAvoidanceParams(0), sizeof params);
    struct Level {
        unsigned char divisions, rings, depth;
    };
    static constexpr Level Levels[] = {{5, 2, 1}, {5, 2, 1}, {7, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 5 && i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = Levels[i].divisions;
        params.adaptiveRings = Levels[i].rings;
        params.adaptiveDepth = Levels[i].depth;
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

// One layer's polygons as the mesh takes them, made as the tile cache rebuilds a tile (with no obstacle yet):
// decompressed, its regions, contours and polygons built, its areas mapped. No data for a layer without
// polygons; `failed` when a step fails.
struct TileData {
    // Comes from Detour's allocator, so it is released with dtFree unless the mesh takes it over.
    unsigned char* data = nullptr;
    int size = 0;
    // Tells a layer that went wrong, which stops Load, from an empty one, which also has no data
    // but is passed over.
    bool failed = false;
};

// Runs on several threads at once, so it keeps its working state in locals and hands the result
// back by value. The allocator, compressor and process are shared between those calls and have to
// stand that.
TileData BuildTile(const dtCompressedTile& tile, const dtTileCacheParams& params, dtTileCacheAlloc& alloc,
                   dtTileCacheCompressor& compressor, dtTileCacheMeshProcess& process)
{
    TileData out;
    dtTileCacheLayer* layer = nullptr;
    dtTileCacheContourSet* contours = nullptr;
    dtTileCachePolyMesh* polygons = nullptr;
    // Climb in whole cells, rounded down: 0.5 at a cell height of 0.2 is 2.5, so 2.
    const int climb = static_cast<int>(params.walkableClimb / params.ch);
    // The chain stops at the first step that fails. Pointers not reached stay null, which the
    // frees at the end check for.
    bool built = dtStatusSucceed(dtDecompressTileCacheLayer(&alloc, &compressor, tile.data, tile.dataSize, &layer)) &&
                 dtStatusSucceed(dtBuildTileCacheRegions(&alloc, *layer, climb)) &&
                 (contours = dtAllocTileCacheContourSet(&alloc)) != nullptr &&
                 dtStatusSucceed(dtBuildTileCacheContours(&alloc, *layer, climb, params.maxSimplificationError, *contours)) &&
                 (polygons = dtAllocTileCachePolyMesh(&alloc)) != nullptr &&
                 dtStatusSucceed(dtBuildTileCachePolyMesh(&alloc, *contours, *polygons));
    // dtCreateNavMeshData refuses a tile without vertices, so an empty layer skips it and does not
    // count as failed.
    if (built && polygons->npolys > 0) {
        // Zeroed, so there are no off-mesh links and no detail mesh; Detour then triangulates the
        // polygons itself.
        dtNavMeshCreateParams create{};
        create.verts = polygons->verts;
        create.vertCount = polygons->nverts;
        create.polys = polygons->polys;
        create.polyAreas = polygons->areas;
        create.polyFlags = polygons->flags;
        create.polyCount = polygons->npolys;
        create.nvp = DT_VERTS_PER_POLYGON;
        create.walkableHeight = params.walkableHeight;
        create.walkableRadius = params.walkableRadius;
        create.walkableClimb = params.walkableClimb;
        create.tileX = tile.header->tx;
        create.tileY = tile.header->ty;
        // Keeps apart layers stacked at the same tile x and y, such as a bridge and the ground
        // below it.
        create.tileLayer = tile.header->tlayer;
        create.cs = params.cs;
        create.ch = params.ch;
        create.buildBvTree = false;
        std::copy(tile.header->bmin, tile.header->bmin + 3, create.bmin);
        std::copy(tile.header->bmax, tile.header->bmax + 3, create.bmax);
        // Has to come before the data is made, because dtCreateNavMeshData copies areas and flags
        // into it.
        process.process(&create, polygons->areas, polygons->flags);
        built = dtCreateNavMeshData(&create, &out.data, &out.size);
    }
    out.failed = !built;
    // The finished data holds its own copies, so the working structures can go whether or not the
    // build succeeded.
    if (polygons)
        dtFreeTileCachePolyMesh(&alloc, polygons);
    if (contours)
        dtFreeTileCacheContourSet(&alloc, contours);
    if (layer)
        dtFreeTileCacheLayer(&alloc, layer);
    return out;
}

} // namespace

// Called from BuildTile at load and by the tile cache when it rebuilds a tile, so areas and flags
// come out the same way in both cases.
void NavigationMesh::MeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                          unsigned short* polyFlags)
{
    // Layers carry area + 1 (0 is nothing); the mesh keeps the area itself and its mask bit as the flags.
    for (int i = 0; i < params->polyCount; ++i) {
        const int layerArea = polyAreas[i];
        // A layer value of 3 becomes area 2 with flag 4. A value outside 1 to MaxAreas falls back
        // to area 0.
        const int area = layerArea >= 1 && layerArea <= NavigationSettings::MaxAreas ? layerArea - 1 : 0;
        polyAreas[i] = static_cast<unsigned char>(area);
        // With no flag set, a polygon matches no include mask, so no agent or query can enter it
        // whatever its mask.
        polyFlags[i] = area == NavigationSettings::NotWalkableArea ? 0 : static_cast<unsigned short>(1u << area);
    }
}

NavigationMesh::NavigationMesh(const NavigationSettings& settings) : settings(settings)
{
    // The search may return as many polygons as this buffer holds, so its size is also the limit
    // on a path's length.
    polygons.resize(static_cast<std::size_t>(settings.maxSearchNodes));
    straight.resize(MaxCorners * 3);
    straightFlags.resize(MaxCorners);
    straightPolygons.resize(MaxCorners);
}

NavigationMesh::~NavigationMesh()
{
    // The crowd and the query hold pointers to the mesh, so they go before it.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
}

// On failure it returns false with the reason in why; what was already made stays until the
// destructor frees it.
bool NavigationMesh::Load(const BakedTiles& tiles, int threads, std::string& why)
{
    const int layerCount = std::max(1, static_cast<int>(tiles.layers.size()));
    const int tileBits = Log2(NextPowerOfTwo(layerCount));
    // A 32-bit reference is split between salt, tile and polygon, and Detour wants at least 10
    // bits of salt. That leaves 22, so 14 bits for tiles still allow 8 bits, or 256 polygons, in
    // each tile.
    if (tileBits > 14) {
        why = "it has more layers than a mesh can hold";
        return false;
    }
    dtTileCacheParams cacheParams{};
    std::copy(tiles.grid.origin, tiles.grid.origin + 3, cacheParams.orig);
    cacheParams.cs = settings.cellSize;
    cacheParams.ch = settings.cellHeight;
    cacheParams.width = cacheParams.height = settings.tileSize;
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.agentClimb;
    cacheParams.maxSimplificationError = 1.3f;
    cacheParams.maxTiles = NextPowerOfTwo(layerCount);
    cacheParams.maxObstacles = settings.maxObstacles;

    dtNavMeshParams meshParams{};
    std::copy(tiles.grid.origin, tiles.grid.origin + 3, meshParams.orig);
    // World units here, whereas the cache's width and height above are counted in cells.
    meshParams.tileWidth = meshParams.tileHeight = tiles.grid.tileWidth;
    meshParams.maxTiles = 1 << tileBits;
    // Tiles and polygons share the 22 bits: 100 layers round up to 128 tiles, which take 7 bits
    // and leave 15, so 32768 polygons a tile.
    meshParams.maxPolys = 1 << (22 - tileBits);

    mesh = dtAllocNavMesh();
    cache = dtAllocTileCache();
    query = dtAllocNavMeshQuery();
    crowd = dtAllocCrowd();
    if (!mesh || !cache || !query || !crowd || dtStatusFailed(mesh->init(&meshParams)) ||
        dtStatusFailed(cache->init(&cacheParams, &allocator, &compressor, &process))) {
        why = "the mesh cannot be made";
        return false;
    }
    std::vector<dtCompressedTileRef> refs;
    refs.reserve(tiles.layers.size());
    for (const std::vector<unsigned char>& layer : tiles.layers) {
        // The cache will free this block with dtFree, so it must come from dtAlloc and cannot be
        // the vector's own memory.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(layer.size()), DT_ALLOC_PERM));
        if (!data) {
            why = "out of memory";
            return false;
        }
        std::memcpy(data, layer.data(), layer.size());
        dtCompressedTileRef ref = 0;
        // The flag hands the block to the cache only when the tile is accepted; after a refusal it
        // still has to be freed here.
        if (dtStatusFailed(cache->addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
            dtFree(data);
            why = "a layer is refused (repeated or malformed)";
            return false;
        }
        refs.push_back(ref);
    }
    // The layers' polygons are built apart on the threads, then go into the mesh in layer order, as one thread
    // building them one by one would put them.
    std::vector<TileData> built(refs.size());
    std::atomic<std::size_t> next{0};
    // Each thread takes the next free index until none is left, which evens out slow and quick
    // layers. The atomic gives an index to one thread only, and the vector already has its full
    // size, so no two threads write the same element.
    auto work = [&] {
        for (std::size_t i = next++; i < refs.size(); i = next++)
            built[i] = BuildTile(*cache->getTileByRef(refs[i]), cacheParams, allocator, compressor, process);
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too: 4 threads and 10 layers start 3 workers.
    for (int i = 1; i < std::clamp(threads, 1, static_cast<int>(refs.size())); ++i)
        workers.emplace_back(work);
    work();
    // The results may be read only after every worker has finished.
    for (std::thread& worker : workers)
        worker.join();
    // After the first failure the loop still runs on, adding nothing more but freeing the data of
    // the tiles that remain.
    bool added = true;
    for (TileData& tile : built) {
        if (added && tile.failed) {
            why = "a layer cannot be built into polygons";
            added = false;
        }
        if (added && tile.data) {
            if (dtStatusSucceed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr)))
                continue; // the mesh owns it now
            why = "a layer's polygons are refused";
            added = false;
        }
        dtFree(tile.data);
    }
    if (!added)
        return false;
    if (dtStatusFailed(query->init(mesh, settings.maxSearchNodes)) ||
        !crowd->init(settings.maxAgents, MaxAgentRadius, mesh)) {
        why = "the mesh's queries cannot be made";
        return false;
    }
    // Must follow the crowd's init, which writes the default sets that the levels are copied from
    // and would overwrite levels set earlier.
    SetAvoidanceLevels(*crowd);
    return true;
}

// Finds the crowd filter for a mask, making one at first use so that agents with equal masks share
// it. Once all slots are taken, a new mask gets the last slot as it stands.
int NavigationMesh::FilterSlot(int areaMask)
{
    for (int i = 0; i < slotsUsed; ++i)
        if (slotMasks[i] == areaMask)
            return i;
    if (slotsUsed == DT_CROWD_MAX_QUERY_FILTER_TYPE)
        return slotsUsed - 1;
    const int slot = slotsUsed++;
    slotMasks[slot] = areaMask;
    // The slot receives a copy, because the next call to Filter rewrites the scratch one.
    dtQueryFilter* filter = crowd->getEditableFilter(slot);
    *filter = Filter(areaMask);
    return slot;
}

// Returns a reference to the shared scratch filter, so the result holds only until Filter is
// called with another mask.
const dtQueryFilter& NavigationMesh::Filter(int areaMask)
{
    // Polygon flags are 16 bits wide, so the mask is cut to match; a mask of -1 admits all 16
    // areas.
    scratchFilter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    scratchFilter.setExcludeFlags(0);
    for (std::size_t i = 0; i < settings.areas.size(); ++i)
        scratchFilter.setAreaCost(static_cast<int>(i), settings.areas[i].cost);
    return scratchFilter;
}

// Returns 0 and leaves nearest untouched when no polygon that fits the mask lies in the box.
dtPolyRef NavigationMesh::Nearest(const Vector3& point, const Vector3& extents, int areaMask, Vector3& nearest)
{
    const float centre[3] = {point.x, point.y, point.z};
    const float half[3] = {extents.x, extents.y, extents.z};
    float found[3] = {point.x, point.y, point.z};
    dtPolyRef ref = 0;
    // The search can succeed without finding anything, so the reference is tested as well as the
    // status.
    if (dtStatusFailed(query->findNearestPoly(centre, half, &Filter(areaMask), &ref, found)) || !ref)
        return 0;
    nearest = ToVector(found);
    return ref;
}

bool NavigationMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavigationPath& path)
{
    Vector3 start;
    // A start off the mesh gives 0, which the overload turns down after it has cleared the old
    // path.
    const dtPolyRef startRef = Nearest(from, {SearchAcross, SearchUp, SearchAcross}, areaMask, start);
    return CalculatePath(startRef, start, to, areaMask, path);
}

// For callers that already know the start polygon: from is used as given, and only the goal is
// snapped to the mesh.
bool NavigationMesh::CalculatePath(dtPolyRef startRef, const Vector3& from, const Vector3& to, int areaMask,
                                   NavigationPath& path)
{
    // Cleared first, so that an early return leaves an invalid path and not the corners of the
    // last one.
    path.corners.clear();
    path.polygons.clear();
    path.status = NavigationPathStatus::PathInvalid;
    Vector3 goal;
    const dtPolyRef endRef = Nearest(to, {SearchAcross, SearchUp, SearchAcross}, areaMask, goal);
    if (!startRef || !endRef)
        return false;
    const dtQueryFilter& filter = Filter(areaMask);
    const float start[3] = {from.x, from.y, from.z};
    float end[3] = {goal.x, goal.y, goal.z};
    int count = 0;
    const dtStatus status = query->findPath(startRef, endRef, start, end, &filter, polygons.data(), &count,
                                            static_cast<int>(polygons.size()));
    if (dtStatusFailed(status) || count == 0)
        return false;
    // Cut off from the goal, or out of search nodes: the path ends at the nearest polygon reached.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || dtStatusDetail(status, DT_OUT_OF_NODES) ||
                         polygons[count - 1] != endRef;
    // Moves the end to the point of the last polygon closest to the goal, so path.end is a place
    // the path can reach.
    if (partial) {
        float closest[3];
        if (dtStatusSucceed(query->closestPointOnPoly(polygons[count - 1], end, closest, nullptr)))
            dtVcopy(end, closest);
    }
    int corners = 0;
    query->findStraightPath(start, end, polygons.data(), count, straight.data(), straightFlags.data(),
                            straightPolygons.data(), &corners, MaxCorners);
    // Copied, not swapped, so the shared buffer keeps its full size for the next search.
    path.polygons.assign(polygons.begin(), polygons.begin() + count);
    for (int i = 0; i < corners; ++i)
        path.corners.push_back(ToVector(&straight[i * 3u]));
    path.end = ToVector(end);
    path.status = partial ? NavigationPathStatus::PathPartial : NavigationPathStatus::PathComplete;
    return true;
}

// Walks the path up to maxDistance. Returns false when that distance is used up, and true when the
// walk ends sooner, at the path's end or at an area outside the mask. An empty path returns true
// with no hit, at from.
bool NavigationMesh::SampleAlongPath(const dtPolyRef* path, int count, const Vector3& from, const Vector3& to,
                                     int areaMask, float maxDistance, NavigationHit& hit)
{
    hit = NavigationHit{};
    hit.position = from;
    if (count <= 0)
        return true;
    const float start[3] = {from.x, from.y, from.z};
    const float end[3] = {to.x, to.y, to.z};
    int corners = 0;
    // Asking for all crossings adds a point at each polygon edge, so a stretch between two points
    // lies in one polygon and has one area.
    query->findStraightPath(start, end, path, count, straight.data(), straightFlags.data(), straightPolygons.data(),
                            &corners, MaxCorners, DT_STRAIGHTPATH_ALL_CROSSINGS);
    float walked = 0.0f;
    unsigned char area = 0;
    for (int i = 0; i + 1 < corners; ++i) {
        mesh->getPolyArea(straightPolygons[i], &area);
        const Vector3 a = ToVector(&straight[i * 3u]), b = ToVector(&straight[(i + 1) * 3u]);
        hit.mask = 1 << area;
        // Area 2 has bit 4, so a mask of 3 stops the walk at the start of that stretch.
        if (!(areaMask & hit.mask)) {
            hit.position = a, hit.distance = walked, hit.hit = true;
            return true;
        }
        const float length = Vector3::Distance(a, b);
        if (walked + length >= maxDistance) {
            // With 4 walked, a stretch of 3 and a limit of 5, the point lies a third of the way
            // along. A stretch of no length ends at its start, which avoids dividing by zero.
            hit.position = Vector3::Lerp(a, b, length > 0.0f ? (maxDistance - walked) / length : 0.0f);
            hit.distance = maxDistance;
            hit.hit = true;
            return false;
        }
        walked += length;
    }
    if (corners > 0)
        hit.position = ToVector(&straight[(corners - 1) * 3u]);
    hit.distance = walked;
    hit.hit = true;
    return true;
}

// Queues a box turned by yaw, in radians. The result is 0 when the cache refuses it, for example
// with maxObstacles in use; real references are never 0.
dtObstacleRef NavigationMesh::AddBox(const Vector3& centre, const Vector3& halfExtents, float yaw)
{
    const float c[3] = {centre.x, centre.y, centre.z};
    const float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtObstacleRef ref = 0;
    return dtStatusSucceed(cache->addBoxObstacle(c, h, yaw, &ref)) ? ref : 0;
}

// The position is the centre of the base, and the cylinder rises from it by height.
dtObstacleRef NavigationMesh::AddCylinder(const Vector3& foot, float radius, float height)
{
    const float p[3] = {foot.x, foot.y, foot.z};
    dtObstacleRef ref = 0;
    return dtStatusSucceed(cache->addObstacle(p, radius, height, &ref)) ? ref : 0;
}

// Only queued as well: the hole closes when the tiles are next rebuilt.
void NavigationMesh::Remove(dtObstacleRef obstacle) { cache->removeObstacle(obstacle); }

// Works through the queued obstacle changes until the cache reports the mesh up to date. Should
// MaxUpdates run out first, the rest waits for the next call. The time step is 0 because the tile
// cache does not use it.
void NavigationMesh::UpdateTiles()
{
    bool upToDate = false;
    // Each call rebuilds one tile; a tile that fails to build is dropped from the list all the same.
    for (int i = 0; i < MaxUpdates && !upToDate; ++i)
        cache->update(0.0f, mesh, &upToDate);
}

} // namespace engine::detail
