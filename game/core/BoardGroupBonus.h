#pragma once
// The group bonus of one board slot: the seconds it had accrued and a second
// count, each with the real time (seconds since start-up) of its arrival, so
// they can be counted on from there.

#include <cstdint>

namespace game {

struct BoardGroupBonus {
  int32_t groupId = 0;
  int32_t accruedSeconds = 0;
  float receivedAt = 0.0f;
  int32_t remainingSeconds = 0;
  float remainingStamp = 0.0f;
};

}  // namespace game
