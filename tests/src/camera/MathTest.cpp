/*
 * Checks the camera's vector and rotation helpers: conversion between directions and angle pairs,
 * flattening onto the ground plane, roll removal and swapping.
 */
#include "src/camera/Math.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Quaternion;
using engine::Vector3;
using Game::Character::Utils::Math;

namespace {

// The tolerance is absolute per component, which suits the unit and zero vectors compared here.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

} // namespace

// rotX turns about the vertical, from 0 along +z toward +x, and rotZ is the elevation, so (0, 1,
// 1) gives 0 and π/4. Length has no effect, as (0, 0, -3) shows, and a vertical direction gives
// rotX = 0.
TEST(MathTest, SphericalAnglesFollowTheCameraConvention)
{
    struct Case {
        Vector3 dir;
        float rotX;
        float rotZ;
    };
    const float pi = engine::Mathf::PI;
    const Case cases[] = {
        {{0, 0, 1}, 0.0f, 0.0f},        {{1, 0, 0}, pi / 2, 0.0f},     {{0, 0, -3}, pi, 0.0f},
        {{0, 5, 0}, 0.0f, pi / 2},      {{0, -1, 0}, 0.0f, -pi / 2},   {{1, 0, 1}, pi / 4, 0.0f},
        {{0, 1, 1}, 0.0f, pi / 4},
    };
    for (const Case& c : cases) {
        float rotX = 0, rotZ = 0;
        Math::ToSpherical(c.dir, rotX, rotZ);
        EXPECT_NEAR(rotX, c.rotX, 1e-6f) << c.dir.x << " " << c.dir.y << " " << c.dir.z;
        EXPECT_NEAR(rotZ, c.rotZ, 1e-6f) << c.dir.x << " " << c.dir.y << " " << c.dir.z;
    }
}

TEST(MathTest, CartesianOfSphericalIsTheNormalisedDirection)
{
    for (const Vector3& dir : {Vector3(3, 4, -2), Vector3(-1, -2, 0.5f), Vector3(0, 0, 7), Vector3(0.2f, 9, 0.1f)}) {
        float rotX = 0, rotZ = 0;
        Math::ToSpherical(dir, rotX, rotZ);
        Vector3 back;
        Math::ToCartesian(rotX, rotZ, back);
        // The angles carry no length, so the round trip can only return the unit vector.
        ExpectNear(back, dir.Normalized());
    }
}

TEST(MathTest, VectorXZDropsTheHeight)
{
    // The height goes before normalising: (3, 4) has length 5, hence 0.6 and 0.8. A vertical
    // vector has nothing left and must give zero, not a division by zero.
    ExpectNear(Math::VectorXZ({3, 10, 4}), {0.6f, 0, 0.8f});
    ExpectNear(Math::VectorXZ({0, -2, 0}), Vector3::Zero());
}

TEST(MathTest, CorrectRotationUpRemovesRollOnly)
{
    Quaternion rolled = Quaternion::Euler(20, 30, 45);
    Math::CorrectRotationUp(rolled);
    // Forward and up together fix a rotation, and comparing them avoids the sign ambiguity of
    // quaternions, where q and -q turn alike.
    ExpectNear(rolled * Vector3::Forward(), Quaternion::Euler(20, 30, 0) * Vector3::Forward());
    ExpectNear(rolled * Vector3::Up(), Quaternion::Euler(20, 30, 0) * Vector3::Up());
}

TEST(MathTest, SwapExchanges)
{
    float a = 1, b = 2;
    Math::Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}
