/*
 * Checks the matrix layout, its transforms and inverses, and both projections against points
 * worked out by hand. Expected values go through the public builders and accessors, so an error in
 * element indexing can show up in several tests. Products and inverses are compared with a
 * tolerance, while stored elements and the singular case are compared exactly.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "testing/MathExpect.h"

#include <stdexcept>

namespace engine {
namespace {

// Reports the row and column of each element that is off, so one call can list several failures.
void ExpectIdentity(const Matrix4x4& m, float tolerance = 1e-5f) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_NEAR(m(row, column), row == column ? 1.0f : 0.0f, tolerance) << row << ", " << column;
    }
  }
}

TEST(MathMatrix, StorageIsColumnMajor) {
  Matrix4x4 m = Matrix4x4::Translate(Vector3(1.0f, 2.0f, 3.0f));
  // The translation is the fourth column: m03 m13 m23, element (row, 3).
  EXPECT_EQ(m.m03, 1.0f);
  EXPECT_EQ(m(1, 3), 2.0f);
  EXPECT_EQ(m.GetColumn(3).z, 3.0f);
  EXPECT_EQ(m.GetRow(2).w, 3.0f);
  EXPECT_EQ(m.transpose()(3, 0), 1.0f);
  // The fields lie in memory column by column.
  EXPECT_EQ(&m.m10 - &m.m00, 1);
  EXPECT_EQ(&m.m01 - &m.m00, 4);
  // The vector's w lands in the bottom row, which the m30 check confirms.
  m.SetColumn(0, Vector4(5.0f, 6.0f, 7.0f, 8.0f));
  EXPECT_EQ(m.m30, 8.0f);
  EXPECT_THROW(m(4, 0), std::out_of_range);
  EXPECT_THROW(m(0, -1), std::out_of_range);
  EXPECT_THROW(m.GetColumn(4), std::out_of_range);
}

TEST(MathMatrix, TRSTransformsAndInverts) {
  Quaternion rotation = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  Matrix4x4 trs = Matrix4x4::TRS(Vector3(1.0f, 2.0f, 3.0f), rotation, Vector3(2.0f, 2.0f, 2.0f));
  // Scale (1, 0, 0) to (2, 0, 0), turn it to (0, 0, -2), move it to (1, 2, 1).
  ExpectNear(trs.MultiplyPoint(Vector3::right), Vector3(1.0f, 2.0f, 1.0f));
  ExpectNear(trs.MultiplyPoint3x4(Vector3::right), Vector3(1.0f, 2.0f, 1.0f));
  ExpectNear(trs.MultiplyVector(Vector3::right), Vector3(0.0f, 0.0f, -2.0f));
  // TRS is the product of its parts in that order.
  Matrix4x4 parts = Matrix4x4::Translate(Vector3(1.0f, 2.0f, 3.0f)) * Matrix4x4::Rotate(rotation) *
                    Matrix4x4::Scale(Vector3(2.0f, 2.0f, 2.0f));
  // i % 4 is the row and i / 4 the column, so i = 13 reads element (1, 3).
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(trs(i % 4, i / 4), parts(i % 4, i / 4), 1e-6f);

  const Matrix4x4 matrices[] = {
      trs,
      Matrix4x4::TRS(Vector3(-5.0f, 0.5f, 10.0f), Quaternion::Euler(30.0f, 45.0f, 60.0f), Vector3(1.0f, 3.0f, 0.5f)),
      Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 1000.0f),
      Matrix4x4::Ortho(-2.0f, 2.0f, -1.0f, 1.0f, 0.1f, 10.0f),
  };
  // Both orders are tried, so the inverse has to hold on the left and on the right. The looser
  // tolerance leaves room for rounding in the large entries of these matrices.
  for (const Matrix4x4& m : matrices) {
    ExpectIdentity(m * m.inverse(), 1e-4f);
    ExpectIdentity(m.inverse() * m, 1e-4f);
  }
  // The determinant is the product of the scales, 2 * 2 * 2; rotation and translation do not
  // change it.
  EXPECT_NEAR(trs.determinant(), 8.0f, 1e-5f);
  // A singular matrix has no inverse: zero comes back.
  Matrix4x4 flat = Matrix4x4::Scale(Vector3(1.0f, 0.0f, 1.0f));
  EXPECT_EQ(flat.determinant(), 0.0f);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(flat.inverse()(i % 4, i / 4), 0.0f);
}

TEST(MathMatrix, ProjectionsMapKnownPoints) {
  // 90 degrees, square: the near plane's corners and centre go to the clip cube.
  Matrix4x4 perspective = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 100.0f);
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  // In the last row w is 100, so (50, -100) becomes (0.5, -1).
  const Case perspectiveCases[] = {
      {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}},
      {{1.0f, 1.0f, -1.0f}, {1.0f, 1.0f, -1.0f}},
      {{0.0f, 0.0f, -100.0f}, {0.0f, 0.0f, 1.0f}},
      {{50.0f, -100.0f, -100.0f}, {0.5f, -1.0f, 1.0f}},
  };
  for (const Case& c : perspectiveCases) ExpectNear(perspective.MultiplyPoint(c.in), c.out, 1e-4f);
  // Aspect 2 halves x.
  ExpectNear(Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f).MultiplyPoint(Vector3(1.0f, 1.0f, -1.0f)),
             Vector3(0.5f, 1.0f, -1.0f), 1e-4f);

  Matrix4x4 ortho = Matrix4x4::Ortho(-2.0f, 2.0f, -1.0f, 1.0f, 0.1f, 10.0f);
  // The third point lies midway between the planes, (0.1 + 10) / 2 = 5.05, and orthographic depth
  // is linear, so it maps to 0.
  const Case orthoCases[] = {
      {{2.0f, 1.0f, -10.0f}, {1.0f, 1.0f, 1.0f}},
      {{-2.0f, -1.0f, -0.1f}, {-1.0f, -1.0f, -1.0f}},
      {{0.0f, 0.5f, -5.05f}, {0.0f, 0.5f, 0.0f}},
  };
  for (const Case& c : orthoCases) ExpectNear(ortho.MultiplyPoint(c.in), c.out, 1e-5f);
}

}  // namespace
}  // namespace engine
