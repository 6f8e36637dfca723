/*
 * Checks the number sources behind the camera shakes: the spring, the Perlin tables and noise, the
 * fractal sums built on them, and the seeded shake vector. Spring and noise run without an engine,
 * and the fractal tests rebuild the expected sum from the same Perlin object they pass in. The
 * shake vector also depends on game time, so its tests use the engine fixture and move the clock
 * with Frames.
 */
#include "src/camera/effects/FractalNoise.h"
#include "src/camera/effects/Perlin.h"
#include "src/camera/effects/SmoothRandom.h"
#include "src/camera/effects/Spring.h"

#include "support/EngineTest.h"

#include <cmath>
#include <memory>

using namespace Game::Character::CameraEffects;

TEST(SpringTest, StepIsSemiImplicitEuler)
{
    Spring spring;
    spring.Setup(1, 1, 100, 0);
    // Velocity is updated first and the new velocity moves the spring: force -100, velocity -1,
    // displacement 1 - 0.01 = 0.99. Using the old velocity would leave it at 1.
    EXPECT_FLOAT_EQ(spring.Calculate(0.01f), 0.99f);
    EXPECT_FLOAT_EQ(spring.velocity, -1.0f);
    EXPECT_FLOAT_EQ(spring.springForce, -100.0f);
}

TEST(SpringTest, AddForceIsAnImpulseOnTheVelocity)
{
    Spring spring;
    spring.Setup(2, 0, 100, 0);
    spring.AddForce(5);
    // The impulse goes into the velocity undivided: 5 stays 5 although the mass is 2. From rest
    // the spring force is 0, so 0.1 s moves it by 0.5.
    EXPECT_FLOAT_EQ(spring.velocity, 5.0f);
    EXPECT_FLOAT_EQ(spring.Calculate(0.1f), 0.5f);
}

TEST(SpringTest, DampedSpringSwingsBackThroughRest)
{
    Spring spring;
    spring.Setup(1, 1, 100, 2);
    float lowest = 1.0f;
    // With mass 1 and strength 100 half a swing takes about 0.31 s, so 0.4 s is enough to see the
    // spring pass through rest. Damping keeps the overshoot smaller than the starting displacement
    // of 1.
    for (int i = 0; i < 40; ++i)
        lowest = std::min(lowest, spring.Calculate(0.01f));
    EXPECT_LT(lowest, 0.0f);
    EXPECT_GT(lowest, -1.0f);
    for (int i = 0; i < 2000; ++i)
        spring.Calculate(0.01f);
    EXPECT_NEAR(spring.distance, 0.0f, 1e-3f);
}

TEST(PerlinTest, GradientsAreUnitVectorsAndTablesRepeat)
{
    const Perlin perlin(7u);
    for (int i = 0; i < Perlin::TableSize; ++i) {
        const auto& g2 = perlin.Gradient2(i);
        const auto& g3 = perlin.Gradient3(i);
        EXPECT_NEAR(std::hypot(g2[0], g2[1]), 1.0f, 1e-6f) << i;
        EXPECT_NEAR(std::sqrt(g3[0] * g3[0] + g3[1] * g3[1] + g3[2] * g3[2]), 1.0f, 1e-6f) << i;
    }
    // The first B + 2 entries are repeated from B on, so a lookup that runs a little past B finds
    // what the wrapped index would give.
    for (int i = 0; i < Perlin::B + 2; ++i) {
        EXPECT_EQ(perlin.Permutation(Perlin::B + i), perlin.Permutation(i));
        EXPECT_EQ(perlin.Gradient1(Perlin::B + i), perlin.Gradient1(i));
    }
}

TEST(PerlinTest, ZeroGradientDrawIsDrawnAgain)
{
    // 256 draws a component of 0: the first gradients come out all zero, and must be drawn again.
    int calls = 0;
    // The generator is passed in so the draws can be chosen. The first 12 give 256, the later ones
    // vary with the call count.
    const Perlin perlin([&calls](int bound) { return ++calls <= 12 ? 256 : (calls * 37) % bound; });
    // A zero is kept in one dimension, where nothing is normalized. In two or three dimensions an
    // all-zero gradient would be divided by its length of 0.
    EXPECT_EQ(perlin.Gradient1(0), 0.0f);
    for (int i = 0; i < Perlin::B; ++i) {
        const auto& g2 = perlin.Gradient2(i);
        const auto& g3 = perlin.Gradient3(i);
        EXPECT_NEAR(std::hypot(g2[0], g2[1]), 1.0f, 1e-6f) << i;
        EXPECT_NEAR(std::sqrt(g3[0] * g3[0] + g3[1] * g3[1] + g3[2] * g3[2]), 1.0f, 1e-6f) << i;
    }
}

TEST(PerlinTest, NoiseIsZeroOnTheLatticeAndSmoothBetween)
{
    const Perlin perlin(11u);
    // At whole coordinates, negative ones included, the distance to the lattice point is zero, and
    // so is the noise whatever the gradients are.
    EXPECT_FLOAT_EQ(perlin.Noise(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(perlin.Noise(-2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(perlin.Noise(1.0f, 2.0f, 3.0f), 0.0f);
    for (float x = 0.05f; x < 4.0f; x += 0.1f) {
        const float here = perlin.Noise(x, 0.37f);
        EXPECT_LE(std::abs(here), 1.0f);
        // A step of 0.001 may change the noise by less than 0.01, which a jump at a cell border
        // would break.
        EXPECT_LT(std::abs(perlin.Noise(x + 0.001f, 0.37f) - here), 0.01f) << x;
    }
}

TEST(FractalNoiseTest, OctaveWeightsFallByLacunarityToTheMinusH)
{
    const FractalNoise noise(1.27f, 2.04f, 8.36f, std::make_shared<const Perlin>(3u));
    const std::vector<float>& weights = noise.Exponents();
    // 8.36 octaves need nine weights: eight whole octaves and one for the fraction.
    ASSERT_EQ(weights.size(), 9u);
    EXPECT_FLOAT_EQ(weights[0], 1.0f);
    // 2.04 to the power -1.27 is about 0.404, and its square about 0.163.
    EXPECT_NEAR(weights[1], 0.404f, 1e-3f);
    EXPECT_NEAR(weights[2], 0.163f, 1e-3f);
    for (std::size_t i = 1; i < weights.size(); ++i)
        EXPECT_NEAR(weights[i] / weights[i - 1], std::pow(2.04f, -1.27f), 1e-5f);
}

TEST(FractalNoiseTest, HybridMultifractalAddsTheFractionalOctaveWithoutOffset)
{
    const auto perlin = std::make_shared<const Perlin>(5u);
    const float x = 0.3f, y = 15.73f, lac = 2.0f, h = 1.0f;
    // The octaves are sampled by hand, each at twice the frequency of the one before, to rebuild
    // the sum independently.
    const float n0 = perlin->Noise(x, y);
    const float n1 = perlin->Noise(x * lac, y * lac);
    const float n2 = perlin->Noise(x * lac * lac, y * lac * lac);
    // One whole octave and half of the next.
    EXPECT_FLOAT_EQ(FractalNoise(h, lac, 1.5f, perlin).HybridMultifractal(x, y, 0.7f), (n0 + 0.7f) + 0.5f * n1 * 0.5f);
    // Two whole octaves: the second weighted by the first, capped at 1.
    const float first = n0 + 0.7f;
    const float second = (n1 + 0.7f) * 0.5f;
    EXPECT_FLOAT_EQ(FractalNoise(h, lac, 2.0f, perlin).HybridMultifractal(x, y, 0.7f),
                    first + std::min(first, 1.0f) * second + 0.0f * n2);
}

TEST(FractalNoiseTest, LessThanOneOctaveIsTheFirstOctaveAndAShareOfTheNext)
{
    const auto perlin = std::make_shared<const Perlin>(5u);
    const float x = 0.3f, y = 15.73f, lac = 2.0f, h = 1.0f;
    const float n0 = perlin->Noise(x, y);
    const float n1 = perlin->Noise(x * lac, y * lac);
    // With 0.5 octaves half of the second octave is added, weighted by 0.5; with 0 just the first
    // octave and its offset remain.
    for (const float octaves : {0.5f, 0.0f}) {
        const FractalNoise noise(h, lac, octaves, perlin);
        EXPECT_FLOAT_EQ(noise.HybridMultifractal(x, y, 0.7f), (n0 + 0.7f) + octaves * n1 * 0.5f) << octaves;
        EXPECT_TRUE(std::isfinite(noise.BrownianMotion(x, y))) << octaves;
    }
}

class SmoothRandomTest : public EngineTest {
protected:
    SmoothRandomTest() { SmoothRandom::Seed(20240611); }
};

// Tests that depend on the shake seed it; the same seed gives the same shake.
TEST_F(SmoothRandomTest, ASeedMakesTheShakeRepeat)
{
    // Moves the game clock off its start. It then stands still for the rest of the test, so the
    // seed is the only thing that changes between the calls.
    Frames(3, 0.1f);
    const engine::Vector3 seeded = SmoothRandom::GetVector3(10);
    SmoothRandom::Seed(7);
    const engine::Vector3 other = SmoothRandom::GetVector3(10);
    EXPECT_NE(other, seeded);
    SmoothRandom::Seed(20240611);
    EXPECT_EQ(SmoothRandom::GetVector3(10), seeded);
}

TEST_F(SmoothRandomTest, ShakeVectorDependsOnlyOnGameTime)
{
    const engine::Vector3 atStart = SmoothRandom::GetVector3(10);
    // Asking twice in one frame gives the same vector: a call uses up no random state, so several
    // readers can share one shake.
    EXPECT_EQ(SmoothRandom::GetVector3(10), atStart);
    EXPECT_FALSE(std::isnan(atStart.x) || std::isnan(atStart.y) || std::isnan(atStart.z));
    Frames(5, 0.1f);
    const engine::Vector3 later = SmoothRandom::GetVector3(10);
    EXPECT_EQ(SmoothRandom::GetVector3(10), later);
    EXPECT_NE(later, atStart);
}
