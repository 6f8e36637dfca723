#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace Game::Character::CameraEffects {

// Classic gradient noise in one, two and three dimensions: smooth values around 0, zero on the lattice.
class Perlin {
public:
    static constexpr int B = 256;
    static constexpr int BM = 255;
    static constexpr int N = 4096;
    static constexpr int TableSize = 2 * B + 2;

    // Draws a uniform integer in [0, bound).
    using Draw = std::function<int(int bound)>;

    // Seeded from the shared random stream: a seeded run repeats its noise, an unseeded one differs.
    Perlin();
    explicit Perlin(std::uint32_t seed);
    explicit Perlin(const Draw& draw);

    float Noise(float arg) const;
    float Noise(float x, float y) const;
    float Noise(float x, float y, float z) const;

    float Gradient1(int i) const { return g1[i]; }
    const std::array<float, 2>& Gradient2(int i) const { return g2[i]; }
    const std::array<float, 3>& Gradient3(int i) const { return g3[i]; }
    int Permutation(int i) const { return p[i]; }

private:
    std::array<float, TableSize> g1{};
    std::array<std::array<float, 2>, TableSize> g2{};
    std::array<std::array<float, 3>, TableSize> g3{};
    std::array<int, TableSize> p{};
};

} // namespace Game::Character::CameraEffects
