#pragma once
// A timer of one board side, with the real time (seconds since start-up) at
// which its two counts were received, so they can be counted on from there.

#include <cstdint>

namespace game {

struct SideTimerRecord {
  int32_t timerId = 0;
  int32_t elapsedSeconds = 0;
  float receivedAt = 0.0f;
  int32_t remainingSeconds = 0;
  float remainingStamp = 0.0f;
};

}  // namespace game
