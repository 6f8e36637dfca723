/*
 * Checks 4x4 transforms: building from position, rotation and scale, memory layout, inversion,
 * projection and multiplication order. A fixture supplies one matrix with uneven scale and a turn
 * about three axes, so a wrong order of steps shows up in the results. The rest use simple
 * matrices whose output can be read off directly. Vectors are columns, so in a product the
 * right-hand matrix acts first.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

using testing_support::Near;

class Matrix4x4Trs : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so trs has to stay below the three
    // values it is built from.
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(10, 70, -20);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
};

TEST_F(Matrix4x4Trs, ScalesThenRotatesThenTranslates)
{
    const Vector3 p(0.3f, -1, 2);
    const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected));
    // MultiplyPoint also divides by w, but the bottom row here is (0, 0, 0, 1), so w is 1 and both
    // calls agree. MultiplyVector below leaves the translation out.
    EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected));
    EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p)));
}

TEST_F(Matrix4x4Trs, StoresColumnsContiguouslyWithTranslationLast)
{
    // Elements are stored by column, at column * 4 + row, so the translation in column 3 takes
    // slots 12 to 14. The call operator takes the row first, then the column.
    EXPECT_EQ(trs.data()[12], position.x);
    EXPECT_EQ(trs.data()[13], position.y);
    EXPECT_EQ(trs.data()[14], position.z);
    EXPECT_EQ(trs.data()[15], 1.0f);
    // Column 2 is where the z axis ends up: rotated, then stretched by the z scale of 3.
    EXPECT_TRUE(Near(trs.GetColumn(2).XYZ(), rotation * Vector3::Forward() * scale.z));
    EXPECT_EQ(trs(0, 3), position.x);
    EXPECT_TRUE(Near(trs.Transpose().GetRow(3).XYZ(), position));
}

TEST_F(Matrix4x4Trs, InverseUndoesIt)
{
    const Matrix4x4 product = trs.Inverse() * trs;
    const Matrix4x4 identity = Matrix4x4::Identity();
    for (int column = 0; column < 4; ++column) {
        const Vector4 got = product.GetColumn(column);
        const Vector4 want = identity.GetColumn(column);
        EXPECT_TRUE(Near(got.XYZ(), want.XYZ())) << column;
        // Near compares three components, so w needs its own check.
        EXPECT_NEAR(got.w, want.w, 1e-5f);
    }
    const Vector3 p(4, -5, 6);
    EXPECT_TRUE(Near(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p));
}

TEST(Matrix4x4, SingularMatrixHasZeroInverse)
{
    // Flattening y makes the determinant 1 * 0 * 1 = 0. The inverse is then all zeros instead of
    // infinities from a division by zero.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    const Matrix4x4 inverse = flat.Inverse();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(inverse.data()[i], 0.0f);
    }
}

TEST(Matrix4x4, PerspectiveMapsTheViewFrustumOntoGlClipSpace)
{
    // The arguments are the vertical field of view in degrees, the width to height ratio, and the
    // near and far distances.
    const Matrix4x4 projection = Matrix4x4::Perspective(90, 2.0f, 1, 100);
    // The camera looks along +z.
    EXPECT_TRUE(Near(projection.MultiplyPoint({0, 0, 1}), {0, 0, -1}));
    EXPECT_TRUE(Near(projection.MultiplyPoint({0, 0, 100}), {0, 0, 1}));
    // With a 90 degree vertical field, the top edge at depth 10 is y = 10; the right edge is x = 20.
    EXPECT_TRUE(Near(projection.MultiplyPoint({20, 10, 10}), {1, 1, projection.MultiplyPoint({0, 0, 10}).z}));
    // w carries the depth in front of the camera, 7 here, and MultiplyPoint divides by it to
    // shrink distant things.
    EXPECT_NEAR((projection * Vector4(0, 0, 7, 1)).w, 7.0f, 1e-5f);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoClipSpace)
{
    const Matrix4x4 projection = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10.5f);
    EXPECT_TRUE(Near(projection.MultiplyPoint({-4, -2, 0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(projection.MultiplyPoint({4, 2, 10.5f}), {1, 1, 1}));
    // 5.5 is halfway between 0.5 and 10.5 and lands on 0, because orthographic depth is linear.
    EXPECT_TRUE(Near(projection.MultiplyPoint({0, 0, 5.5f}), {0, 0, 0}));
}

TEST(Matrix4x4, ProductAppliesTheRightOperandFirst)
{
    const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // The turn takes Forward to (1, 0, 0) and the move adds 10. In the other order the point is
    // first (10, 0, 1), and turning that about y gives (1, 0, -10).
    EXPECT_TRUE(Near((move * turn).MultiplyPoint3x4(Vector3::Forward()), {11, 0, 0}));
    EXPECT_TRUE(Near((turn * move).MultiplyPoint3x4(Vector3::Forward()), {1, 0, -10}));
}

}  // namespace
}  // namespace engine
