/*
 * Turns a list of points into a camera-facing ribbon and a bounding box. Both BuildGeometry and
 * GetWorldBounds take their points from WorldPositions, so what is drawn and what is bounded share
 * one space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_TYPE(engine::LineRenderer);

void LineRenderer::Declare(Declaration<LineRenderer>& d)
{
    d.Inherit<EffectRenderer>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("colorGradient", &LineRenderer::colorGradient);
}

// A negative count is clamped first, as the cast would turn -1 into an enormous size.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vector3& position)
{
    if (index >= 0 && index < PositionCount())
        positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && index < PositionCount() ? positions[static_cast<std::size_t>(index)] : Vector3::Zero();
}

// Returns either the stored points or the shared scratch list, which the next call overwrites;
// callers use the reference at once and do not keep it.
const std::vector<Vector3>& LineRenderer::WorldPositions() const
{
    if (useWorldSpace)
        return positions;
    const Matrix4x4 toWorld = transform().LocalToWorldMatrix();
    world.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        world[i] = toWorld.MultiplyPoint3x4(positions[i]);
    return world;
}

void LineRenderer::BuildGeometry(const EffectView& view, EffectMesh& out) const
{
    static const int progressId = Shader::PropertyToID("_Progress");
    out.AddRibbon(view, WorldPositions(), startWidth, endWidth, colorGradient, DrawnFloat(progressId, 1.0f));
}

bool LineRenderer::GetWorldBounds(Bounds& out) const
{
    // One point has no length to draw, so it gives no bounds. The box covers the full line even
    // when "_Progress" draws less of it.
    const std::vector<Vector3>& points = WorldPositions();
    if (points.size() < 2)
        return false;
    out = Bounds(points.front(), Vector3::Zero());
    for (const Vector3& p : points)
        out.Encapsulate(p);
    // The points alone leave out the ribbon's thickness; widths 0.1 and 0.4 expand the box by 0.4.
    out.Expand(std::max(startWidth, endWidth));
    return true;
}

} // namespace engine
