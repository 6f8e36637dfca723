#pragma once

#include "engine/render/GeometryUtility.h"
#include "engine/render/internal/RendererGrid.h"
#include "engine/render/internal/StaticBatches.h"

#include <vector>

namespace engine {

class MeshRenderer;

// The renderer's own bookkeeping (not for game code): the live MeshRenderers, those whose bounds changed since
// they were last placed, and where they stand: the grid, or, for those of static objects, the merged batches
// (a merged renderer that changes is drawn on its own from then on, until it is enabled again). Renderers
// join on enable and leave on disable.
class RendererRegistry {
public:
    static RendererRegistry& Instance();

    const std::vector<MeshRenderer*>& All() const { return all; }
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    // Its world bounds changed (it moved, or its mesh did), or it left its batch: placed again at the next Refresh.
    void Moved(MeshRenderer& renderer);
    // Recomputes the bounds of the renderers that moved, places them again and rebuilds the batches they left
    // or joined.
    void Refresh();
    // The live renderers drawn on their own and the batches whose bounds are in the view (a box straddling a
    // corner may count as in), appended to `out` and `batches`; Refresh first. `viewBox` is the world box
    // around the view volume; renderers in cells out of `reach` are left out.
    void Cull(const FrustumPlanes& view, const Bounds& viewBox, const ViewReach& reach, std::vector<MeshRenderer*>& out,
              std::vector<const StaticBatch*>& batches);
    // The live occluders near `eye` in the view, appended to `out`.
    void Occluders(const FrustumPlanes& view, const Vector3& eye, float range, std::vector<MeshRenderer*>& out)
    {
        grid.Occluders(view, eye, range, out);
    }
    const StaticBatches& Batches() const { return statics; }

private:
    static constexpr std::size_t NotMoved = static_cast<std::size_t>(-1);
    // Static, with a mesh no other renderer draws, without overrides of its own, unchanged since it was
    // enabled, and at a finite place.
    static bool Mergeable(const MeshRenderer& renderer);

    std::vector<MeshRenderer*> all;
    std::vector<MeshRenderer*> moved;
    RendererGrid grid;
    StaticBatches statics;
};

} // namespace engine
