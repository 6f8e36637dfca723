#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DataNode;

// How the navigation mesh is baked and costed: the agent it is baked for, the cell grid, which layers' solid
// colliders are walked on, the named areas with their costs, and the volumes that turn what lies under them
// into an area. Read from assets/Settings/Navigation.json; a bad value keeps its default with one log line.
struct NavigationSettings {
    struct Area {
        std::string name;
        float cost = 1.0f;
    };
    // Trigger colliders on `layer` mark the mesh under them as `area`.
    struct AreaVolume {
        std::string layer;
        std::string area;
    };

    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentClimb = 0.45f;
    float agentSlope = 45.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    int tileSize = 64; // cells along each side of a tile
    std::vector<std::string> walkableLayers{"Terrain", "ComplexStaticObject", "SimpleStaticObject"};
    // Area numbers are places in this list; the mask bit of area n is 1 << n.
    std::vector<Area> areas{{"Walkable", 1.0f}, {"Not Walkable", 1.0f}, {"Jump", 2.0f}, {"Water", 3.0f}};
    std::vector<AreaVolume> areaVolumes{{"Water", "Water"}};
    int maxObstacles = 256;
    int maxAgents = 512;
    int maxSearchNodes = 2048;

    static constexpr int MaxAreas = 16; // the mesh keeps area bits in 16-bit flags
    static constexpr int NotWalkableArea = 1;

    // Reads `root` over the defaults; `source` names the file in the log lines.
    static NavigationSettings Read(const DataNode& root, const std::string& source);
    // Settings/Navigation.json of the data directory, or the defaults without one.
    static NavigationSettings LoadDefault();

    // The area number of a name, or -1.
    int AreaFromName(const std::string& name) const;
    // The layer mask of the walkable layers.
    int WalkableLayerMask() const;
    // What the baked mesh depends on, for the cache file's header.
    std::uint64_t Hash() const;
};

} // namespace engine
