#include "game/core/GameGlobals.h"

#include <cmath>

namespace game {

float GameGlobals::SignedAngle(const engine::Vector2& a, const engine::Vector2& b) {
  return std::atan2(a.y * b.x - a.x * b.y, a.x * b.x + a.y * b.y) * 57.29578f;
}

}  // namespace game
