// The screen-plane signed angle shared by the touch controllers.

#include "game/core/GameGlobals.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vector2;

TEST(GameGlobalsTest, SignedAngleTurnsClockwisePositiveWithYUp) {
  const struct {
    Vector2 a, b;
    float degrees;
  } cases[] = {
      {{1.0f, 0.0f}, {0.0f, 1.0f}, -90.0f},  // a quarter turn anticlockwise
      {{0.0f, 1.0f}, {1.0f, 0.0f}, 90.0f},
      {{1.0f, 0.0f}, {1.0f, 1.0f}, -45.0f},
      {{2.0f, 0.0f}, {5.0f, 0.0f}, 0.0f},  // the lengths do not count
      {{1.0f, 0.0f}, {-1.0f, 1e-6f}, -180.0f},  // the half turn's sign follows the side
      {{1.0f, 0.0f}, {-1.0f, -1e-6f}, 180.0f},
      {{0.0f, 0.0f}, {3.0f, 4.0f}, 0.0f},  // a zero vector gives no angle, not NaN
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y);
    EXPECT_NEAR(GameGlobals::SignedAngle(c.a, c.b), c.degrees, 1e-3f);
  }
}

}  // namespace
}  // namespace game
