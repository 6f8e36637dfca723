/*
 * Builds, combines and inverts 4x4 transforms. Factories start from a zeroed or identity matrix
 * and set only the elements that differ. Everything that transforms goes through the
 * matrix-times-vector operator: the point and vector methods choose the w they pass in, and a
 * matrix product applies the left matrix to each column of the right one. Determinant and inverse
 * are computed on a temporary glm copy.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Guards the row and column accessors; the element operator() in the header does no such check.
void CheckIndex(int index)
{
    if (index < 0 || index > 3) {
        throw std::out_of_range("Matrix4x4 row or column out of range");
    }
}

}  // namespace

Matrix4x4 Matrix4x4::FromColumns(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
{
    Matrix4x4 result;
    result.SetColumn(0, c0);
    result.SetColumn(1, c1);
    result.SetColumn(2, c2);
    result.SetColumn(3, c3);
    return result;
}

Matrix4x4 Matrix4x4::Zero()
{
    return {};
}

Matrix4x4 Matrix4x4::Identity()
{
    return Scale(Vector3::One());
}

Matrix4x4 Matrix4x4::Translate(const Vector3& position)
{
    Matrix4x4 result = Identity();
    result.SetColumn(3, Vector4(position, 1.0f));
    return result;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation)
{
    return TRS(Vector3::Zero(), rotation, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale)
{
    Matrix4x4 result;
    result(0, 0) = scale.x;
    result(1, 1) = scale.y;
    result(2, 2) = scale.z;
    result(3, 3) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    // The rotated axes, each stretched by its scale, are the first three columns.
    return FromColumns(Vector4(rotation * Vector3::Right() * scale.x, 0.0f),
                       Vector4(rotation * Vector3::Up() * scale.y, 0.0f),
                       Vector4(rotation * Vector3::Forward() * scale.z, 0.0f), Vector4(position, 1.0f));
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float near, float far)
{
    // Cotangent of half the vertical field of view: 90 degrees gives 1, 60 degrees about 1.732. A
    // wider view thus scales the image down.
    const float focal = 1.0f / std::tan(fieldOfViewDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    // With near 1 and far 3 the two z terms are 2 and -3: depth 1 gives -1 / 1 = -1, depth 3 gives
    // 3 / 3 = 1.
    result(2, 2) = (far + near) / (far - near);
    result(2, 3) = -2.0f * far * near / (far - near);
    // Copies view depth into clip w for the later divide. Element (3, 3) must stay 0, so this
    // cannot start from Identity().
    result(3, 2) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float near, float far)
{
    Matrix4x4 result = Identity();
    // Scale and offset map each range onto -1..1. For left 0 and right 10 they are 0.2 and -1, so
    // x = 10 lands on 1. The last row stays 0, 0, 0, 1, so w is unchanged.
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = 2.0f / (far - near);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(far + near) / (far - near);
    return result;
}

Vector4 Matrix4x4::GetColumn(int index) const
{
    CheckIndex(index);
    return {m_[index * 4], m_[index * 4 + 1], m_[index * 4 + 2], m_[index * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int index) const
{
    CheckIndex(index);
    // Elements of a row lie four floats apart, while those of a column are adjacent.
    return {m_[index], m_[4 + index], m_[8 + index], m_[12 + index]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column)
{
    CheckIndex(index);
    m_[index * 4] = column.x;
    m_[index * 4 + 1] = column.y;
    m_[index * 4 + 2] = column.z;
    m_[index * 4 + 3] = column.w;
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Same column-major layout as glm, so the storage can be copied across directly.
    glm::mat4 g;
    std::memcpy(&g[0][0], m_.data(), sizeof(float) * 16);
    // Only an exact zero counts as singular. A threshold would reject valid small scales: a
    // uniform scale of 0.001 already has determinant 1e-9. Nearly singular matrices are inverted
    // and can give very large elements.
    if (glm::determinant(g) == 0.0f) {
        return Zero();
    }
    const glm::mat4 inverse = glm::inverse(g);
    Matrix4x4 result;
    std::memcpy(result.m_.data(), &inverse[0][0], sizeof(float) * 16);
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result(column, row) = (*this)(row, column);
        }
    }
    return result;
}

float Matrix4x4::Determinant() const
{
    glm::mat4 g;
    std::memcpy(&g[0][0], m_.data(), sizeof(float) * 16);
    return glm::determinant(g);
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const
{
    const Vector4 clip = *this * Vector4(point, 1.0f);
    // Needs a nonzero w. Under a Perspective matrix w is the view depth, so points in the camera's
    // own plane have no projection.
    return clip.XYZ() / clip.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const
{
    // Drops w without dividing, which is right only when the last row is 0, 0, 0, 1, as in TRS
    // results.
    return (*this * Vector4(point, 1.0f)).XYZ();
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const
{
    // w = 0 cancels the translation column. Surface normals under non-uniform scale need the
    // inverse transpose instead.
    return (*this * Vector4(vector, 0.0f)).XYZ();
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        result.SetColumn(column, a * b.GetColumn(column));
    }
    return result;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v)
{
    // A sum of the columns weighted by v, so v.w decides how much of the translation is added.
    return m.GetColumn(0) * v.x + m.GetColumn(1) * v.y + m.GetColumn(2) * v.z + m.GetColumn(3) * v.w;
}

}  // namespace engine
