#pragma once
// Small helpers shared by the touch controllers of the base and the battle.

#include "engine/math/Vector2.h"

namespace game {

class GameGlobals {
 public:
  // The signed angle in degrees (-180..180) that turns a onto b on the screen
  // plane (x and y only); positive is clockwise, with y up. Zero when either
  // vector is zero.
  static float SignedAngle(const engine::Vector2& a, const engine::Vector2& b);
};

}  // namespace game
