#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 float matrix stored column-major (element (row, col) at index col * 4 + row), as GL expects.
// Vectors are columns: M * v, and (A * B) * v applies B first.
class Matrix4x4 {
public:
    constexpr Matrix4x4() = default;  // all zeros
    static Matrix4x4 FromColumns(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3);

    static Matrix4x4 Zero();
    static Matrix4x4 Identity();
    static Matrix4x4 Translate(const Vector3& position);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Scale first, then rotate, then translate.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    // Projections into GL clip space (z from -1 at near to +1 at far) for a left-handed view space: the view
    // matrix is TRS(camera position, camera rotation, One()).Inverse(), so the camera looks along +z, x to the
    // right and y up. Clip w is the view-space depth.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float near, float far);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far);

    float operator()(int row, int column) const { return m_[column * 4 + row]; }
    float& operator()(int row, int column) { return m_[column * 4 + row]; }

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);

    Matrix4x4 Inverse() const;  // the zero matrix when not invertible
    Matrix4x4 Transpose() const;
    float Determinant() const;

    Vector3 MultiplyPoint(const Vector3& point) const;      // full projective transform, divides by w
    Vector3 MultiplyPoint3x4(const Vector3& point) const;   // affine: rotation, scale and translation
    Vector3 MultiplyVector(const Vector3& vector) const;    // upper 3x3 only, no translation

    const float* data() const { return m_.data(); }
    float* data() { return m_.data(); }

private:
    std::array<float, 16> m_{};
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, const Vector4& v);

}  // namespace engine
