/*
 * Produces smooth gradient noise in one, two and three dimensions. The constructor fills a
 * shuffled index table and a gradient table for each dimension from a source of random integers.
 * Each Noise call then finds the lattice cell around the point, hashes the corners through the
 * index table, and blends the corners' gradient products with a smooth curve. The lookups only
 * read the tables, so equal inputs give equal results.
 */
#include "src/camera/effects/Perlin.h"

#include "engine/math/Random.h"

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <utility>

namespace Game::Character::CameraEffects {

namespace {

// The generator is held by shared pointer, so copies of the callable continue one sequence instead
// of each restarting it. A call returns 0 to bound - 1.
Perlin::Draw SeededDraw(std::uint32_t seed)
{
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(*generator); };
}

// From the shared stream, so that a seeded run draws the same noise.
std::uint32_t SharedSeed() { return static_cast<std::uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max())); }

// Maps a draw of 0 to 2B - 1 onto the range from -1 up to, but not including, 1.
float Component(const Perlin::Draw& draw) { return static_cast<float>(draw(Perlin::B + Perlin::B) - Perlin::B) / Perlin::B; }

// A unit gradient. A draw of all zeros has no direction and would normalise to NaN, so it is drawn again.
template <std::size_t Size>
std::array<float, Size> UnitGradient(const Perlin::Draw& draw)
{
    // A component is zero when the draw equals B, so a custom source that returned B every time
    // would never leave this loop.
    for (;;) {
        std::array<float, Size> v{};
        float squared = 0.0f;
        for (float& c : v) {
            c = Component(draw);
            squared += c * c;
        }
        if (squared == 0.0f)
            continue;
        const float length = std::sqrt(squared);
        for (float& c : v)
            c /= length;
        return v;
    }
}

// One coordinate's place in the lattice: the wrapped indices of the two neighbouring points and
// the signed distances from them.
struct Lattice {
    int b0, b1;
    float r0, r1;
};

Lattice Setup(float v)
{
    // The shift makes the sum positive for inputs above -N, where the cast's truncation equals
    // rounding down. An input of 2.25 gives r0 = 0.25 and r1 = -0.75.
    const float t = v + static_cast<float>(Perlin::N);
    const int whole = static_cast<int>(t);
    const int b0 = whole & Perlin::BM;
    const float r0 = t - static_cast<float>(whole);
    return {b0, (b0 + 1) & Perlin::BM, r0, r0 - 1.0f};
}

// Has zero slope at 0 and 1, so neighbouring cells join without a visible crease.
float SCurve(float t) { return t * t * (3.0f - 2.0f * t); }
float Lerp(float t, float a, float b) { return a + t * (b - a); }

} // namespace

Perlin::Perlin() : Perlin(SharedSeed()) {}

Perlin::Perlin(std::uint32_t seed) : Perlin(SeededDraw(seed)) {}

Perlin::Perlin(const Draw& draw)
{
    // The order of the draws is part of the result: reordering these lines would change the noise
    // that a given seed produces.
    for (int i = 0; i < B; ++i) {
        p[i] = i;
        g1[i] = Component(draw);
        g2[i] = UnitGradient<2>(draw);
        g3[i] = UnitGradient<3>(draw);
    }
    // Swapping keeps each index in the table exactly once, so hashed values stay within 0 to B -
    // 1.
    for (int i = B - 1; i > 0; --i)
        std::swap(p[i], p[draw(B)]);
    // Entries 0 .. B + 1 again after the first B, so lookups up to 2B + 1 need no wrap.
    for (int i = 0; i < B + 2; ++i) {
        p[B + i] = p[i];
        g1[B + i] = g1[i];
        g2[B + i] = g2[i];
        g3[B + i] = g3[i];
    }
}

float Perlin::Noise(float arg) const
{
    const Lattice x = Setup(arg);
    const float u = x.r0 * g1[p[x.b0]];
    const float v = x.r1 * g1[p[x.b1]];
    // At a whole number r0 is 0, so both the first product and the blend factor vanish and the
    // noise is 0 there.
    return Lerp(SCurve(x.r0), u, v);
}

float Perlin::Noise(float xIn, float yIn) const
{
    const Lattice x = Setup(xIn);
    const Lattice y = Setup(yIn);
    // The x corner is hashed first and y is added to the result before the second lookup. That sum
    // can run past B, which the repeated entries cover.
    const int i = p[x.b0];
    const int j = p[x.b1];
    const auto at = [](const std::array<float, 2>& q, float rx, float ry) { return rx * q[0] + ry * q[1]; };
    const float sx = SCurve(x.r0);
    // Blends along x on the lower y edge, then on the upper one; the last step blends the two
    // along y.
    const float a = Lerp(sx, at(g2[p[i + y.b0]], x.r0, y.r0), at(g2[p[j + y.b0]], x.r1, y.r0));
    const float b = Lerp(sx, at(g2[p[i + y.b1]], x.r0, y.r1), at(g2[p[j + y.b1]], x.r1, y.r1));
    return Lerp(SCurve(y.r0), a, b);
}

float Perlin::Noise(float xIn, float yIn, float zIn) const
{
    const Lattice x = Setup(xIn);
    const Lattice y = Setup(yIn);
    const Lattice z = Setup(zIn);
    const int i = p[x.b0];
    const int j = p[x.b1];
    // The four hashed x-y corners are shared by both z planes, which differ only in the z index
    // added to them and the z distance.
    const int b00 = p[i + y.b0];
    const int b10 = p[j + y.b0];
    const int b01 = p[i + y.b1];
    const int b11 = p[j + y.b1];
    const auto at = [this](int index, float rx, float ry, float rz) {
        const std::array<float, 3>& q = g3[index];
        return rx * q[0] + ry * q[1] + rz * q[2];
    };
    const float sx = SCurve(x.r0);
    const float sy = SCurve(y.r0);
    // Does the two-dimensional blend on one z face of the cell; the final blend runs between the
    // two faces.
    const auto plane = [&](int bz, float rz) {
        const float a = Lerp(sx, at(b00 + bz, x.r0, y.r0, rz), at(b10 + bz, x.r1, y.r0, rz));
        const float b = Lerp(sx, at(b01 + bz, x.r0, y.r1, rz), at(b11 + bz, x.r1, y.r1, rz));
        return Lerp(sy, a, b);
    };
    return Lerp(SCurve(z.r0), plane(z.b0, z.r0), plane(z.b1, z.r1));
}

} // namespace Game::Character::CameraEffects
