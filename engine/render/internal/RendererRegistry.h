#pragma once

#include "engine/render/GeometryUtility.h"
#include "engine/render/internal/RendererGrid.h"

#include <vector>

namespace engine {

class MeshRenderer;

// The renderer's own bookkeeping (not for game code): the live MeshRenderers, those whose bounds changed since
// they were last placed, and the grid they stand in. Renderers join on enable and leave on disable.
class RendererRegistry {
public:
    static RendererRegistry& Instance();

    const std::vector<MeshRenderer*>& All() const { return all; }
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    // Its world bounds changed (it moved, or its mesh did): placed again at the next Refresh.
    void Moved(MeshRenderer& renderer);
    // Recomputes the bounds of the renderers that moved and places them again.
    void Refresh();
    // The live renderers whose bounds are in the view (a box straddling a corner may count as in), appended
    // to `out`; Refresh first. `viewBox` is the world box around the view volume.
    void Cull(const FrustumPlanes& view, const Bounds& viewBox, std::vector<MeshRenderer*>& out);

private:
    static constexpr std::size_t NotMoved = static_cast<std::size_t>(-1);

    std::vector<MeshRenderer*> all;
    std::vector<MeshRenderer*> moved;
    RendererGrid grid;
};

} // namespace engine
