#pragma once
// Component-wise comparisons of engine vectors for tests.

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace engine {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine
