#pragma once
// One short tracer streak of the circling barrage's rapid weapon: it flies
// straight along its direction by a step a frame (its speed with a little
// random spread), and goes once below the ground or older than 2 s. Only the
// view sees it.

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"

namespace game {

class TracerStreak : public engine::MonoBehaviour {
 public:
  static constexpr float kLifetime = 2.0f;

  engine::Vector3 direction;
  float speed = 2.4f;
  float age = 0.0f;

  void Update() override;
};

}  // namespace game
