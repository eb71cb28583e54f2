#pragma once
// One asynchronous step of a StepSequence: begun, polled each frame until it
// reports done (1), then ended.

#include <cstdint>

namespace game {

class SequenceStep {
 public:
  virtual ~SequenceStep() = default;

  virtual void Begin() = 0;
  // 1 when the step is done.
  virtual int32_t Poll() = 0;
  virtual void End() = 0;
};

}  // namespace game
