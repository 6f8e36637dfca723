/*
 * Appends world-space quads for flat rectangles and for ribbons that face the viewer, and works
 * out a rectangle's bounds. A ribbon measures its whole length first, since width, colour and u
 * follow the share of that length, then walks the points and adds one quad per segment.
 */
#include "engine/render/EffectMesh.h"

#include "engine/math/Mathf.h"

#include <utility>

namespace engine {

void EffectMesh::AddPlaneRect(const Matrix4x4& toWorld, const Vector2& low, const Vector2& high, std::uint32_t color)
{
    auto at = [&](float x, float y) { return toWorld.MultiplyPoint3x4({x, y, 0.0f}); };
    // Texture rows go up from v = 0, as the pictures' do.
    AddQuad({at(low.x, low.y), color, {0, 0}}, {at(low.x, high.y), color, {0, 1}},
            {at(high.x, high.y), color, {1, 1}}, {at(high.x, low.y), color, {1, 0}});
}

Bounds EffectMesh::PlaneRectBounds(const Matrix4x4& toWorld, const Vector2& low, const Vector2& high)
{
    // Starts as a single point and takes in all four corners. Two opposite ones are not enough: a
    // square turned 45 degrees can have both at the same x.
    Bounds box(toWorld.MultiplyPoint3x4({low.x, low.y, 0.0f}), Vector3::Zero());
    box.Encapsulate(toWorld.MultiplyPoint3x4({high.x, high.y, 0.0f}));
    box.Encapsulate(toWorld.MultiplyPoint3x4({low.x, high.y, 0.0f}));
    box.Encapsulate(toWorld.MultiplyPoint3x4({high.x, low.y, 0.0f}));
    return box;
}

void EffectMesh::AddRibbon(const EffectView& view, std::span<const Vector3> points, float startWidth,
                           float endWidth, const Gradient& gradient, float drawnFraction)
{
    if (points.size() < 2)
        return;
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Vector3::Distance(points[i - 1], points[i]);
    // Points that all coincide give no direction, and dividing by the length would fail.
    if (length <= 0.0f)
        return;
    const float drawn = Mathf::Clamp01(drawnFraction) * length;
    // The band's half-width direction at point i: across the line and across the line of sight.
    auto side = [&](std::size_t i, const Vector3& at) {
        // Inner points use the line between their two neighbours, so the band bends evenly at a
        // joint; the ends use their one segment.
        const Vector3 along = points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1];
        Vector3 across = Vector3::Cross(along, view.position - at).Normalized();
        // The cross product vanishes where the line runs straight at the eye, so the view's
        // forward axis stands in.
        if (across == Vector3::Zero())
            across = Vector3::Cross(along, view.forward).Normalized();
        return across;
    };
    auto corner = [&](std::size_t i, const Vector3& at, float distance) {
        const float t = distance / length;
        const Vector3 half = side(i, at) * (Mathf::Lerp(startWidth, endWidth, t) * 0.5f);
        const std::uint32_t color = Pack(gradient.Evaluate(t));
        return std::pair{EffectVertex{at - half, color, {t, 0.0f}}, EffectVertex{at + half, color, {t, 1.0f}}};
    };
    float distance = 0.0f;
    auto previous = corner(0, points[0], 0.0f);
    for (std::size_t i = 1; i < points.size() && distance < drawn; ++i) {
        const float segment = Vector3::Distance(points[i - 1], points[i]);
        // A repeated point would add a quad with no length.
        if (segment <= 0.0f)
            continue;
        Vector3 end = points[i];
        float endDistance = distance + segment;
        if (endDistance > drawn) { // the band stops inside this segment
            // For points at distances 0, 4 and 10 with half drawn, the band ends at 5, a sixth of
            // the way into the second segment. Width and colour there are still those of t = 0.5,
            // as the full length is the measure.
            end = Vector3::Lerp(points[i - 1], points[i], (drawn - distance) / segment);
            endDistance = drawn;
        }
        const auto next = corner(i, end, endDistance);
        AddQuad(previous.first, previous.second, next.second, next.first);
        // Reusing the corners leaves no gap between neighbouring quads.
        previous = next;
        distance = endDistance;
    }
}

} // namespace engine
