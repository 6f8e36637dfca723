#pragma once

#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationPath.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/navigation/internal/TileBaker.h"
#include "engine/navigation/internal/TileCompressor.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <array>
#include <memory>
#include <string>

namespace engine::detail {

// The loaded navigation mesh of a scene: the tile cache of compressed layers, the Detour mesh built from it,
// one bounded query and the crowd that steps the agents. Carving obstacles live in the tile cache.
class NavigationMesh {
public:
    explicit NavigationMesh(const NavigationSettings& settings);
    ~NavigationMesh();
    NavigationMesh(const NavigationMesh&) = delete;
    NavigationMesh& operator=(const NavigationMesh&) = delete;

    // Takes the baked tiles and builds every tile's polygons on up to `threads` threads (the same mesh for any
    // count); false with `why` when a layer is refused.
    bool Load(const BakedTiles& tiles, int threads, std::string& why);

    dtNavMesh& Mesh() { return *mesh; }
    dtNavMeshQuery& Query() { return *query; }
    dtCrowd& Crowd() { return *crowd; }
    // The crowd's filter slot for an area mask (slots are shared by the agents of one mask; 16 at most, the
    // last one serving every mask beyond).
    int FilterSlot(int areaMask);
    const dtQueryFilter& Filter(int areaMask);

    // The polygon nearest `point` within `extents` and the nearest point on it; 0 when none.
    dtPolyRef Nearest(const Vector3& point, const Vector3& extents, int areaMask, Vector3& nearest);
    // A path from `from` to `to` into `path` (see Navigation::CalculatePath).
    bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavigationPath& path);
    // The same from a polygon the caller already knows.
    bool CalculatePath(dtPolyRef start, const Vector3& from, const Vector3& to, int areaMask, NavigationPath& path);
    // Walks the polygons `path` from `from` up to `maxDistance` (see NavigationAgent::SampleAlongPath).
    bool SampleAlongPath(const dtPolyRef* path, int count, const Vector3& from, const Vector3& to, int areaMask,
                         float maxDistance, NavigationHit& hit);
    static const std::vector<std::uint32_t>& Polygons(const NavigationPath& path) { return path.polygons; }
    static Vector3 End(const NavigationPath& path) { return path.end; }

    // Carving: a box turned by `yaw` radians about the vertical, or an upright cylinder; 0 when the cache is full.
    dtObstacleRef AddBox(const Vector3& centre, const Vector3& halfExtents, float yaw);
    dtObstacleRef AddCylinder(const Vector3& foot, float radius, float height);
    void Remove(dtObstacleRef obstacle);
    // Rebuilds the tiles the obstacles changed since the last call, all of them.
    void UpdateTiles();

    const NavigationSettings& Settings() const { return settings; }
    static Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

private:
    struct MeshProcess final : dtTileCacheMeshProcess {
        void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
    };

    NavigationSettings settings;
    TileCompressor compressor;
    MeshProcess process;
    dtTileCacheAlloc allocator;
    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> slotMasks{};
    int slotsUsed = 0;
    dtQueryFilter scratchFilter;
    // Buffers of one query at a time.
    std::vector<dtPolyRef> polygons;
    std::vector<float> straight;
    std::vector<unsigned char> straightFlags;
    std::vector<dtPolyRef> straightPolygons;
};

} // namespace engine::detail
