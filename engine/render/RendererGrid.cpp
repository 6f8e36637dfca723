#include "engine/render/internal/RendererGrid.h"

#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int CellOf(float coordinate) { return static_cast<int>(std::floor(coordinate / RendererGrid::CellSize)); }

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Bounds CellBox(int x, int z, float minY, float maxY)
{
    Bounds box;
    box.SetMinMax({x * RendererGrid::CellSize, minY, z * RendererGrid::CellSize},
                  {(x + 1) * RendererGrid::CellSize, maxY, (z + 1) * RendererGrid::CellSize});
    return box;
}

void Drop(std::vector<MeshRenderer*>& list, MeshRenderer& renderer)
{
    auto it = std::find(list.begin(), list.end(), &renderer);
    if (it == list.end())
        return;
    *it = list.back();
    list.pop_back();
}
} // namespace

std::int64_t RendererGrid::Key(int x, int z)
{
    return (static_cast<std::int64_t>(x) << 32) | static_cast<std::uint32_t>(z);
}

RendererGrid::Span RendererGrid::Insert(MeshRenderer& renderer, const Bounds& bounds)
{
    Span span;
    const Vector3 min = bounds.Min(), max = bounds.Max();
    if (!IsFinite(min) || !IsFinite(max) || (max.x - min.x) > CellSize * MaxSpan ||
        (max.z - min.z) > CellSize * MaxSpan) {
        span.large = true;
        large.push_back(&renderer);
        return span;
    }
    span = {CellOf(min.x), CellOf(min.z), CellOf(max.x), CellOf(max.z), false};
    const bool first = cells.empty();
    for (int x = span.minX; x <= span.maxX; ++x)
        for (int z = span.minZ; z <= span.maxZ; ++z) {
            auto [it, isNew] = cells.try_emplace(Key(x, z));
            Cell& cell = it->second;
            if (isNew || cell.renderers.empty()) {
                cell.minY = min.y;
                cell.maxY = max.y;
            } else {
                cell.minY = std::min(cell.minY, min.y);
                cell.maxY = std::max(cell.maxY, max.y);
            }
            cell.renderers.push_back(&renderer);
        }
    minY = first ? min.y : std::min(minY, min.y);
    maxY = first ? max.y : std::max(maxY, max.y);
    return span;
}

void RendererGrid::Remove(MeshRenderer& renderer, const Span& span)
{
    if (span.large) {
        Drop(large, renderer);
        return;
    }
    for (int x = span.minX; x <= span.maxX; ++x)
        for (int z = span.minZ; z <= span.maxZ; ++z)
            if (auto it = cells.find(Key(x, z)); it != cells.end())
                Drop(it->second.renderers, renderer);
}

void RendererGrid::Visit(MeshRenderer& renderer, std::vector<MeshRenderer*>& out) const
{
    if (renderer.cullStamp == queryStamp)
        return;
    renderer.cullStamp = queryStamp;
    out.push_back(&renderer);
}

void RendererGrid::Query(const FrustumPlanes& view, const Bounds& viewBox, std::vector<MeshRenderer*>& out)
{
    if (++queryStamp == 0) {
        // The stamp wrapped: clear every renderer's, so none is taken as seen by a query long gone.
        for (auto& [key, cell] : cells)
            for (MeshRenderer* renderer : cell.renderers)
                renderer->cullStamp = 0;
        for (MeshRenderer* renderer : large)
            renderer->cullStamp = 0;
        queryStamp = 1;
    }
    for (MeshRenderer* renderer : large)
        Visit(*renderer, out);
    if (cells.empty())
        return;
    const Vector3 min = viewBox.Min(), max = viewBox.Max();
    if (!IsFinite(min) || !IsFinite(max))
        return;
    const int x0 = CellOf(min.x), x1 = CellOf(max.x), z0 = CellOf(min.z), z1 = CellOf(max.z);
    auto visitCell = [&](const Cell& cell) {
        for (MeshRenderer* renderer : cell.renderers)
            Visit(*renderer, out);
    };
    const auto reach = static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(z1 - z0 + 1);
    if (reach > cells.size()) {
        // A view reaching further than the world is built: look at the cells there are instead.
        for (const auto& [key, cell] : cells) {
            const int x = static_cast<int>(key >> 32), z = static_cast<int>(static_cast<std::uint32_t>(key));
            if (x < x0 || x > x1 || z < z0 || z > z1 || cell.renderers.empty())
                continue;
            if (GeometryUtility::TestPlanesAABB(view, CellBox(x, z, cell.minY, cell.maxY)))
                visitCell(cell);
        }
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            // The column under the whole world's height first: most cells out of view cost no lookup.
            if (!GeometryUtility::TestPlanesAABB(view, CellBox(x, z, minY, maxY)))
                continue;
            const auto it = cells.find(Key(x, z));
            if (it != cells.end() && !it->second.renderers.empty() &&
                GeometryUtility::TestPlanesAABB(view, CellBox(x, z, it->second.minY, it->second.maxY)))
                visitCell(it->second);
        }
}

} // namespace engine
