#include "engine/render/internal/RendererRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Removes the renderer at `index` by moving the last one into its place; `slot` is where renderers keep their index.
void SwapRemove(std::vector<MeshRenderer*>& list, std::size_t index, std::size_t MeshRenderer::*slot)
{
    list[index] = list.back();
    list[index]->*slot = index;
    list.pop_back();
}
} // namespace

bool RendererRegistry::Mergeable(const MeshRenderer& renderer)
{
    // Copies of a mesh are drawn in one instanced call wherever they stand; merged, they would cost a call
    // in every cell they stand in. A mesh drawn once gains by joining its neighbours. Occluders stay in the grid,
    // where views gather them.
    const auto& mesh = renderer.DrawnMesh();
    if (renderer.unmerged || renderer.Occluder() || !renderer.gameObject().IsStatic() || !mesh || mesh->Triangles().empty() ||
        mesh->RendererCount() > 1 || renderer.HasPropertyBlock())
        return false;
    // Somewhere a cell can be named for: not lost at infinity or beyond the range of cell numbers.
    const Vector3 center = renderer.WorldBounds().center;
    constexpr float Reach = StaticBatches::CellSize * 1.0e6f;
    return std::abs(center.x) < Reach && std::abs(center.z) < Reach;
}

RendererRegistry& RendererRegistry::Instance()
{
    static RendererRegistry registry;
    return registry;
}

void RendererRegistry::Add(MeshRenderer& renderer)
{
    renderer.registryIndex = all.size();
    all.push_back(&renderer);
    Moved(renderer);
}

void RendererRegistry::Remove(MeshRenderer& renderer)
{
    SwapRemove(all, renderer.registryIndex, &MeshRenderer::registryIndex);
    if (renderer.movedIndex != NotMoved) {
        SwapRemove(moved, renderer.movedIndex, &MeshRenderer::movedIndex);
        renderer.movedIndex = NotMoved;
    }
    if (renderer.placed)
        grid.Remove(renderer, renderer.span);
    if (renderer.batch)
        statics.Remove(renderer);
    renderer.placed = false;
    renderer.unmerged = false;
}

void RendererRegistry::Moved(MeshRenderer& renderer)
{
    if (renderer.movedIndex != NotMoved)
        return;
    renderer.movedIndex = moved.size();
    moved.push_back(&renderer);
}

void RendererRegistry::Refresh()
{
    for (MeshRenderer* renderer : moved) {
        renderer->movedIndex = NotMoved;
        if (renderer->batch) {
            // Static geometry that changed all the same.
            statics.Remove(*renderer);
            renderer->unmerged = true;
        }
        if (renderer->placed)
            grid.Remove(*renderer, renderer->span);
        renderer->placed = false;
        if (Mergeable(*renderer)) {
            statics.Add(*renderer);
            continue;
        }
        renderer->span = grid.Insert(*renderer, renderer->WorldBounds());
        renderer->placed = true;
    }
    moved.clear();
    statics.Refresh();
}

void RendererRegistry::Cull(const FrustumPlanes& view, const Bounds& viewBox, const ViewReach& reach,
                            std::vector<MeshRenderer*>& out, std::vector<const StaticBatch*>& batches)
{
    statics.Cull(view, batches);
    const auto first = static_cast<std::ptrdiff_t>(out.size());
    grid.Query(view, viewBox, reach, out);
    out.erase(std::remove_if(out.begin() + first, out.end(),
                             [&](const MeshRenderer* r) { return !GeometryUtility::TestPlanesAABB(view, r->WorldBounds()); }),
              out.end());
}

} // namespace engine
