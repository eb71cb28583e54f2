#pragma once
// Small helpers shared by the touch controllers of the base and the battle.

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

class GameGlobals {
 public:
  // The signed angle in degrees (-180..180) that turns a onto b on the screen
  // plane (x and y only); positive is clockwise, with y up. Zero when either
  // vector is zero.
  static float SignedAngle(const engine::Vector2& a, const engine::Vector2& b);
  // A finger at p (along one screen axis of the given extent) moved by d,
  // previous minus new: in the low edge zone a move toward the edge (d > 1)
  // scrolls -1 and one away (d < -1) stops; in the high zone the mirror;
  // a move of a pixel or less keeps the current direction; outside both
  // zones it is 0.
  static int32_t EdgeDirection(float p, float d, float extent, float zone, int32_t current);
  // Either axis of the screen points a and b differs by more than the
  // threshold.
  static bool Beyond(const engine::Vector3& a, const engine::Vector3& b, float threshold);
  // One frame of a three-finger swipe over touches 0 to 2. The first frame
  // takes each finger's start; then, once any finger has moved beyond the
  // threshold from its start, a frame in which all three moved gives
  // finger 0's vertical step (dy) and horizontal step (dx, negated above
  // the middle of the screen). Every frame ends with the previous positions
  // set to this frame's.
  static void SampleThreeFingers(engine::Vector3* const start[3], engine::Vector3* const previous[3], bool& started,
                                 bool& moved, float threshold, float& dx, float& dy);
};

}  // namespace game
