/*
 * Implements element access, inversion, products, transforms of points and directions, and
 * builders for affine and projection matrices. Indexed access checks its range and then goes
 * through a table of member pointers, while the arithmetic names the fields directly or copies the
 * whole storage. Determinant and inverse share one set of 2x2 minors. The matrix product relies on
 * the fields lying column by column without padding, so a change to that layout would break it.
 */
#include "engine/math/Matrix4x4.h"

#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

// Fields in storage order: index = row + 4 * column.
constexpr float Matrix4x4::*kFields[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Row and column are checked separately because a bad pair can still give a valid slot: (4, 0)
// would map to 4, which is m01. The pair (1, 3) gives 13, the slot of m13.
int FieldIndex(int row, int column) {
  if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Matrix4x4 index out of range");
  return row + 4 * column;
}

void CheckIndex(int index) {
  if (index < 0 || index > 3) throw std::out_of_range("Matrix4x4 row or column out of range");
}

}  // namespace

float& Matrix4x4::operator()(int row, int column) { return this->*kFields[FieldIndex(row, column)]; }

float Matrix4x4::operator()(int row, int column) const { return this->*kFields[FieldIndex(row, column)]; }

Vector4 Matrix4x4::GetColumn(int index) const {
  CheckIndex(index);
  const Matrix4x4& m = *this;
  return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
  CheckIndex(index);
  const Matrix4x4& m = *this;
  return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

// The index is checked before the first write, so a throw leaves the matrix unchanged.
void Matrix4x4::SetColumn(int index, const Vector4& column) {
  CheckIndex(index);
  Matrix4x4& m = *this;
  m(0, index) = column.x;
  m(1, index) = column.y;
  m(2, index) = column.z;
  m(3, index) = column.w;
}

namespace {

// The 2x2 minors of the top two rows (s) and the bottom two rows (c); the
// determinant and every cofactor are built from them (Laplace expansion).
struct Minors {
  // The suffixes 0 to 5 stand for the column pairs 01, 02, 03, 12, 13, 23, in both s and c.
  float s0, s1, s2, s3, s4, s5;
  float c0, c1, c2, c3, c4, c5;
  float det;
};

Minors ComputeMinors(const Matrix4x4& m) {
  Minors r{};
  r.s0 = m.m00 * m.m11 - m.m10 * m.m01;
  r.s1 = m.m00 * m.m12 - m.m10 * m.m02;
  r.s2 = m.m00 * m.m13 - m.m10 * m.m03;
  r.s3 = m.m01 * m.m12 - m.m11 * m.m02;
  r.s4 = m.m01 * m.m13 - m.m11 * m.m03;
  r.s5 = m.m02 * m.m13 - m.m12 * m.m03;
  r.c5 = m.m22 * m.m33 - m.m32 * m.m23;
  r.c4 = m.m21 * m.m33 - m.m31 * m.m23;
  r.c3 = m.m21 * m.m32 - m.m31 * m.m22;
  r.c2 = m.m20 * m.m33 - m.m30 * m.m23;
  r.c1 = m.m20 * m.m32 - m.m30 * m.m22;
  r.c0 = m.m20 * m.m31 - m.m30 * m.m21;
  // A top minor is multiplied by the bottom minor of the two remaining columns, so the suffixes in
  // a product add up to 5. For Scale (2, 3, 4) only s0 * c5 = 6 * 4 is nonzero, giving 24.
  r.det = r.s0 * r.c5 - r.s1 * r.c4 + r.s2 * r.c3 + r.s3 * r.c2 - r.s4 * r.c1 + r.s5 * r.c0;
  return r;
}

}  // namespace

float Matrix4x4::determinant() const { return ComputeMinors(*this).det; }

Matrix4x4 Matrix4x4::inverse() const {
  const Matrix4x4& m = *this;
  Minors k = ComputeMinors(m);
  // This test must come before the reciprocal, which would otherwise be infinite.
  if (k.det == 0.0f) return zero;
  float d = 1.0f / k.det;
  Matrix4x4 r;
  // The transposed cofactors times 1 / det. The first two result columns use the bottom minors c,
  // the last two the top minors s. With Scale (0.5, 0.5, 0.5), det is 0.125 and d is 8, so m00 =
  // 0.5 * 0.5 * 8 = 2.
  r.m00 = (m.m11 * k.c5 - m.m12 * k.c4 + m.m13 * k.c3) * d;
  r.m01 = (-m.m01 * k.c5 + m.m02 * k.c4 - m.m03 * k.c3) * d;
  r.m02 = (m.m31 * k.s5 - m.m32 * k.s4 + m.m33 * k.s3) * d;
  r.m03 = (-m.m21 * k.s5 + m.m22 * k.s4 - m.m23 * k.s3) * d;
  r.m10 = (-m.m10 * k.c5 + m.m12 * k.c2 - m.m13 * k.c1) * d;
  r.m11 = (m.m00 * k.c5 - m.m02 * k.c2 + m.m03 * k.c1) * d;
  r.m12 = (-m.m30 * k.s5 + m.m32 * k.s2 - m.m33 * k.s1) * d;
  r.m13 = (m.m20 * k.s5 - m.m22 * k.s2 + m.m23 * k.s1) * d;
  r.m20 = (m.m10 * k.c4 - m.m11 * k.c2 + m.m13 * k.c0) * d;
  r.m21 = (-m.m00 * k.c4 + m.m01 * k.c2 - m.m03 * k.c0) * d;
  r.m22 = (m.m30 * k.s4 - m.m31 * k.s2 + m.m33 * k.s0) * d;
  r.m23 = (-m.m20 * k.s4 + m.m21 * k.s2 - m.m23 * k.s0) * d;
  r.m30 = (-m.m10 * k.c3 + m.m11 * k.c1 - m.m12 * k.c0) * d;
  r.m31 = (m.m00 * k.c3 - m.m01 * k.c1 + m.m02 * k.c0) * d;
  r.m32 = (-m.m30 * k.s3 + m.m31 * k.s1 - m.m32 * k.s0) * d;
  r.m33 = (m.m20 * k.s3 - m.m21 * k.s1 + m.m22 * k.s0) * d;
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) r(row, column) = (*this)(column, row);
  }
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  // Straight over the storage (row + 4 * column): the checked element reads
  // cost more than the products on the transforms' path. A column of the
  // product is worked out at once, its four rows side by side: the sum of
  // a's columns k times b's element (k, column), from 0 and in the order of
  // k, so that each element is the sum of its four products in the same
  // order as one by one, the same to the bit.
  static_assert(sizeof(Matrix4x4) == 16 * sizeof(float));
  using Column = float __attribute__((vector_size(4 * sizeof(float))));
  Column x[4];
  float y[16];
  Column z[4];
  std::memcpy(x, &a, sizeof x);
  std::memcpy(y, &b, sizeof y);
  const Column zero = {0.0f, 0.0f, 0.0f, 0.0f};
  const auto column = [&](int c) __attribute__((always_inline)) {
    const float* yc = y + 4 * c;
    // Each yc[k] is a scalar spread over the four rows of a's column k. For a translation by (1,
    // 2, 3) times a scale, column 3 of b is (0, 0, 0, 1), so the result is a's own column 3, (1,
    // 2, 3, 1). Starting from zero also turns a sum of negative zeros into +0.
    z[c] = (((zero + x[0] * yc[0]) + x[1] * yc[1]) + x[2] * yc[2]) + x[3] * yc[3];
  };
  column(0);
  column(1);
  column(2);
  column(3);
  Matrix4x4 r;
  std::memcpy(&r, z, sizeof z);
  return r;
}

// Needs a point whose w is not 0. With a Perspective matrix w is -z, so points on the camera plane
// z = 0 have no finite image.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
  float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
  return r / w;
}

// Matches MultiplyPoint when the bottom row is (0, 0, 0, 1), as in a TRS matrix, and saves the
// divide.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

// Expects a unit quaternion, since nothing is normalized here; another length would add scale or
// shear. A half turn about y, (0, 1, 0, 0), has yy = 1 and gives the diagonal -1, 1, -1.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r.m00 = 1.0f - 2.0f * (yy + zz);
  r.m01 = 2.0f * (xy - wz);
  r.m02 = 2.0f * (xz + wy);
  r.m10 = 2.0f * (xy + wz);
  r.m11 = 1.0f - 2.0f * (xx + zz);
  r.m12 = 2.0f * (yz - wx);
  r.m20 = 2.0f * (xz - wy);
  r.m21 = 2.0f * (yz + wx);
  r.m22 = 1.0f - 2.0f * (xx + yy);
  r.m33 = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
  Matrix4x4 r = identity;
  r.m03 = v.x;
  r.m13 = v.y;
  r.m23 = v.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  // A new matrix is all zeros, so m33 has to be set to 1 for translations to pass through
  // products.
  Matrix4x4 r;
  r.m00 = v.x;
  r.m11 = v.y;
  r.m22 = v.z;
  r.m33 = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // Rotate(rotation) * Scale(scale) scales each column; then add the translation.
  Matrix4x4 r = Rotate(rotation);
  // Scaling the columns in place gives the same matrix as the full products at less cost. The
  // bottom row needs no work: Rotate leaves it at (0, 0, 0, 1).
  r.m00 *= scale.x;
  r.m10 *= scale.x;
  r.m20 *= scale.x;
  r.m01 *= scale.y;
  r.m11 *= scale.y;
  r.m21 *= scale.y;
  r.m02 *= scale.z;
  r.m12 *= scale.z;
  r.m22 *= scale.z;
  r.m03 = position.x;
  r.m13 = position.y;
  r.m23 = position.z;
  return r;
}

// Maps the box to -1..1 on each axis, with z = -zNear going to -1 and z = -zFar to 1. The two
// limits of a pair must differ, or the divisions have a zero denominator.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r;
  r.m00 = 2.0f / (right - left);
  r.m11 = 2.0f / (top - bottom);
  r.m22 = -2.0f / (zFar - zNear);
  r.m03 = -(right + left) / (right - left);
  r.m13 = -(top + bottom) / (top - bottom);
  r.m23 = -(zFar + zNear) / (zFar - zNear);
  r.m33 = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  float f = 1.0f / Mathf::Tan(fov * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r.m00 = f / aspect;
  r.m11 = f;
  r.m22 = (zFar + zNear) / (zNear - zFar);
  r.m23 = 2.0f * zFar * zNear / (zNear - zFar);
  // This makes w = -z, so the later divide shrinks distant points. With zNear 1 and zFar 100, z =
  // -100 gives depth 9900 / 99 = 100 and w = 100, hence 1.
  r.m32 = -1.0f;
  return r;
}

}  // namespace engine
