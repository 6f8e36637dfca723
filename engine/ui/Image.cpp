/*
 * Turns an image's rectangle into tinted triangles. BuildMesh decides between a full quad, nothing
 * and a partial fill; linear fills shrink the rectangle towards one side, radial fills build a fan
 * of triangles around the centre. Both take texture coordinates from the whole rectangle, so a
 * fill uncovers the sprite instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
void AddTriangle(const Rect& rect, const Color& tint, const Vector2& a, const Vector2& b, const Vector2& c,
                 std::vector<UiVertex>& out)
{
    for (const Vector2& p : {a, b, c}) {
        // The lower bound keeps a rectangle without width or height from dividing by zero.
        const Vector2 uv((p.x - rect.x) / std::max(rect.width, 1e-6f), (p.y - rect.y) / std::max(rect.height, 1e-6f));
        out.push_back({p, uv, tint});
    }
}

void AddQuad(const Rect& whole, const Rect& part, const Color& tint, std::vector<UiVertex>& out)
{
    const Vector2 bl(part.XMin(), part.YMin()), tl(part.XMin(), part.YMax());
    const Vector2 tr(part.XMax(), part.YMax()), br(part.XMax(), part.YMin());
    AddTriangle(whole, tint, bl, tl, tr, out);
    AddTriangle(whole, tint, bl, tr, br, out);
}

// Where a ray from the centre at `degrees` leaves the rectangle.
Vector2 EdgePoint(const Rect& rect, float degrees)
{
    const float radians = degrees * Mathf::Deg2Rad;
    const Vector2 d(std::cos(radians), std::sin(radians));
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    // Distances along the ray to the vertical and the horizontal sides; the nearer one is where it
    // leaves. In a 200 by 100 rectangle at 0 degrees that is 100, the middle of the right side.
    const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : Mathf::Infinity;
    const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : Mathf::Infinity;
    return rect.Center() + d * std::min(tx, ty);
}
} // namespace

void Image::Declare(Declaration<Image>& d)
{
    d.Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise);
}

void Image::SetFillAmount(float value) { fillAmount = Mathf::Clamp01(value); }

void Image::BuildMesh(const Rect& rect, const Color& tint, std::vector<UiVertex>& out) const
{
    if (type == ImageType::Simple || fillAmount >= 1.0f) {
        AddQuad(rect, rect, tint, out);
        return;
    }
    if (fillAmount <= 0.0f)
        return;
    if (fillMethod == FillMethod::Radial360)
        BuildRadialFill(rect, tint, out);
    else
        BuildLinearFill(rect, tint, out);
}

void Image::BuildLinearFill(const Rect& rect, const Color& tint, std::vector<UiVertex>& out) const
{
    const float amount = Mathf::Clamp01(fillAmount);
    Rect part = rect;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = rect.width * amount;
        // Kept against the far side: 0.25 of a width of 200 gives a part 50 wide that starts 150
        // in.
        if (fillOrigin == 1)
            part.x = rect.XMax() - part.width;
    } else {
        part.height = rect.height * amount;
        if (fillOrigin == 1)
            part.y = rect.YMax() - part.height;
    }
    AddQuad(rect, part, tint, out);
}

void Image::BuildRadialFill(const Rect& rect, const Color& tint, std::vector<UiVertex>& out) const
{
    static constexpr float OriginAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = OriginAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise with y upwards, so a clockwise sweep subtracts.
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = Mathf::Clamp01(fillAmount) * 360.0f;

    // The sweep's ends plus every corner inside it, so each fan triangle has its far edge on one side.
    std::vector<float> steps{0.0f, sweep};
    const float cornerAngle = std::atan2(rect.height, rect.width) * Mathf::Rad2Deg;
    for (float corner : {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle}) {
        // How far into the sweep the corner comes. On a square half filled clockwise from the
        // bottom, the four corners come at 225, 135, 45 and 315, so two fall inside the sweep of
        // 180 and three triangles result.
        const float s = Mathf::Repeat(direction * (corner - start), 360.0f);
        // The bounds are strict because a corner at either end would only add an empty triangle.
        if (s > 0.0f && s < sweep)
            steps.push_back(s);
    }
    std::sort(steps.begin(), steps.end());
    const Vector2 centre = rect.Center();
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        const Vector2 a = EdgePoint(rect, start + direction * steps[i]);
        const Vector2 b = EdgePoint(rect, start + direction * steps[i + 1]);
        AddTriangle(rect, tint, centre, a, b, out);
    }
}

ENGINE_REGISTER_TYPE(Image);

} // namespace engine::ui
