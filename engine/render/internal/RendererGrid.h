#pragma once

#include "engine/math/Bounds.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class OcclusionBuffer;

// How far a view reaches: `reach` is its far plane or the fog's end; small renderers are drawn only near a
// perspective camera's eye (`perMetre` of draw distance per metre of their radius, never nearer than the
// camera's minimum nor beyond the reach; 0 for an orthographic view, which has no draw distances), and
// nothing wholly behind the occluders of `occlusion`, when there is one.
struct ViewReach {
    Vector3 eye;
    float reach = std::numeric_limits<float>::infinity();
    float perMetre = 0.0f;
    const OcclusionBuffer* occlusion = nullptr;

    // How far a renderer whose bounds have this radius is drawn.
    float DrawDistance(float radius) const;
    bool Beyond(const Bounds& bounds) const;
    bool Hidden(const Bounds& bounds) const;
};

// The renderer's own bookkeeping (not for game code): live renderers by where they stand, in square cells of
// the ground plane (x, z). A renderer sits in every cell its world bounds cover, so a camera looks only at
// renderers in the cells its view reaches instead of at all of them. Within a cell renderers are kept in bands
// of size, so that a far cell costs only its large renderers, and occluders are also listed on their own.
// Renderers wider than MaxSpan cells, or with bounds that are not finite, sit in one list that every view
// looks at.
class RendererGrid {
public:
    static constexpr float CellSize = 32.0f;
    static constexpr int MaxSpan = 8;

    // The cells a renderer was put in, kept by the renderer for its removal.
    using Span = MeshRenderer::GridSpan;

    Span Insert(MeshRenderer& renderer, const Bounds& bounds);
    void Remove(MeshRenderer& renderer, const Span& span);
    // Every renderer in a cell that the view reaches whose band is drawn that far (each once, whether or not its
    // own bounds are in view), appended to `out`. `viewBox` is the world box around the view volume.
    void Query(const FrustumPlanes& view, const Bounds& viewBox, const ViewReach& reach, std::vector<MeshRenderer*>& out);
    // The occluders in the cells in view within `range` of `eye`, each once, appended to `out`.
    void Occluders(const FrustumPlanes& view, const Vector3& eye, float range, std::vector<MeshRenderer*>& out);

private:
    // The radii (of the renderers' bounds) that part the bands.
    static constexpr std::array<float, 3> BandLimits{1.5f, 4.0f, 12.0f};
    struct Band {
        std::vector<MeshRenderer*> renderers;
        float maxRadius = 0.0f; // of everything ever put in the band
    };
    struct Cell {
        std::array<Band, BandLimits.size() + 1> bands;
        std::vector<MeshRenderer*> occluders; // also in their bands
        float minY = 0.0f, maxY = 0.0f;       // around everything ever put in the cell
        std::size_t count = 0;                // renderers in the cell now
    };
    // At most this many cells (some 11 km square): a renderer that would stretch the grid further joins `large`.
    static constexpr std::int64_t MaxCells = 1 << 17;

    static int BandOf(float radius);
    Cell* CellAt(int x, int z); // null outside the cells laid out
    // Lays the cells out again, if need be, to take in `span`; false when that would make them too many.
    bool Cover(const Span& span);
    void Visit(MeshRenderer& renderer, std::vector<MeshRenderer*>& out) const;
    void NextQuery();
    // Calls `visit(cell, box)` for each cell that the view box covers and the frustum reaches.
    template <typename Visit>
    void ForEachCellInView(const FrustumPlanes& view, const Bounds& viewBox, const Visit& visit) const;

    // Every cell from (originX, originZ), `columns` by `rows`, row after row: a view finds its cells by place, without
    // a lookup. Emptied cells stay, so renderers moving back and forth allocate nothing.
    std::vector<Cell> cells;
    int originX = 0, originZ = 0, columns = 0, rows = 0;
    std::vector<MeshRenderer*> large;
    bool placedAny = false;
    float minY = 0.0f, maxY = 0.0f; // around every cell
    std::uint32_t queryStamp = 0;
};

} // namespace engine
