#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "testing/MathExpect.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(MathVector, EqualityAtTheToleranceEdge) {
  // The tolerance is (1e-5)^2 in float arithmetic, and the test is strict.
  EXPECT_EQ(Vector3::kEqualitySqrTolerance, 1e-5f * 1e-5f);
  struct Case {
    float dx;
    bool equal;
  };
  const Case cases[] = {{0.0f, true}, {0.99e-5f, true}, {1e-5f, false}, {1.01e-5f, false}, {-0.99e-5f, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Vector3(c.dx, 0.0f, 0.0f) == Vector3::zero, c.equal) << c.dx;
    EXPECT_EQ(Vector3(c.dx, 0.0f, 0.0f) != Vector3::zero, !c.equal) << c.dx;
    EXPECT_EQ(Vector2(0.0f, c.dx) == Vector2::zero, c.equal) << c.dx;
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, c.dx) == Vector4::zero, c.equal) << c.dx;
  }
  // The tolerance is absolute: one float step apart at 1000 is already unequal.
  EXPECT_FALSE(Vector3(1000.0f, 0.0f, 0.0f) == Vector3(std::nextafter(1000.0f, 2000.0f), 0.0f, 0.0f));
  EXPECT_TRUE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.0f, 2.0f, std::nextafter(3.0f, 4.0f)));
}

TEST(MathVector, NormalizeAndMagnitude) {
  EXPECT_FLOAT_EQ(Vector3(3.0f, 4.0f, 12.0f).magnitude(), 13.0f);
  ExpectNear(Vector3(0.0f, 0.0f, 5.0f).normalized(), Vector3::forward);
  // At or below 1e-5 long the direction is unreliable: it becomes zero.
  EXPECT_EQ(Vector3(1e-5f, 0.0f, 0.0f).normalized().x, 0.0f);
  EXPECT_EQ(Vector3(2e-5f, 0.0f, 0.0f).normalized().x, 1.0f);
  Vector3 v{0.0f, -2.0f, 0.0f};
  v.Normalize();
  ExpectNear(v, Vector3::down);
  EXPECT_EQ(Vector2(1e-6f, 0.0f).normalized().x, 0.0f);
}

TEST(MathVector, ConversionsBetween2D3D4D) {
  Vector3 lifted = Vector2(1.0f, 2.0f);
  EXPECT_EQ(lifted.z, 0.0f);
  EXPECT_EQ(lifted.y, 2.0f);
  Vector2 dropped = Vector3(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(dropped.x, 1.0f);
  EXPECT_EQ(dropped.y, 2.0f);
  Vector4 extended = Vector3(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(extended.w, 0.0f);
  EXPECT_EQ(extended.z, 3.0f);
  // A 2D vector can go where a 3D one is expected.
  EXPECT_FLOAT_EQ(Vector3::Distance(Vector2(0.0f, 0.0f), Vector3(0.0f, 0.0f, 2.0f)), 2.0f);
}

TEST(MathVector, IndexThrowsOutOfRange) {
  Vector3 v{1.0f, 2.0f, 3.0f};
  v[2] = 7.0f;
  EXPECT_EQ(v.z, 7.0f);
  EXPECT_THROW(v[3], std::out_of_range);
  EXPECT_THROW(v[-1], std::out_of_range);
  EXPECT_THROW(Vector2()[2], std::out_of_range);
  EXPECT_THROW(Vector4()[4], std::out_of_range);
}

TEST(MathVector, Geometry) {
  ExpectNear(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
  EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3(1.0f, 1.0f, 0.0f)), 45.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::left), 180.0f, 1e-4f);
  EXPECT_EQ(Vector3::Angle(Vector3::right, Vector3::zero), 90.0f);  // zero normalizes to zero
  EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2(-1.0f, 1.0f)), 135.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
  ExpectNear(Vector3::Project(Vector3(2.0f, 3.0f, 4.0f), Vector3(0.0f, 10.0f, 0.0f)), Vector3(0.0f, 3.0f, 0.0f));
  ExpectNear(Vector3::Project(Vector3(2.0f, 3.0f, 4.0f), Vector3::zero), Vector3::zero);
  ExpectNear(Vector3::ProjectOnPlane(Vector3(2.0f, 3.0f, 4.0f), Vector3::up), Vector3(2.0f, 0.0f, 4.0f));
  ExpectNear(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up), Vector3(1.0f, 1.0f, 0.0f));
  ExpectNear(Vector3::ClampMagnitude(Vector3(0.0f, 6.0f, 8.0f), 5.0f), Vector3(0.0f, 3.0f, 4.0f));
  ExpectNear(Vector3::ClampMagnitude(Vector3(0.0f, 0.6f, 0.8f), 5.0f), Vector3(0.0f, 0.6f, 0.8f));
  ExpectNear(Vector3::Scale(Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 3.0f, 4.0f)), Vector3(2.0f, 6.0f, 12.0f));
  ExpectNear(Vector3::Min(Vector3(1.0f, 5.0f, 3.0f), Vector3(2.0f, 3.0f, 4.0f)), Vector3(1.0f, 3.0f, 3.0f));
  ExpectNear(Vector3::Max(Vector3(1.0f, 5.0f, 3.0f), Vector3(2.0f, 3.0f, 4.0f)), Vector3(2.0f, 5.0f, 4.0f));
}

TEST(MathVector, InterpolationAndMoves) {
  Vector3 a{0.0f, 0.0f, 0.0f};
  Vector3 b{10.0f, 0.0f, 0.0f};
  ExpectNear(Vector3::Lerp(a, b, 2.0f), b);
  ExpectNear(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20.0f, 0.0f, 0.0f));
  ExpectNear(Vector3::MoveTowards(a, b, 3.0f), Vector3(3.0f, 0.0f, 0.0f));
  ExpectNear(Vector3::MoveTowards(a, b, 30.0f), b);
  ExpectNear(Vector3::MoveTowards(b, b, 0.0f), b);
  ExpectNear(Vector2::MoveTowards(Vector2::zero, Vector2(0.0f, 4.0f), 1.0f), Vector2(0.0f, 1.0f));

  // Slerp turns along the arc and lerps the length.
  ExpectNear(Vector3::Slerp(Vector3::right, Vector3(0.0f, 0.0f, 3.0f), 0.5f),
             Vector3(std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)) * 2.0f);

  // RotateTowards: a 30 degree step of a 90 degree turn, length 1 -> 2 by at most 0.5.
  Vector3 turned = Vector3::RotateTowards(Vector3::right, Vector3(0.0f, 2.0f, 0.0f), 30.0f * Mathf::Deg2Rad, 0.5f);
  ExpectNear(turned, Vector3(std::cos(Mathf::PI / 6.0f), std::sin(Mathf::PI / 6.0f), 0.0f) * 1.5f);
  ExpectNear(Vector3::RotateTowards(Vector3::right, Vector3(0.0f, 2.0f, 0.0f), 10.0f, 10.0f), Vector3(0.0f, 2.0f, 0.0f));
  // From zero length it moves straight.
  ExpectNear(Vector3::RotateTowards(Vector3::zero, Vector3(0.0f, 2.0f, 0.0f), 1.0f, 0.5f), Vector3(0.0f, 0.5f, 0.0f));
}

TEST(MathVector, SmoothDampMatchesTheScalarSpringAndStopsOnTarget) {
  // Along one axis the vector form is the scalar one.
  Vector3 velocity;
  Vector3 out = Vector3::SmoothDamp(Vector3::zero, Vector3(10.0f, 0.0f, 0.0f), velocity, 1.0f, Mathf::Infinity, 0.1f);
  EXPECT_NEAR(out.x, 0.17263406f, 1e-5f);
  EXPECT_NEAR(velocity.x, 3.27578865f, 1e-5f);

  // The speed limit applies to the length of the change: diagonal (3, 4) with
  // limit 1 moves like a 1-long change along the diagonal.
  velocity = Vector3::zero;
  out = Vector3::SmoothDamp(Vector3::zero, Vector3(3.0f, 4.0f, 0.0f), velocity, 1.0f, 1.0f, 0.1f);
  float along = 0.01726341f;  // 1 - 1.2k, as in the scalar case
  ExpectNear(out, Vector3(0.6f, 0.8f, 0.0f) * along);

  // Overshooting the target stops on it, at rest.
  velocity = Vector3(100.0f, 0.0f, 0.0f);
  out = Vector3::SmoothDamp(Vector3(9.99f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), velocity, 1.0f,
                            Mathf::Infinity, 0.1f);
  ExpectNear(out, Vector3(10.0f, 0.0f, 0.0f));
  ExpectNear(velocity, Vector3::zero);
}

}  // namespace
}  // namespace engine
