#pragma once
// A cyclic frame counter: each step the index goes up by one and back to 0
// after it reached the period, so it runs 0, 1, ..., period, 0 (period + 1
// steps per cycle).

#include <cstdint>

#include "engine/object/MonoBehaviour.h"

namespace game {

class FrameCycleCounter : public engine::MonoBehaviour {
 public:
  void Update() override { Step(); }
  // At or past the period (a period set lower meanwhile) it starts again.
  void Step() { index = index >= period ? 0 : index + 1; }

  int32_t period = 30;  // scene setting
  int32_t index = 0;
};

}  // namespace game
