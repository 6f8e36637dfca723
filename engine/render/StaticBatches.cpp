/*
 * Merges mesh renderers into world-space meshes, grouped by a grid cell in x and z, then by
 * material and layer. Add and Remove only edit member lists and mark what changed; Refresh then
 * drops empty batches and cells, rebuilds stale meshes and recomputes cell bounds. Cull relies on
 * those results, so Refresh has to run between a change and the next Cull.
 */
#include "engine/render/internal/StaticBatches.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/DrawQueue.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Packs the cell's x into the high 32 bits and z into the low ones. Floor puts -0.5 cells into
// cell -1, where truncation would share cell 0 between both sides of the origin. The unsigned cast
// of z stops a negative value's sign bits from overwriting x.
std::int64_t CellKey(const Vector3& point)
{
    const auto x = static_cast<std::int32_t>(std::floor(point.x / StaticBatches::CellSize));
    const auto z = static_cast<std::int32_t>(std::floor(point.z / StaticBatches::CellSize));
    return (static_cast<std::int64_t>(x) << 32) | static_cast<std::uint32_t>(z);
}
} // namespace

void StaticBatch::Rebuild()
{
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const MeshRenderer* member : members) {
        const Mesh& source = *member->DrawnMesh();
        const Matrix4x4 toWorld = member->DrawMatrix(), normalMatrix = NormalMatrix(*member);
        // Each source mesh counts its vertices from 0, so indices shift by those already merged:
        // after a first member of 24 vertices, index 3 of the second becomes 27.
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < source.VertexCount(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            vertices.push_back(toWorld.MultiplyPoint3x4(source.Vertices()[at]));
            // Left unnormalised, as the shader would have carried them.
            normals.push_back(source.Normals().empty() ? Vector3::Zero()
                                                       : normalMatrix.MultiplyVector(source.Normals()[at]));
            // Missing normals or uv are filled with zeros, which keeps the arrays as long as the
            // vertices and later members aligned.
            uv.push_back(source.Uv().empty() ? Vector2::Zero() : source.Uv()[at]);
        }
        for (int index : source.Triangles())
            triangles.push_back(base + index);
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    bounds = mesh->GetBounds();
    stale = false;
}

void StaticBatches::Add(MeshRenderer& renderer)
{
    const std::int64_t key = CellKey(renderer.WorldBounds().center);
    const Material* material = renderer.SharedMaterial();
    const int layer = renderer.gameObject().Layer();
    Cell& cell = cells[key];
    auto it = std::find_if(cell.batches.begin(), cell.batches.end(),
                           [&](const auto& b) { return b->material == material && b->layer == layer; });
    if (it == cell.batches.end())
        it = cell.batches.insert(cell.batches.end(), std::unique_ptr<StaticBatch>(new StaticBatch(key, material, layer)));
    StaticBatch& batch = **it;
    // The renderer remembers its batch and slot, so Remove needs no search.
    renderer.batch = &batch;
    renderer.batchIndex = batch.members.size();
    batch.members.push_back(&renderer);
    batch.stale = true;
    // The flag lists a cell once, however many changes come before Refresh.
    if (!cell.changed) {
        cell.changed = true;
        changedCells.push_back(key);
    }
}

void StaticBatches::Remove(MeshRenderer& renderer)
{
    StaticBatch& batch = *renderer.batch;
    // The last member fills the freed slot and learns its new index: removing A from A, B, C
    // leaves C, B with C at 0. The renderer must be in a batch; an emptied batch stays until
    // Refresh.
    batch.members[renderer.batchIndex] = batch.members.back();
    batch.members[renderer.batchIndex]->batchIndex = renderer.batchIndex;
    batch.members.pop_back();
    batch.stale = true;
    renderer.batch = nullptr;
    Cell& cell = cells[batch.cell];
    if (!cell.changed) {
        cell.changed = true;
        changedCells.push_back(batch.cell);
    }
}

void StaticBatches::Refresh()
{
    for (const std::int64_t key : changedCells) {
        Cell& cell = cells[key];
        std::erase_if(cell.batches, [](const auto& b) { return b->members.empty(); });
        if (cell.batches.empty()) {
            cells.erase(key);
            continue;
        }
        for (const auto& batch : cell.batches)
            if (batch->stale)
                batch->Rebuild();
        // Members are placed by their centre and may reach beyond the cell's square, so its bounds
        // come from the batches. At least one is left at this point.
        cell.bounds = cell.batches.front()->bounds;
        for (const auto& batch : cell.batches)
            cell.bounds.Encapsulate(batch->bounds);
        cell.changed = false;
    }
    changedCells.clear();
}

void StaticBatches::Cull(const FrustumPlanes& view, std::vector<const StaticBatch*>& out) const
{
    for (const auto& [key, cell] : cells) {
        if (!GeometryUtility::TestPlanesAABB(view, cell.bounds))
            continue;
        for (const auto& batch : cell.batches)
            if (GeometryUtility::TestPlanesAABB(view, batch->bounds))
                out.push_back(batch.get());
    }
}

std::size_t StaticBatches::BatchCount() const
{
    std::size_t count = 0;
    for (const auto& [key, cell] : cells)
        count += cell.batches.size();
    return count;
}

} // namespace engine
