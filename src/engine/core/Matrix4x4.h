/// A 4 × 4 single-precision matrix, column vectors (M * v), stored column-major.
#pragma once

#include "engine/core/Quaternion.h"

#include <array>

namespace Engine {

struct Matrix4x4 {
    /// m[column][row].
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    /// A left-handed perspective projection to OpenGL clip space (z in [-1, 1]).
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    /// View matrix of a camera at `eye` with the given rotation (looking along its +z).
    static Matrix4x4 View(Vector3 eye, Quaternion rotation);

    float operator()(int row, int col) const { return m[col][row]; }
    float& operator()(int row, int col) { return m[col][row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    Vector3 MultiplyPoint(Vector3 p) const;    ///< With the projective divide.
    Vector3 MultiplyPoint3x4(Vector3 p) const; ///< Affine transforms only.
    Vector3 MultiplyVector(Vector3 v) const;   ///< Ignores translation.
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
    Vector3 GetColumn3(int c) const { return {m[c][0], m[c][1], m[c][2]}; }
    const float* Data() const { return &m[0][0]; }
};

} // namespace Engine
