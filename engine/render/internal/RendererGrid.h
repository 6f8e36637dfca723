#pragma once

#include "engine/math/Bounds.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// The renderer's own bookkeeping (not for game code): live renderers by where they stand, in square cells of
// the ground plane (x, z). A renderer sits in every cell its world bounds cover, so a camera looks only at
// renderers in the cells its view reaches instead of at all of them. Renderers wider than MaxSpan cells, or
// with bounds that are not finite, sit in one list that every view looks at.
class RendererGrid {
public:
    static constexpr float CellSize = 32.0f;
    static constexpr int MaxSpan = 8;

    // The cells a renderer was put in, kept by the renderer for its removal.
    using Span = MeshRenderer::GridSpan;

    Span Insert(MeshRenderer& renderer, const Bounds& bounds);
    void Remove(MeshRenderer& renderer, const Span& span);
    // Every renderer in a cell that the view reaches (each once, whether or not its own bounds are in view),
    // appended to `out`. `viewBox` is the world box around the view volume.
    void Query(const FrustumPlanes& view, const Bounds& viewBox, std::vector<MeshRenderer*>& out);

private:
    struct Cell {
        std::vector<MeshRenderer*> renderers;
        float minY = 0.0f, maxY = 0.0f; // around everything ever put in the cell
    };
    static std::int64_t Key(int x, int z);
    void Visit(MeshRenderer& renderer, std::vector<MeshRenderer*>& out) const;

    std::unordered_map<std::int64_t, Cell> cells; // emptied cells stay, so renderers moving back and forth allocate nothing
    std::vector<MeshRenderer*> large;
    float minY = 0.0f, maxY = 0.0f; // around every cell
    std::uint32_t queryStamp = 0;
};

} // namespace engine
