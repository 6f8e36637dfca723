/*
 * Fixes the text form of the math types: two decimals, comma separated, in parentheses. ToString,
 * stream output and fmt are expected to agree, so the same strings appear by all three routes.
 * Quaternions and colours print four components, with w or alpha last.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <fmt/format.h>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(MathText, TwoDecimalsInParentheses)
{
    EXPECT_EQ(ToString(Vector3(1, -2.5f, 0)), "(1.00, -2.50, 0.00)");
    EXPECT_EQ(ToString(Vector2(0.126f, 100)), "(0.13, 100.00)");
    EXPECT_EQ(ToString(Vector4(1, 2, 3, 4)), "(1.00, 2.00, 3.00, 4.00)");
    EXPECT_EQ(ToString(Quaternion::Identity()), "(0.00, 0.00, 0.00, 1.00)");
    EXPECT_EQ(ToString(Color::Red()), "(1.00, 0.00, 0.00, 1.00)");
}

TEST(MathText, NegativeZeroPrintsWithoutSign)
{
    // -0.004 rounds to -0.00, so the sign has to go after rounding; testing for an exact -0.0f
    // would miss it.
    EXPECT_EQ(ToString(Vector3(-0.0f, -0.001f, -0.004f)), "(0.00, 0.00, 0.00)");
    // -0.006 rounds to -0.01, which is not zero and keeps its sign.
    EXPECT_EQ(ToString(Vector2(-0.006f, -0.0f)), "(-0.01, 0.00)");
}

TEST(MathText, FmtAndStreamsUseTheSameForm)
{
    // The last component is a negative zero, so the stream and fmt routes are checked for dropping
    // the sign as well.
    const Vector3 v(1, -2.5f, -0.0f);
    std::ostringstream stream;
    stream << v << ' ' << Quaternion::Identity();
    EXPECT_EQ(stream.str(), "(1.00, -2.50, 0.00) (0.00, 0.00, 0.00, 1.00)");
    EXPECT_EQ(fmt::format("at {}", v), "at (1.00, -2.50, 0.00)");
    EXPECT_EQ(fmt::format("{} {} {} {}", Vector2(1, 2), Vector4::One(), Quaternion::Identity(), Color::Clear()),
              "(1.00, 2.00) (1.00, 1.00, 1.00, 1.00) (0.00, 0.00, 0.00, 1.00) (0.00, 0.00, 0.00, 0.00)");
}

}  // namespace
}  // namespace engine
