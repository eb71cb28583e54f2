#pragma once
// A 4x4 float matrix for column vectors (M * v), stored column by column like
// the game's engine: field mRC is row R, column C, and the fields are laid out
// m00 m10 m20 m30 m01 ... m33. Projections follow the OpenGL convention
// (right-handed view space looking down -z, clip depth -1..1).

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
  float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
  float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
  float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

  static const Matrix4x4 zero;
  static const Matrix4x4 identity;

  // Element by row and column, each 0..3; others throw std::out_of_range.
  float& operator()(int row, int column);
  float operator()(int row, int column) const;
  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, const Vector4& column);

  float determinant() const;
  // The zero matrix when this one is singular (determinant exactly 0).
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;

  // Full transform of a point, with the divide by w (for projections).
  Vector3 MultiplyPoint(const Vector3& point) const;
  // Affine transform of a point: the bottom row is ignored.
  Vector3 MultiplyPoint3x4(const Vector3& point) const;
  // The upper 3x3 only: directions are not translated.
  Vector3 MultiplyVector(const Vector3& vector) const;

  // Scale, then rotate, then translate.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& vector);
  static Matrix4x4 Rotate(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& vector);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // fov is the vertical field of view in degrees.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                               0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace engine
