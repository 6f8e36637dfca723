#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Where a camera looks from, for effects that turn to face it (particles, lines, trails).
struct EffectView {
    Vector3 position;
    Vector3 right = Vector3::Right();
    Vector3 up = Vector3::Up();
    Vector3 forward = Vector3::Forward();
};

// One corner of an effect's quad, in world space; the colour packed as 8-bit RGBA.
struct EffectVertex {
    Vector3 position;
    std::uint32_t color = 0xffffffffu;
    Vector2 uv;
};

// A square of side `size` around `center` that the renderer turns to face the camera (a particle).
struct EffectBillboard {
    Vector3 center;
    float size = 1.0f;
    std::uint32_t color = 0xffffffffu;
};

// What effects draw this frame, in world space: quads in drawing order, drawn from both sides, and
// billboards. Kept by the renderer between frames, so building into it allocates nothing once it is large
// enough.
class EffectMesh {
public:
    static std::uint32_t Pack(const Color& color)
    {
        auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | byte(color.a) << 24;
    }

    // Corners in order around the quad; uv (0, 0), (0, 1), (1, 1), (1, 0) unless given.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, std::uint32_t color)
    {
        AddQuad({a, color, {0, 0}}, {b, color, {0, 1}}, {c, color, {1, 1}}, {d, color, {1, 0}});
    }
    void AddQuad(const EffectVertex& a, const EffectVertex& b, const EffectVertex& c, const EffectVertex& d)
    {
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
        vertices.push_back(d);
    }
    // Makes room for `count` more billboards, so adding them does not reallocate as it goes.
    void ReserveBillboards(std::size_t count)
    {
        const std::size_t needed = billboards.size() + count;
        if (billboards.capacity() < needed)
            billboards.reserve(std::max(needed, billboards.capacity() * 2));
    }
    void AddBillboard(const Vector3& center, float size, std::uint32_t color) { billboards.push_back({center, size, color}); }
    // The rectangle from `low` to `high` in an object's x-y plane, placed by `toWorld`; uv 0..1 over it.
    void AddPlaneRect(const Matrix4x4& toWorld, const Vector2& low, const Vector2& high, std::uint32_t color);
    // The world box around that rectangle.
    static Bounds PlaneRectBounds(const Matrix4x4& toWorld, const Vector2& low, const Vector2& high);
    // A band along `points` turned to face the view, its width going from `startWidth` to `endWidth` and its
    // colour along `gradient` with the distance along it; only the first `drawnFraction` of its length is
    // drawn. u runs 0..1 along the band, v 0..1 across.
    void AddRibbon(const EffectView& view, std::span<const Vector3> points, float startWidth, float endWidth,
                   const Gradient& gradient, float drawnFraction = 1.0f);

    std::size_t QuadCount() const { return vertices.size() / 4; }
    const std::vector<EffectVertex>& Vertices() const { return vertices; }
    std::size_t BillboardCount() const { return billboards.size(); }
    const std::vector<EffectBillboard>& Billboards() const { return billboards; }
    void Clear()
    {
        vertices.clear();
        billboards.clear();
    }

private:
    std::vector<EffectVertex> vertices;
    std::vector<EffectBillboard> billboards;
};

} // namespace engine
