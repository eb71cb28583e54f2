#pragma once
// Turns its object about its local z axis at 90 degrees per second.

#include "engine/object/MonoBehaviour.h"

namespace game {

class AxisSpinner : public engine::MonoBehaviour {
 public:
  static constexpr float kDegreesPerSecond = 90.0f;

  void Update() override;
};

}  // namespace game
