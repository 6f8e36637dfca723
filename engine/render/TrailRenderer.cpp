/*
 * Records where the object has been and builds a ribbon through those points. While awake in the
 * effect registry, Step ages the points, drops expired ones and may add the current position;
 * drawing and bounds read the same list plus the object's position now.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/internal/EffectRegistry.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_TYPE(engine::TrailRenderer);

void TrailRenderer::Declare(Declaration<TrailRenderer>& d)
{
    d.Inherit<EffectRenderer>()
        .Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("colorGradient", &TrailRenderer::colorGradient);
}

void TrailRenderer::Clear() { points.clear(); }

void TrailRenderer::SetEmitting(bool value)
{
    // Switching off leaves the recorded points to age away in Step, which returns false once none
    // is left; emitting again therefore has to wake it.
    emitting = value;
    if (emitting && IsActiveAndEnabled())
        EffectRegistry::Instance().Wake(*this);
}

Vector3 TrailRenderer::GetPosition(int index) const
{
    return index >= 0 && index < PositionCount() ? points[static_cast<std::size_t>(index)].position : Vector3::Zero();
}

bool TrailRenderer::Step(float deltaTime)
{
    for (Point& p : points)
        p.age += deltaTime;
    // The oldest are at the front.
    const auto expired = std::find_if(points.begin(), points.end(), [this](const Point& p) { return p.age <= time; });
    // All points age by the same steps, so the first one young enough ends the expired run: with
    // `time` 5, ages 5.2, 4 and 1 lose only the first. If none qualifies, the whole list goes.
    points.erase(points.begin(), expired);
    if (emitting) {
        const Vector3 here = transform().Position();
        // A still object adds no point, whatever the distance asked for.
        const float moved = points.empty() ? 0.0f : Vector3::Distance(points.back().position, here);
        if (points.empty() || (moved > 0.0f && moved >= minVertexDistance))
            points.push_back({here, 0.0f});
    }
    return emitting || !points.empty();
}

void TrailRenderer::BuildGeometry(const EffectView& view, EffectMesh& out) const
{
    drawn.clear();
    // Starting at the object closes the gap to the newest recorded point.
    drawn.push_back(transform().Position());
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        drawn.push_back(it->position);
    out.AddRibbon(view, drawn, startWidth, endWidth, colorGradient);
}

bool TrailRenderer::GetWorldBounds(Bounds& out) const
{
    if (points.empty())
        return false;
    out = Bounds(transform().Position(), Vector3::Zero());
    for (const Point& p : points)
        out.Encapsulate(p.position);
    // The points are only the centre line, so the box grows by the wider end to take in the
    // ribbon's edges.
    out.Expand(std::max(startWidth, endWidth));
    return true;
}

void TrailRenderer::OnEnable()
{
    EffectRenderer::OnEnable();
    // Points kept from an earlier use would be joined to the new place by a long band.
    Clear();
    if (emitting)
        EffectRegistry::Instance().Wake(*this);
}

void TrailRenderer::OnDisable()
{
    EffectRegistry::Instance().Sleep(*this);
    Clear();
    EffectRenderer::OnDisable();
}

} // namespace engine
