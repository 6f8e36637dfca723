/*
 * Pins the rotation conventions: Euler angles in degrees given as pitch, yaw, roll, applied roll
 * first, then pitch, then yaw. Some tests turn angles into quaternions and read them back, others
 * check where known vectors land, which catches a wrong sign or order that a round trip could
 * hide. Look, from-to and interpolation tests follow, along with inputs that have no usable
 * direction. Rotations are compared by the angle between them, since q and -q mean the same turn.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

using testing_support::Near;
using testing_support::SameAngles;
using testing_support::SameRotation;

class QuaternionEulerRoundTrip : public ::testing::TestWithParam<Vector3> {};

TEST_P(QuaternionEulerRoundTrip, ReadsBackTheSameAnglesInZeroTo360)
{
    const Vector3 angles = GetParam();
    const Vector3 read = Quaternion::Euler(angles).EulerAngles();
    EXPECT_TRUE(SameAngles(read, angles));
    // SameAngles ignores whole turns, so the range needs its own check; a full turn has to read
    // back as 0, never 360.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(read[axis], 0.0f);
        EXPECT_LT(read[axis], 360.0f);
    }
}

// Pitch stays between 0 and 89 in these cases. Past 90 the same rotation is described by another
// triple, so the input would not come back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, QuaternionEulerRoundTrip,
                         ::testing::Values(Vector3(0, 0, 0), Vector3(30, 0, 0), Vector3(0, 90, 0),
                                           Vector3(0, 0, 45), Vector3(10, 20, 30), Vector3(80, 10, 5),
                                           Vector3(45, 300, 100), Vector3(0, 180, 0), Vector3(89, 250, 359)));

// Nose-up pitch is a negative rotation about x and reads back above 270.
struct EulerReadCase {
    Vector3 input;
    Vector3 expected;
};

class QuaternionEulerReadBack : public ::testing::TestWithParam<EulerReadCase> {};

TEST_P(QuaternionEulerReadBack, WrapsNegativeAngles)
{
    const EulerReadCase c = GetParam();
    EXPECT_TRUE(SameAngles(Quaternion::Euler(c.input).EulerAngles(), c.expected));
    const Vector3 read = Quaternion::Euler(c.input).EulerAngles();
    EXPECT_NEAR(read.x, c.expected.x, 0.01f);  // pitch is compared raw: 330, not -30
}

// With pitch at 90 or 270, yaw and roll turn about the same line and cannot be told apart; these
// cases expect the whole turn in yaw and a roll of 0.
INSTANTIATE_TEST_SUITE_P(Cases, QuaternionEulerReadBack,
                         ::testing::Values(EulerReadCase{{-30, 0, 0}, {330, 0, 0}},
                                           EulerReadCase{{-60, 200, -10}, {300, 200, 350}},
                                           EulerReadCase{{-89, 45, 0}, {271, 45, 0}},
                                           EulerReadCase{{270, 0, 0}, {270, 0, 0}},
                                           EulerReadCase{{0, -45, 0}, {0, 315, 0}},
                                           // Straight down / up: only one of yaw and roll survives.
                                           EulerReadCase{{90, 30, 0}, {90, 30, 0}},
                                           EulerReadCase{{-90, 30, 0}, {270, 30, 0}}));

TEST(Quaternion, EulerAnglesOfAnyRotationRebuildIt)
{
    // These do not come back as entered: a pitch of 120 alone reads as 60 with yaw and roll of
    // 180. The rebuilt rotation is therefore compared, not the angles.
    for (const Vector3 angles : {Vector3(120, 0, 0), Vector3(200, 10, 20), Vector3(90, 40, 25), Vector3(-90, 15, 70),
                                 Vector3(-400, 725, 33)}) {
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 read = q.EulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q)) << ToString(angles);
        // Pitch is read back within 90 degrees of level, which after wrapping means 0 to 90 or 270
        // to 360. The 0.01 allows for rounding at the limits.
        EXPECT_TRUE(read.x <= 90.01f || read.x >= 269.99f) << ToString(read);
    }
}

struct RotationOrderCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

class QuaternionRotationOrder : public ::testing::TestWithParam<RotationOrderCase> {};

TEST_P(QuaternionRotationOrder, AppliesZThenXThenY)
{
    const RotationOrderCase c = GetParam();
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
}

// The last two rows separate the orders. With {0, 90, 90}, roll takes Right to Up and yaw leaves
// it there, while yaw first would end at Back. With {90, 0, 90}, roll gives Up and pitch tips it
// to Forward, while pitch first would end at Up.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuaternionRotationOrder,
    ::testing::Values(RotationOrderCase{{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw right
                      RotationOrderCase{{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   // positive pitch dips
                      RotationOrderCase{{0, 0, 90}, Vector3::Right(), Vector3::Up()},
                      RotationOrderCase{{90, 90, 0}, Vector3::Right(), Vector3::Back()},
                      RotationOrderCase{{0, 90, 90}, Vector3::Right(), Vector3::Up()},   // z before y
                      RotationOrderCase{{90, 0, 90}, Vector3::Right(), Vector3::Forward()}  // z before x
                      ));

TEST(Quaternion, EulerIsYawTimesPitchTimesRoll)
{
    // The rightmost factor acts first, so roll is written last. Euler takes the same angles in x,
    // y, z order.
    const Quaternion composed = Quaternion::AngleAxis(25, Vector3::Up()) * Quaternion::AngleAxis(-40, Vector3::Right()) *
                                Quaternion::AngleAxis(70, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(-40, 25, 70), composed));
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst)
{
    const Quaternion a = Quaternion::Euler(0, 90, 0);
    const Quaternion b = Quaternion::Euler(90, 0, 0);
    const Vector3 v(0.3f, -0.2f, 0.9f);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    // The pitch b dips Forward to Down, which the yaw cannot move. Reversed, the yaw swings
    // Forward to Right, which is the pitch axis and stays put.
    EXPECT_TRUE(Near((a * b) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near((b * a) * Vector3::Forward(), Vector3::Right()));
}

TEST(Quaternion, YawFollowsAtan2OfXAndZ)
{
    const Vector3 direction(3, 0, -4);
    // x comes first because yaw 0 faces +z and grows towards +x. For (3, 0, -4) that is about
    // 143.13 degrees, and the result is (0.6, 0, -0.8).
    const float yaw = Mathf::Atan2(direction.x, direction.z) * Mathf::Rad2Deg;
    EXPECT_TRUE(Near(Quaternion::Euler(0, yaw, 0) * Vector3::Forward(), direction.Normalized()));
}

struct LookCase {
    Vector3 forward;
    Vector3 up;
    Vector3 expectedEuler;
};

class QuaternionLookRotation : public ::testing::TestWithParam<LookCase> {};

TEST_P(QuaternionLookRotation, PointsForwardAndKeepsUpClose)
{
    const LookCase c = GetParam();
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    // The forward vector need not have unit length, so it is normalised before comparing.
    EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized()));
    EXPECT_TRUE(SameAngles(q.EulerAngles(), c.expectedEuler));
}

// Only the part of up perpendicular to forward matters: (0, 1, 1) with forward +z reduces to (0,
// 1, 0) and adds no roll. With Right as up the view rolls by -90, which reads as 270.
INSTANTIATE_TEST_SUITE_P(Cases, QuaternionLookRotation,
                         ::testing::Values(LookCase{{0, 0, 1}, Vector3::Up(), {0, 0, 0}},
                                           LookCase{{2, 0, 0}, Vector3::Up(), {0, 90, 0}},
                                           LookCase{{0, 0, -1}, Vector3::Up(), {0, 180, 0}},
                                           LookCase{{0, -1, 1}, Vector3::Up(), {45, 0, 0}},
                                           LookCase{{0, 1, 1}, Vector3::Up(), {315, 0, 0}},
                                           LookCase{{0, 0, 1}, Vector3::Right(), {0, 0, 270}},
                                           LookCase{{1, 0, 1}, Vector3::Up(), {0, 45, 0}},
                                           LookCase{{0, 0, 1}, {0, 1, 1}, {0, 0, 0}}));

TEST(Quaternion, LookRotationDegenerateInputs)
{
    // A zero forward gives no direction to face, so the result is the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Forward along up: the shortest turn from Forward.
    const Quaternion up = Quaternion::LookRotation(Vector3::Up());
    EXPECT_TRUE(Near(up * Vector3::Forward(), Vector3::Up()));
    // Forward to Up is a turn about the x axis, so Right must stay where it is. Without this check
    // an extra spin about Up would go unnoticed.
    EXPECT_TRUE(Near(up * Vector3::Right(), Vector3::Right()));
}

struct FromToCase {
    Vector3 from;
    Vector3 to;
    float expectedDegrees;
};

class QuaternionFromTo : public ::testing::TestWithParam<FromToCase> {};

TEST_P(QuaternionFromTo, TurnsFromOntoToByTheShortestArc)
{
    const FromToCase c = GetParam();
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
    // Many rotations carry one vector onto another; the shortest is the one whose angle equals the
    // angle between them.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), c.expectedDegrees, 0.01f);
}

// Opposite vectors have a zero cross product and so no unique axis; the checks accept any half
// turn that lands on the target. In the last case the dot product is 0.5 and the lengths multiply
// to about 11.979, so the angle is acos(0.0417), about 87.608.
INSTANTIATE_TEST_SUITE_P(Cases, QuaternionFromTo,
                         ::testing::Values(FromToCase{Vector3::Forward(), Vector3::Right(), 90},
                                           FromToCase{{0, 0, 5}, {0, 3, 3}, 45},
                                           FromToCase{Vector3::Up(), Vector3::Up() * 2.0f, 0},
                                           FromToCase{Vector3::Forward(), Vector3::Back(), 180},
                                           FromToCase{Vector3::Right(), Vector3::Left(), 180},
                                           FromToCase{{1, 2, 3}, {-3, 1, 0.5f}, 87.608f}));

TEST(Quaternion, FromToRotationMatchesYaw)
{
    // Compares the whole rotation, so it also fixes the direction of the turn: +90 about y, not
    // -90.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right()),
                             Quaternion::Euler(0, 90, 0)));
}

TEST(Quaternion, SlerpAndLerp)
{
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // A fraction of 3 is clamped to 1 and stops at b, while the unclamped version at 2 goes on to
    // 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // Halfway, a normalised lerp matches slerp by symmetry; at most other fractions the two differ
    // slightly.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // -b is the same rotation; interpolation still takes the short way.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    // The dot product with a is negative here, so one end has to be negated first. Otherwise
    // halfway along the long arc would be a yaw of -135.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0)));
}

TEST(Quaternion, RotateTowardsIsCappedInDegrees)
{
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 30), Quaternion::Euler(0, 30, 0)));
    // The gap is 90 degrees, so a step of 500 stops at the target instead of overshooting.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 500), target));
}

TEST(Quaternion, AngleInverseAndAxis)
{
    // The axis has length sqrt(2) on purpose; if it were not scaled to 1, the angle read below
    // would not be 70.
    const Quaternion q = Quaternion::AngleAxis(70, Vector3(1, 1, 0));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), 70.0f, 0.01f);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity()));

    float degrees = 0;
    Vector3 axis;
    // Both results come back through the arguments, the axis with unit length.
    q.ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 70.0f, 0.01f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).Normalized()));

    // A zero axis and a zero quaternion cannot be normalised, and both fall back to the identity.
    // A default-constructed quaternion is also the identity, not four zeros.
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::Identity());
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
}

}  // namespace
}  // namespace engine
