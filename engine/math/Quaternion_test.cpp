#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "testing/MathExpect.h"

#include <cmath>

namespace engine {
namespace {

// The same rotation: q and -q both count.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  EXPECT_GT(std::fabs(Quaternion::Dot(a, b)), 0.99999f)
      << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y << ", " << b.z
      << ", " << b.w << ")";
}

// Difference of two angles in degrees, modulo 360.
float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::fmin(d, 360.0f - d);
}

TEST(MathQuaternion, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {
      {0.0f, 0.0f, 0.0f},     {30.0f, 45.0f, 60.0f},   {-30.0f, -45.0f, -60.0f}, {10.0f, 400.0f, 0.0f},
      {0.0f, 180.0f, 0.0f},   {89.0f, 20.0f, 30.0f},   {-89.0f, 200.0f, 300.0f}, {45.0f, 0.0f, 170.0f},
      {0.0f, 0.0f, 359.5f},   {-60.0f, 90.0f, -90.0f},
  };
  for (const Vector3& euler : cases) {
    Vector3 back = Quaternion::Euler(euler).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
      EXPECT_LT(AngleGap(back[i], euler[i]), 2e-3f) << "axis " << i << " of " << euler.x << ", " << euler.y << ", "
                                                    << euler.z << " came back " << back[i];
    }
  }
  // Negative angles come back in [0, 360).
  ExpectNear(Quaternion::Euler(-30.0f, -45.0f, -60.0f).eulerAngles(), Vector3(330.0f, 315.0f, 300.0f), 2e-3f);
  // A tiny negative angle does not come back as 360.
  EXPECT_LT(Quaternion::Euler(0.0f, -1e-6f, 0.0f).eulerAngles().y, 360.0f);
  // Straight up or down the roll folds into the yaw; the rotation survives.
  for (float pitch : {90.0f, -90.0f}) {
    Quaternion q = Quaternion::Euler(pitch, 30.0f, 40.0f);
    ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q);
  }
}

TEST(MathQuaternion, EulerOrderIsZThenXThenY) {
  for (const Vector3& e : {Vector3(30.0f, 45.0f, 60.0f), Vector3(-70.0f, 10.0f, 135.0f)}) {
    Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                          Quaternion::AngleAxis(e.z, Vector3::forward);
    ExpectSameRotation(Quaternion::Euler(e), composed);
  }
  ExpectSameRotation(Quaternion::Euler(30.0f, 0.0f, 0.0f), Quaternion::AngleAxis(30.0f, Vector3::right));
  ExpectSameRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f), Quaternion::AngleAxis(45.0f, Vector3::up));
  ExpectSameRotation(Quaternion::Euler(0.0f, 0.0f, -20.0f), Quaternion::AngleAxis(20.0f, Vector3::back));
  // By hand: roll 90 takes up to left, then yaw 90 takes left to forward.
  ExpectNear(Quaternion::Euler(0.0f, 90.0f, 90.0f) * Vector3::up, Vector3::forward);
  // Pitch 90 takes forward to down; yaw leaves down alone.
  ExpectNear(Quaternion::Euler(90.0f, 90.0f, 0.0f) * Vector3::forward, Vector3::down);
}

TEST(MathQuaternion, RotatesVectors) {
  struct Case {
    float angle;
    Vector3 axis;
    Vector3 in;
    Vector3 out;
  };
  const Case cases[] = {
      {90.0f, Vector3::up, Vector3::right, Vector3::back},
      {90.0f, Vector3::up, Vector3::forward, Vector3::right},
      {90.0f, Vector3::forward, Vector3::right, Vector3::up},
      {90.0f, Vector3::right, Vector3::up, Vector3::forward},
      {180.0f, Vector3::up, Vector3(1.0f, 2.0f, 3.0f), Vector3(-1.0f, 2.0f, -3.0f)},
      {120.0f, Vector3(1.0f, 1.0f, 1.0f), Vector3::right, Vector3::up},  // cycles the axes
      {-90.0f, Vector3(0.0f, 5.0f, 0.0f), Vector3::right, Vector3::forward},  // axis length does not matter
      {45.0f, Vector3::zero, Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f)},  // zero axis: identity
  };
  for (const Case& c : cases) {
    ExpectNear(Quaternion::AngleAxis(c.angle, c.axis) * c.in, c.out);
  }
  // Composition applies the right operand first.
  Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up);
  Quaternion roll = Quaternion::AngleAxis(90.0f, Vector3::forward);
  ExpectNear((yaw * roll) * Vector3::right, yaw * (roll * Vector3::right));
  ExpectNear(Quaternion::Inverse(yaw) * (yaw * Vector3(1.0f, 2.0f, 3.0f)), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(MathQuaternion, ToAngleAxis) {
  float angle = 0.0f;
  Vector3 axis;
  Quaternion::AngleAxis(70.0f, Vector3(0.0f, 0.0f, 2.0f)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70.0f, 1e-3f);
  ExpectNear(axis, Vector3::forward);
  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  ExpectNear(axis, Vector3::right);
}

TEST(MathQuaternion, LookRotationFacesTheDirection) {
  const Vector3 directions[] = {
      Vector3::forward, Vector3::right, Vector3::back, Vector3(1.0f, 1.0f, 1.0f), Vector3(0.0f, -1.0f, 0.001f),
      Vector3(-3.0f, 0.5f, 2.0f),
  };
  for (const Vector3& d : directions) {
    Quaternion q = Quaternion::LookRotation(d);
    ExpectNear(q * Vector3::forward, d.normalized());
    // The right side stays level and up stays on the upper side.
    EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f);
    EXPECT_GE((q * Vector3::up).y, 0.0f);
  }
  ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0.0f, 90.0f, 0.0f));
  // With an up vector other than +y: looking forward with up = right rolls -90 about z.
  ExpectNear(Quaternion::LookRotation(Vector3::forward, Vector3::right) * Vector3::up, Vector3::right);
  // Looking straight along up still faces the direction.
  ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
  // No direction: no rotation.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
}

TEST(MathQuaternion, FromToRotation) {
  const Vector3 pairs[][2] = {
      {Vector3::right, Vector3::forward},
      {Vector3(1.0f, 2.0f, 3.0f), Vector3(-2.0f, 0.5f, 1.0f)},
      {Vector3::up, Vector3::down},  // opposite
      {Vector3::right, Vector3::left},
      {Vector3::forward, Vector3(0.0f, 0.0f, 4.0f)},  // same
  };
  for (const auto& p : pairs) {
    ExpectNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized());
  }
}

TEST(MathQuaternion, AngleEqualityAndInterpolation) {
  Quaternion a = Quaternion::Euler(0.0f, 10.0f, 0.0f);
  Quaternion b = Quaternion::Euler(0.0f, 40.0f, 0.0f);
  Quaternion minusB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_NEAR(Quaternion::Angle(a, b), 30.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, minusB), 30.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(90.0f, Vector3::up)), 90.0f, 1e-3f);
  EXPECT_EQ(Quaternion::Angle(b, minusB), 0.0f);
  EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);

  EXPECT_TRUE(b == b);
  EXPECT_FALSE(b == minusB);  // the same rotation, but the dot is -1
  EXPECT_TRUE(a != b);
  // Within 1e-6 of a dot of 1 counts as equal.
  EXPECT_TRUE(Quaternion::identity == Quaternion::AngleAxis(0.1f, Vector3::up));
  EXPECT_FALSE(Quaternion::identity == Quaternion::AngleAxis(0.2f, Vector3::up));

  Quaternion quarter = Quaternion::AngleAxis(90.0f, Vector3::up);
  Quaternion eighth = Quaternion::AngleAxis(45.0f, Vector3::up);
  ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, quarter, 0.5f), eighth);
  ExpectSameRotation(Quaternion::Lerp(Quaternion::identity, quarter, 0.5f), eighth);
  ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, quarter, 2.0f), quarter);
  ExpectSameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, quarter, 2.0f),
                     Quaternion::AngleAxis(180.0f, Vector3::up));
  // The shorter way: the negated target interpolates to the same midpoint.
  Quaternion minusQuarter{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
  EXPECT_TRUE(Quaternion::Slerp(Quaternion::identity, minusQuarter, 0.5f) == eighth);
  EXPECT_TRUE(Quaternion::Lerp(Quaternion::identity, minusQuarter, 0.5f) == eighth);
  // A third of the way along a 90 degree Slerp is 30 degrees (Lerp would not be).
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Slerp(Quaternion::identity, quarter, 1.0f / 3.0f)),
              30.0f, 1e-3f);

  ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity, quarter, 30.0f),
                     Quaternion::AngleAxis(30.0f, Vector3::up));
  ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity, quarter, 200.0f), quarter);
}

TEST(MathQuaternion, NormalizeAndInverse) {
  Quaternion scaled{0.0f, 2.0f, 0.0f, 2.0f};
  ExpectSameRotation(Quaternion::Normalize(scaled), Quaternion::AngleAxis(90.0f, Vector3::up));
  EXPECT_EQ(Quaternion::Normalize(Quaternion{}), Quaternion::identity);
  Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
  EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity);
  // The inverse of a non-unit quaternion is still its inverse.
  Quaternion product = scaled * Quaternion::Inverse(scaled);
  EXPECT_NEAR(product.w, 1.0f, 1e-6f);
  EXPECT_NEAR(product.y, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
