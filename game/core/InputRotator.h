#pragma once
// Turns its object about its own position: by two input axes (horizontal
// about the world up axis, vertical about the world right axis) when
// UseInput is on, otherwise steadily about right, up and forward.

#include <string_view>

#include "engine/object/MonoBehaviour.h"

namespace game {

class InputRotator : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kFirstAxis = "Horizontal";
  static constexpr std::string_view kSecondAxis = "Vertical";

  void Update() override;

  float SpeedY = 0.0f;
  float SpeedX = 0.0f;
  float SpeedZ = 0.0f;
  bool UseInput = false;
};

}  // namespace game
