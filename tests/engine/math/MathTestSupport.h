/*
 * Gives the math tests tolerant comparisons for vectors, Euler angles and rotations. Each helper
 * returns a GoogleTest AssertionResult, so it goes inside EXPECT_TRUE and prints the values
 * involved when it fails. Pick the helper by meaning: component by component, angle by angle, or
 * as one whole rotation.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::testing_support {

// The tolerance applies to each axis separately and includes the limit itself. A NaN component
// makes its comparison false and therefore fails.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ToString(actual) << " is not within " << tolerance << " of "
                                         << ToString(expected);
}

inline ::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-4f)
{
    // Widens both sides the same way, so the comparison and the failure text stay in one place.
    return Near(Vector3(actual), Vector3(expected), tolerance);
}

// Euler triples compared as angles, so 359.999 matches 0.
inline ::testing::AssertionResult SameAngles(const Vector3& actual, const Vector3& expected, float tolerance = 0.01f)
{
    // Two different triples can describe one rotation and still fail here; SameRotation is the
    // check for that.
    if (std::fabs(Mathf::DeltaAngle(actual.x, expected.x)) <= tolerance &&
        std::fabs(Mathf::DeltaAngle(actual.y, expected.y)) <= tolerance &&
        std::fabs(Mathf::DeltaAngle(actual.z, expected.z)) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "angles " << ToString(actual) << " differ from " << ToString(expected);
}

// Same rotation: q and -q both count.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float toleranceDegrees = 0.01f)
{
    // Kept in a variable because the failure message reports how many degrees apart the two are.
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ToString(actual) << " is " << angle << " degrees from "
                                         << ToString(expected);
}

}  // namespace engine::testing_support
