/*
 * Decides whether a box is wholly behind others, using a small depth image drawn on the CPU. Begin
 * sets the view and empties the image, AddOccluder draws solid boxes into it, and Hides then tests
 * other boxes against it, so the calls must come in that order for each view. Rounding leans
 * towards "visible": an occluder marks only pixels it covers entirely, at its farthest depth,
 * while a tested box is taken as its whole screen rectangle at its nearest depth.
 */
#include "engine/render/internal/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float Nothing = std::numeric_limits<float>::infinity();

float Cross(const Vector2& o, const Vector2& a, const Vector2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex outline of the points, counter-clockwise, into `hull`; the number of its corners.
int ConvexHull(std::array<Vector2, 8> points, std::array<Vector2, 16>& hull)
{
    // Monotone chain: with the points sorted by x, then y, one pass left to right builds the lower
    // side and one back builds the upper. A corner that does not turn left is popped, so collinear
    // and duplicate points drop out.
    std::sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    int k = 0;
    for (const Vector2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f)
            --k;
        hull[k++] = p;
    }
    // The upper pass may not pop the rightmost point, which ends the lower side; it starts at
    // index 6 because point 7 is that one.
    const int lower = k + 1;
    for (int i = 6; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f)
            --k;
        hull[k++] = points[i];
    }
    return k - 1; // the last point is the first again
}
} // namespace

void OcclusionBuffer::Begin(const Matrix4x4& view, float halfWidth, float halfHeight, float nearClip)
{
    worldToCamera = view;
    // The half sizes are those of the view at depth 1: x / z equal to halfWidth lands on the
    // image's right edge.
    scaleX = 0.5f * Width / halfWidth;
    scaleY = 0.5f * Height / halfHeight;
    nearPlane = nearClip;
    std::fill(depth.begin(), depth.end(), Nothing);
    occluders = 0;
}

bool OcclusionBuffer::Project(const Bounds& box, Outline& outline) const
{
    const Vector3 center = worldToCamera.MultiplyPoint3x4(box.center);
    const Vector3& e = box.extents;
    const Vector3 ax(worldToCamera(0, 0) * e.x, worldToCamera(1, 0) * e.x, worldToCamera(2, 0) * e.x);
    const Vector3 ay(worldToCamera(0, 1) * e.y, worldToCamera(1, 1) * e.y, worldToCamera(2, 1) * e.y);
    const Vector3 az(worldToCamera(0, 2) * e.z, worldToCamera(1, 2) * e.z, worldToCamera(2, 2) * e.z);
    outline.nearDepth = Nothing;
    outline.farDepth = -Nothing;
    for (int i = 0; i < 8; ++i) {
        const Vector3 p = center + ((i & 1) ? ax : -ax) + ((i & 2) ? ay : -ay) + ((i & 4) ? az : -az);
        // A corner nearer than the near plane has no usable projection. The whole box is given up:
        // as an occluder it draws nothing, as a tested box it counts as visible.
        if (p.z < nearPlane)
            return false;
        outline.nearDepth = std::min(outline.nearDepth, p.z);
        outline.farDepth = std::max(outline.farDepth, p.z);
        outline.corners[static_cast<std::size_t>(i)] = {0.5f * Width + p.x / p.z * scaleX, 0.5f * Height + p.y / p.z * scaleY};
    }
    return true;
}

void OcclusionBuffer::AddOccluder(const Bounds& box)
{
    Outline outline;
    if (!Project(box, outline))
        return;
    std::array<Vector2, 16> hull;
    const int n = ConvexHull(outline.corners, hull);
    if (n < 3)
        return;
    float minY = hull[0].y, maxY = hull[0].y;
    for (int i = 1; i < n; ++i) {
        minY = std::min(minY, hull[i].y);
        maxY = std::max(maxY, hull[i].y);
    }
    // Only rows wholly between the lowest and highest corner count: 2.3 to 6.8 gives rows 3 to 5,
    // as row 5 ends at 6.
    const int y0 = std::max(0, static_cast<int>(std::ceil(minY)));
    const int y1 = std::min(Height - 1, static_cast<int>(std::floor(maxY)) - 1);
    bool marked = false;
    for (int y = y0; y <= y1; ++y) {
        // Pixel (x, y) covers [x, x + 1] x [y, y + 1]; it is inside an edge when its corner farthest out is.
        float from = 0.0f, to = static_cast<float>(Width - 1);
        for (int i = 0; i < n && from <= to; ++i) {
            const Vector2& p = hull[static_cast<std::size_t>(i)];
            // For the last edge this reads hull[n], the repeat of the first point that ConvexHull
            // leaves there.
            const Vector2& q = hull[static_cast<std::size_t>(i + 1)];
            const float a = p.y - q.y, b = q.x - p.x;
            const float cornerY = static_cast<float>(y) + (b < 0.0f ? 1.0f : 0.0f);
            const float k = -(b * (cornerY - p.y) - a * p.x); // a * cornerX >= k
            // A positive `a` bounds the row on the left by the pixel's left side, a negative one
            // on the right by its right side: a crossing at 3.2 starts at pixel 4, one at 7.6 ends
            // at pixel 6, which covers 6 to 7.
            if (a > 0.0f)
                from = std::max(from, std::ceil(k / a));
            else if (a < 0.0f)
                to = std::min(to, std::floor(k / a) - 1.0f);
            else if (k > 0.0f)
                to = -1.0f;
        }
        if (from > to)
            continue;
        float* row = depth.data() + static_cast<std::ptrdiff_t>(y) * Width;
        for (int x = static_cast<int>(from); x <= static_cast<int>(to); ++x)
            row[x] = std::min(row[x], outline.farDepth);
        marked = true;
    }
    occluders += marked ? 1 : 0;
}

bool OcclusionBuffer::Hides(const Bounds& box) const
{
    if (occluders == 0)
        return false;
    Outline outline;
    if (!Project(box, outline))
        return false;
    float minX = outline.corners[0].x, maxX = minX, minY = outline.corners[0].y, maxY = minY;
    for (const Vector2& c : outline.corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(Width - 1, static_cast<int>(std::floor(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(Height - 1, static_cast<int>(std::floor(maxY)));
    if (x0 > x1 || y0 > y1)
        return false; // out of the image: for the frustum to judge
    for (int y = y0; y <= y1; ++y) {
        const float* row = depth.data() + static_cast<std::ptrdiff_t>(y) * Width;
        for (int x = x0; x <= x1; ++x)
            if (row[x] >= outline.nearDepth)
                return false;
    }
    return true;
}

} // namespace engine
