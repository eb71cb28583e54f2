#pragma once
// The main scene's one-frame input guard: a window that closes on a tap
// engages it, so that the same tap does not reach the base behind it. The
// scene's input and the window click handlers test IsBusy.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"

namespace game {

class FrameGuard : public engine::MonoBehaviour {
 public:
  // Sets the busy flag until the next frame; nothing while it is set.
  void Engage();
  bool IsBusy() const { return busy != 0; }
  // Clears the flag once a later frame has begun.
  void Update() override;

  int32_t busy = 0;

 private:
  int engagedFrame_ = 0;
};

}  // namespace game
