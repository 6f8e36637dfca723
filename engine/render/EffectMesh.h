#pragma once

#include "engine/math/Color.h"
#include "engine/render/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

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

// The quads an effect draws this frame, in world space and in drawing order. Quads are drawn from both sides.
// Kept by the renderer between frames, so building into it allocates nothing once it is large enough.
class EffectMesh {
public:
    static std::uint32_t Pack(const Color& color);

    // Corners in order around the quad; uv (0, 0), (0, 1), (1, 1), (1, 0) unless given.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, std::uint32_t color);
    void AddQuad(const EffectVertex& a, const EffectVertex& b, const EffectVertex& c, const EffectVertex& d);
    // A square of side `size` turned to face the view.
    void AddBillboard(const EffectView& view, const Vector3& center, float size, std::uint32_t color);
    // A band along `points` turned to face the view, its width going from `startWidth` to `endWidth` and its
    // colour along `gradient` with the distance along it; only the first `drawnFraction` of its length is
    // drawn. u runs 0..1 along the band, v 0..1 across.
    void AddRibbon(const EffectView& view, std::span<const Vector3> points, float startWidth, float endWidth,
                   const Gradient& gradient, float drawnFraction = 1.0f);

    std::size_t QuadCount() const { return vertices.size() / 4; }
    const std::vector<EffectVertex>& Vertices() const { return vertices; }
    void Clear() { vertices.clear(); }

private:
    std::vector<EffectVertex> vertices;
};

} // namespace engine
