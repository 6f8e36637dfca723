#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Axis-aligned 2D rectangle from a corner (x, y) with a width and height, in y-up coordinates.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    Rect(const Vector2& position, const Vector2& size);
    static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax);

    float XMin() const;
    float YMin() const;
    float XMax() const;
    float YMax() const;
    Vector2 Position() const;
    Vector2 Size() const;
    Vector2 Center() const;
    Vector2 Min() const;
    Vector2 Max() const;

    // Min edges inside, max edges outside, so rects that tile a space claim each point once.
    bool Contains(const Vector2& point) const;
    bool Overlaps(const Rect& other) const;  // true only when the interiors share area

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
