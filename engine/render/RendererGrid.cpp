/*
 * Sorts renderers into square columns of the ground plane, so a view looks only at the cells it
 * overlaps. Insert returns a Span that the caller keeps and hands back to Remove, since nothing
 * else records where a renderer went. Query and Occluders walk the cells in view and append
 * candidates to the caller's list; a stamp shared by both keeps a renderer that lies in several
 * cells from being listed twice. The candidates are chosen by cell, so the caller still tests each
 * one's own bounds.
 */
#include "engine/render/internal/RendererGrid.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Floor keeps cells equal in width across zero: half a cell below the origin is cell -1, where a
// plain cast would give 0. Callers rule out infinity and NaN first, which have no int value.
int CellOf(float coordinate) { return static_cast<int>(std::floor(coordinate / RendererGrid::CellSize)); }

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Bounds CellBox(int x, int z, float minY, float maxY)
{
    Bounds box;
    box.SetMinMax({x * RendererGrid::CellSize, minY, z * RendererGrid::CellSize},
                  {(x + 1) * RendererGrid::CellSize, maxY, (z + 1) * RendererGrid::CellSize});
    return box;
}

// Fills the gap with the last entry, so the order of the list is not kept; nothing here relies on
// it.
bool Drop(std::vector<MeshRenderer*>& list, MeshRenderer& renderer)
{
    auto it = std::find(list.begin(), list.end(), &renderer);
    if (it == list.end())
        return false;
    *it = list.back();
    list.pop_back();
    return true;
}
} // namespace

// An orthographic camera passes 0 per metre and gets infinity, so nothing is ever too far by size.
// Otherwise the minimum lifts small objects and `reach` caps the result last: with 100 per metre
// and a reach of 500, a radius of 8 gives 500, not 800.
float ViewReach::DrawDistance(float radius) const
{
    if (perMetre <= 0.0f)
        return std::numeric_limits<float>::infinity();
    return std::min(reach, std::max(Camera::MinimumDrawDistance, radius * perMetre));
}

bool ViewReach::Beyond(const Bounds& bounds) const
{
    const float distance = DrawDistance(bounds.extents.Magnitude());
    return bounds.SqrDistance(eye) > distance * distance;
}

bool ViewReach::Hidden(const Bounds& bounds) const { return occlusion && occlusion->Hides(bounds); }

// Takes world cell numbers, not array indices. The pointer holds only until Cover next lays the
// cells out again.
RendererGrid::Cell* RendererGrid::CellAt(int x, int z)
{
    if (x < originX || z < originZ || x >= originX + columns || z >= originZ + rows)
        return nullptr;
    return &cells[static_cast<std::size_t>(z - originZ) * static_cast<std::size_t>(columns) +
                  static_cast<std::size_t>(x - originX)];
}

// Makes the grid contain the span, or returns false and leaves it untouched. Spans given out
// earlier stay valid after growth, because they hold world cell numbers and only the origin
// shifts.
bool RendererGrid::Cover(const Span& span)
{
    if (span.minX >= originX && span.minZ >= originZ && span.maxX < originX + columns && span.maxZ < originZ + rows)
        return true;
    // Grown with room to spare on every side, so a world filling up cell by cell is laid out again only a few times.
    constexpr int Spare = 8;
    const bool empty = columns == 0;
    // An empty grid starts from the span alone, so cells 0 to 1 become -8 to 9, 18 across. The
    // sums are 64-bit so that the margin cannot wrap near the ends of int.
    const std::int64_t x0 = std::min<std::int64_t>(empty ? span.minX : originX, span.minX) - Spare;
    const std::int64_t z0 = std::min<std::int64_t>(empty ? span.minZ : originZ, span.minZ) - Spare;
    const std::int64_t x1 = std::max<std::int64_t>(empty ? span.maxX : originX + columns - 1, span.maxX) + Spare;
    const std::int64_t z1 = std::max<std::int64_t>(empty ? span.maxZ : originZ + rows - 1, span.maxZ) + Spare;
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > MaxCells)
        return false;
    std::vector<Cell> laidOut(static_cast<std::size_t>((x1 - x0 + 1) * (z1 - z0 + 1)));
    const auto newColumns = static_cast<int>(x1 - x0 + 1);
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x)
            laidOut[static_cast<std::size_t>(originZ + z - z0) * static_cast<std::size_t>(newColumns) +
                    static_cast<std::size_t>(originX + x - x0)] =
                std::move(cells[static_cast<std::size_t>(z) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x)]);
    cells = std::move(laidOut);
    originX = static_cast<int>(x0);
    originZ = static_cast<int>(z0);
    columns = newColumns;
    rows = static_cast<int>(z1 - z0 + 1);
    return true;
}

// A radius equal to a limit belongs to the next band, and one past the last limit gets an extra
// band, numbered as the count of limits.
int RendererGrid::BandOf(float radius)
{
    int band = 0;
    while (band < static_cast<int>(BandLimits.size()) && radius >= BandLimits[static_cast<std::size_t>(band)])
        ++band;
    return band;
}

RendererGrid::Span RendererGrid::Insert(MeshRenderer& renderer, const Bounds& bounds)
{
    Span span;
    const Vector3 min = bounds.Min(), max = bounds.Max();
    // Tested before any cell number is worked out. Boxes that are not finite or span too many
    // cells go to the list that Query returns whole, whatever the view.
    if (!IsFinite(min) || !IsFinite(max) || (max.x - min.x) > CellSize * MaxSpan ||
        (max.z - min.z) > CellSize * MaxSpan) {
        span.large = true;
        large.push_back(&renderer);
        return span;
    }
    const float radius = bounds.extents.Magnitude();
    span = {CellOf(min.x), CellOf(min.z), CellOf(max.x), CellOf(max.z), BandOf(radius), renderer.Occluder(), false};
    if (!Cover(span)) {
        // So far from the rest of the world that the cells between would be too many.
        span = Span{};
        span.large = true;
        large.push_back(&renderer);
        return span;
    }
    const bool first = !placedAny;
    placedAny = true;
    for (int x = span.minX; x <= span.maxX; ++x)
        for (int z = span.minZ; z <= span.maxZ; ++z) {
            Cell& cell = *CellAt(x, z);
            // A cell that was emptied takes its heights afresh. Otherwise heights and band radii
            // only widen, and Remove does not shrink them; a range that is too wide costs extra
            // tests but hides nothing.
            if (cell.count == 0) {
                cell.minY = min.y;
                cell.maxY = max.y;
            } else {
                cell.minY = std::min(cell.minY, min.y);
                cell.maxY = std::max(cell.maxY, max.y);
            }
            Band& band = cell.bands[static_cast<std::size_t>(span.band)];
            band.renderers.push_back(&renderer);
            band.maxRadius = std::max(band.maxRadius, radius);
            if (span.occluder)
                cell.occluders.push_back(&renderer);
            ++cell.count;
        }
    minY = first ? min.y : std::min(minY, min.y);
    maxY = first ? max.y : std::max(maxY, max.y);
    return span;
}

// Needs the span Insert returned, not one worked out from the present bounds, which may have moved
// since. The count drops only for an entry really found, so it keeps matching the bands' contents.
void RendererGrid::Remove(MeshRenderer& renderer, const Span& span)
{
    if (span.large) {
        Drop(large, renderer);
        return;
    }
    for (int x = span.minX; x <= span.maxX; ++x)
        for (int z = span.minZ; z <= span.maxZ; ++z)
            if (Cell* cell = CellAt(x, z)) {
                if (Drop(cell->bands[static_cast<std::size_t>(span.band)].renderers, renderer))
                    --cell->count;
                if (span.occluder)
                    Drop(cell->occluders, renderer);
            }
}

// A renderer standing in four cells is stamped at the first and skipped at the other three. One
// query must finish before the next begins, as they share the stamp.
void RendererGrid::Visit(MeshRenderer& renderer, std::vector<MeshRenderer*>& out) const
{
    if (renderer.cullStamp == queryStamp)
        return;
    renderer.cullStamp = queryStamp;
    out.push_back(&renderer);
}

void RendererGrid::NextQuery()
{
    if (++queryStamp != 0)
        return;
    // The stamp wrapped: clear every renderer's, so none is taken as seen by a query long gone.
    for (Cell& cell : cells)
        for (Band& band : cell.bands)
            for (MeshRenderer* renderer : band.renderers)
                renderer->cullStamp = 0;
    for (MeshRenderer* renderer : large)
        renderer->cullStamp = 0;
    // Not 0, which now marks the renderers no query has seen.
    queryStamp = 1;
}

// Clamping to the grid can leave the first cell past the last; the loops then run zero times.
// `visit` also gets the cell's box, for its own tests of distance and occlusion.
template <typename VisitCell>
void RendererGrid::ForEachCellInView(const FrustumPlanes& view, const Bounds& viewBox, const VisitCell& visit) const
{
    const Vector3 min = viewBox.Min(), max = viewBox.Max();
    if (columns == 0 || !IsFinite(min) || !IsFinite(max))
        return;
    // The view's cells, as far as the world has any.
    const int x0 = std::max(CellOf(min.x), originX), x1 = std::min(CellOf(max.x), originX + columns - 1);
    const int z0 = std::max(CellOf(min.z), originZ), z1 = std::min(CellOf(max.z), originZ + rows - 1);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            // The column under the whole world's height first: most cells out of view cost no memory read.
            if (!GeometryUtility::TestPlanesAABB(view, CellBox(x, z, minY, maxY)))
                continue;
            const Cell& cell = cells[static_cast<std::size_t>(z - originZ) * static_cast<std::size_t>(columns) +
                                     static_cast<std::size_t>(x - originX)];
            if (cell.count == 0)
                continue;
            // Where the world is tall but this cell is low, the column can pass the first test and
            // fail this one.
            const Bounds box = CellBox(x, z, cell.minY, cell.maxY);
            if (GeometryUtility::TestPlanesAABB(view, box))
                visit(cell, box);
        }
}

void RendererGrid::Query(const FrustumPlanes& view, const Bounds& viewBox, const ViewReach& reach,
                         std::vector<MeshRenderer*>& out)
{
    NextQuery();
    for (MeshRenderer* renderer : large)
        Visit(*renderer, out);
    // Hidden cells are dropped whole. The distance is to the cell's nearest point and is held
    // against the band's largest radius, so a band is skipped only when even its biggest member
    // would be out of reach from there.
    ForEachCellInView(view, viewBox, [&](const Cell& cell, const Bounds& box) {
        if (reach.Hidden(box))
            return;
        const float distance = std::sqrt(box.SqrDistance(reach.eye));
        for (const Band& band : cell.bands)
            if (!band.renderers.empty() && distance <= reach.DrawDistance(band.maxRadius))
                for (MeshRenderer* renderer : band.renderers)
                    Visit(*renderer, out);
    });
}

// Renderers in the large list are not gathered, as only cells record occluders.
void RendererGrid::Occluders(const FrustumPlanes& view, const Vector3& eye, float range, std::vector<MeshRenderer*>& out)
{
    NextQuery();
    const Bounds around(eye, Vector3(2.0f * range, 2.0f * range, 2.0f * range));
    ForEachCellInView(view, around, [&](const Cell& cell, const Bounds& box) {
        // The box around the eye has corners beyond the range: at 200 each way, about 283 along
        // the ground. This test trims those cells; an occluder in a kept cell may itself stand
        // farther off.
        if (box.SqrDistance(eye) <= range * range)
            for (MeshRenderer* renderer : cell.occluders)
                Visit(*renderer, out);
    });
}

} // namespace engine
