#pragma once
// The component on the main camera that turns touches into camera motion.
// Only the edge scroll's direction rule is here yet; the gestures and the
// camera mover it drives join it later.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"

namespace game {

class TouchCameraController : public engine::MonoBehaviour {
 public:
  // Fractions of the screen width and height that form the scroll edges.
  float edgeZoneX = 0.2f;
  float edgeZoneY = 0.2f;
  // Edge-scroll direction per axis: -1, 0 or 1.
  int32_t edgeDirX = 0;
  int32_t edgeDirY = 0;

  // The finger at (x, y) moved by (dx, dy), previous minus new: a move toward
  // an edge zone sets that direction, a move away clears it, a move of a
  // pixel or less keeps it; outside the zones it is 0.
  void EdgeScrollAt(float x, float y, float dx, float dy);
};

}  // namespace game
