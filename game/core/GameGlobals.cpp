#include "game/core/GameGlobals.h"

#include <cmath>

namespace game {

float GameGlobals::SignedAngle(const engine::Vector2& a, const engine::Vector2& b) {
  return std::atan2(a.y * b.x - a.x * b.y, a.x * b.x + a.y * b.y) * 57.29578f;
}

int32_t GameGlobals::EdgeDirection(float p, float d, float extent, float zone, int32_t current) {
  if (p < extent * zone) {
    if (d > 1.0f) return -1;
    if (d < -1.0f) return 0;
    return current;
  }
  if (p > extent * (1.0f - zone)) {
    if (d > 1.0f) return 0;
    if (d < -1.0f) return 1;
    return current;
  }
  return 0;
}

bool GameGlobals::Beyond(const engine::Vector3& a, const engine::Vector3& b, float threshold) {
  return std::fabs(a.x - b.x) > threshold || std::fabs(a.y - b.y) > threshold;
}

}  // namespace game
