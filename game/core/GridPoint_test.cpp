#include "game/core/GridPoint.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(GridPointTest, ConvertsEachCoordinateToAFloat) {
  EXPECT_EQ(GridPoint{}, (GridPoint{0, 0}));
  const struct {
    GridPoint point;
    float x, y;
  } cases[] = {
      {{0, 0}, 0.0f, 0.0f},
      {{-1, -1}, -1.0f, -1.0f},  // the "no cell" point stays recognisable
      {{49, 7}, 49.0f, 7.0f},
      // Past 2^24 a float no longer holds every integer: 2^24 + 1 rounds to even.
      {{16777217, -16777217}, 16777216.0f, -16777216.0f},
  };
  for (const auto& c : cases) {
    const engine::Vector2 v = c.point.ToVector2();
    EXPECT_EQ(v.x, c.x) << c.point.x;
    EXPECT_EQ(v.y, c.y) << c.point.y;
  }
}

}  // namespace
}  // namespace game
