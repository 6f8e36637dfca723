/*
 * Derives edges, corners and point or overlap tests from the stored corner and size, computing the
 * far edges afresh on each call.
 */
#include "engine/math/Rect.h"

namespace engine {

Rect::Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}

Rect Rect::MinMaxRect(float xMin, float yMin, float xMax, float yMax)
{
    // Edges are not sorted: a max below its min gives a negative size, and such a rect contains no
    // point.
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

float Rect::XMin() const
{
    return x;
}

float Rect::YMin() const
{
    return y;
}

float Rect::XMax() const
{
    return x + width;
}

float Rect::YMax() const
{
    return y + height;
}

Vector2 Rect::Position() const
{
    return {x, y};
}

Vector2 Rect::Size() const
{
    return {width, height};
}

Vector2 Rect::Center() const
{
    return {x + width * 0.5f, y + height * 0.5f};
}

Vector2 Rect::Min() const
{
    return {XMin(), YMin()};
}

Vector2 Rect::Max() const
{
    return {XMax(), YMax()};
}

bool Rect::Contains(const Vector2& point) const
{
    // Rect(0, 0, 10, 10) contains (0, 0) but not (10, 5).
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
}

bool Rect::Overlaps(const Rect& other) const
{
    // Strict comparisons, so rects that merely touch along an edge do not overlap.
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
}

}  // namespace engine
