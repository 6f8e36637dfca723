#pragma once

#include "engine/navigation/NavigationSettings.h"

#include <cstdint>
#include <vector>

namespace engine::detail {

struct NavigationInputs;

// Where the tiles lie: tile (0, 0) starts at `origin`, each `tileWidth` square on the ground plane.
struct TileGrid {
    float origin[3] = {0, 0, 0};
    float tileWidth = 0.0f;
    int tilesX = 0;
    int tilesZ = 0;
};

// The baked mesh as the tile cache keeps it: one compressed layer per walkable level of each tile, in tile
// order (rows of z, then x, then level), whatever the number of threads that built them.
struct BakedTiles {
    TileGrid grid;
    std::vector<std::vector<unsigned char>> layers;
};

// The agent's measures in cells, as the bake and the tile cache read them.
struct VoxelSizes {
    int walkableHeight = 0;
    int walkableClimb = 0;
    int walkableRadius = 0;
    int border = 0;
    static VoxelSizes Of(const NavigationSettings& settings);
};

// Rasterizes the inputs tile by tile on up to `threads` threads (each tile alone, so the bytes are the same
// for any count).
BakedTiles BakeTiles(const NavigationInputs& inputs, const NavigationSettings& settings, int threads);

} // namespace engine::detail
