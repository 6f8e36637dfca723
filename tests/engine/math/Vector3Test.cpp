/*
 * Pins down the vector maths with small cases whose answers can be worked out by hand, mostly on
 * the axes or the 45 degree diagonal between two of them. Results that pass through roots or
 * trigonometry are compared with Near or EXPECT_NEAR. EXPECT_EQ on vectors goes through their own
 * operator==, which has a small tolerance of its own, so it is not a bitwise check either. The
 * Vector2 tests at the end mirror the Vector3 ones and reuse some of their numbers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "engine/math/Vector3.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

using testing_support::Near;

TEST(Vector3, AxesFollowTheLeftHandedYUpFrame)
{
    // The order of the operands matters: swapping them negates a cross product and would give Left
    // here.
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(-Vector3::Right(), Vector3::Left());
    EXPECT_EQ(-Vector3::Forward(), Vector3::Back());
}

TEST(Vector3, NormalizeDropsTinyVectorsToZero)
{
    EXPECT_TRUE(Near(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f}));
    // A length of 1e-6 counts as zero, so the result is the zero vector and not a unit vector
    // along x; callers cannot rely on a length of 1.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    Vector3 v(0, -2, 0);
    v.Normalize();
    EXPECT_EQ(v, Vector3::Down());
}

TEST(Vector3, EqualityUsesATinySquaredDistance)
{
    // The differences are about 1e-6 and 1e-4, or 1e-12 and 1e-8 once squared, so the limit on the
    // squared distance has to lie between those two.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
}

TEST(Vector3, IndexingCoversXYZAndRejectsOthers)
{
    Vector3 v(1, 2, 3);
    v[2] = 7;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
}

struct SignedAngleCase {
    Vector3 from;
    Vector3 to;
    Vector3 axis;
    float expected;
};

class Vector3SignedAngle : public ::testing::TestWithParam<SignedAngleCase> {};

TEST_P(Vector3SignedAngle, IsPositiveForATurnThatAPositiveRotationAboutTheAxisMakes)
{
    const SignedAngleCase c = GetParam();
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-3f);
}

// The sign follows the cross product of from and to, measured along the axis. Forward to Right
// gives Up, hence +90 about Up and -90 about Down. For Forward to Back the cross product is zero
// and favours no side; the last case fixes the answer at +180.
INSTANTIATE_TEST_SUITE_P(
    Cases, Vector3SignedAngle,
    ::testing::Values(SignedAngleCase{Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90.0f},
                      SignedAngleCase{Vector3::Forward(), Vector3::Left(), Vector3::Up(), -90.0f},
                      SignedAngleCase{Vector3::Forward(), Vector3::Right(), Vector3::Down(), -90.0f},
                      SignedAngleCase{Vector3::Forward(), Vector3::Down(), Vector3::Right(), 90.0f},
                      SignedAngleCase{Vector3::Forward(), {1, 0, 1}, Vector3::Up(), 45.0f},
                      SignedAngleCase{{1, 0, 1}, Vector3::Forward(), Vector3::Up(), -45.0f},
                      SignedAngleCase{Vector3::Forward(), Vector3::Back(), Vector3::Up(), 180.0f}));

TEST(Vector3, AngleIsUnsignedAndZeroForZeroVectors)
{
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), {1, 0, 1}), 45.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Up(), Vector3::Down()), 180.0f, 1e-3f);
    // A zero vector has no direction, and dividing by its length would give NaN; the result is a
    // plain 0.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
}

TEST(Vector3, SlerpTurnsDirectionAndLerpsLength)
{
    // Direction and length are blended apart: half of the 90 degree turn is 45 degrees, and
    // halfway between lengths 1 and 3 is 2.
    const Vector3 half = Vector3::Slerp(Vector3::Forward(), Vector3::Right() * 3.0f, 0.5f);
    EXPECT_TRUE(Near(half, Vector3(0.70710678f, 0, 0.70710678f) * 2.0f));
    // A factor of 2 is clamped to 1, so the result stops at the end vector.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Forward(), Vector3::Right(), 2.0f), Vector3::Right()));
    // Opposite vectors still turn through some perpendicular.
    const Vector3 quarter = Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f);
    EXPECT_NEAR(quarter.Magnitude(), 1.0f, 1e-4f);
    // Half of 180 degrees is a right angle. Many perpendiculars qualify, so only the length and
    // the angle are checked, not which one was picked.
    EXPECT_NEAR(Vector3::Dot(quarter, Vector3::Forward()), 0.0f, 1e-4f);
}

TEST(Vector3, MoveTowardsStopsAtTheTarget)
{
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), {10, 0, 0}, 3), {3, 0, 0}));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), {1, 0, 0}, 3), {1, 0, 0}));
}

TEST(Vector3, RotateTowardsLimitsAngleAndLength)
{
    // The two limits act separately. The turn is 90 degrees but PI/4 radians allows 45, and the
    // length wants to go from 1 to 4 but may change by 1, which gives 2.
    const Vector3 turned = Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 4.0f, Mathf::PI / 4, 1.0f);
    EXPECT_TRUE(Near(turned, Vector3(0.70710678f, 0, 0.70710678f) * 2.0f));
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), 10.0f, 0.0f), Vector3::Right()));
    // A negative step turns away, but never past the opposite direction.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), -10.0f, 0.0f), Vector3::Left()));
}

TEST(Vector3, SmoothDampMatchesTheScalarSpringAlongEachAxis)
{
    Vector3 velocity;
    // The velocity is read and written back by the call, so a caller has to keep it between steps.
    const Vector3 output = Vector3::SmoothDamp(Vector3::Zero(), {10, 0, 0}, velocity, 1.0f, 0.1f);
    EXPECT_TRUE(Near(output, {0.1726341f, 0, 0}));
    EXPECT_TRUE(Near(velocity, {3.2757886f, 0, 0}, 1e-3f));
}

TEST(Vector3, SmoothDampClampsTheStepLengthNotEachAxis)
{
    Vector3 velocity;
    // Target 10 * sqrt(2) away along the diagonal; maxSpeed 2 limits the pull to length 2.
    const Vector3 output = Vector3::SmoothDamp(Vector3::Zero(), {10, 10, 0}, velocity, 1.0f, 0.1f, 2.0f);
    const Vector3 diagonal = Vector3(1, 1, 0).Normalized();
    // The pull is cut from 10 * sqrt(2) to 2 along the same line, so both results are a fifth of
    // those for a pull of 10 in the test above: 0.1726341 / 5 and 3.2757886 / 5. Clamping each
    // axis to 2 would leave a pull of about 2.83.
    EXPECT_TRUE(Near(output, diagonal * 0.0345268f));
    EXPECT_TRUE(Near(velocity, diagonal * 0.6551577f, 1e-3f));
}

TEST(Vector3, SmoothDampNeverOvershoots)
{
    Vector3 velocity(0, 0, 5);
    const Vector3 output = Vector3::SmoothDamp({0, 0, 9.99f}, {0, 0, 10}, velocity, 0.1f, 0.1f);
    EXPECT_EQ(output, Vector3(0, 0, 10));
    // The velocity is cleared on arrival too; keeping the 5 would carry the next step past the
    // target.
    EXPECT_EQ(velocity, Vector3::Zero());
}

TEST(Vector3, ProjectionAndReflection)
{
    // The vector projected on need not be a unit vector: the dot product 8 over the squared length
    // 4 scales (0, 2, 0) by 2.
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::Up()), {3, 0, 5}));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 1}, 2), {0, 0, 1}));
}

TEST(Vector3, OrthoNormalizeBuildsAnOrthonormalBasis)
{
    Vector3 normal(0, 3, 0);
    Vector3 tangent(1, 1, 0);
    Vector3 binormal(1, 1, 1);
    // The arguments are changed in place and in order. The normal keeps its direction, the tangent
    // (1, 1, 0) loses its part along Up and becomes Right, and the binormal loses its parts along
    // both and becomes Forward.
    Vector3::OrthoNormalize(normal, tangent, binormal);
    EXPECT_TRUE(Near(normal, Vector3::Up()));
    EXPECT_TRUE(Near(tangent, Vector3::Right()));
    EXPECT_TRUE(Near(binormal, Vector3::Forward()));

    Vector3 parallel(0, 5, 0);
    // Nothing is left of this tangent once its part along the normal is removed, so some
    // perpendicular has to be chosen; which one is left open.
    Vector3::OrthoNormalize(normal, parallel);
    EXPECT_NEAR(parallel.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(parallel, normal), 0.0f, 1e-5f);
}

TEST(Vector3, ComponentWiseHelpers)
{
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, 4}), Vector3(2, 5, 4));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), Vector3(3, 6, 9));
}

TEST(Vector2, SignedAngleIsPositiveCounterClockwise)
{
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135.0f, 1e-3f);
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
}

TEST(Vector2, ConversionsWithVector3AreExplicit)
{
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    // is_convertible_v looks at implicit conversions alone, so the explicit constructions above
    // compile while these checks hold.
    static_assert(!std::is_convertible_v<Vector3, Vector2>);
    static_assert(!std::is_convertible_v<Vector2, Vector3>);
}

TEST(Vector2, SmoothDampAndMoveTowards)
{
    Vector2 velocity;
    EXPECT_TRUE(Near(Vector2::SmoothDamp({0, 0}, {0, 10}, velocity, 1.0f, 0.1f), {0, 0.1726341f}));
    EXPECT_TRUE(Near(velocity, {0, 3.2757886f}, 1e-3f));
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, 10}, 4), {0, 4}));
}

}  // namespace
}  // namespace engine
