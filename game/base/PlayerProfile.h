#pragma once
// The player's profile with building limits. Only the buildings under work
// are here yet (their end times); the limits by player level join it later.

#include <cstdint>
#include <vector>

namespace game {

class PlayerProfile {
 public:
  static PlayerProfile& Instance();
  static void ResetForTesting();

  // Seconds until the earliest end among the buildings under work, from the
  // game clock; 0 when none is under work.
  int32_t GetSecondsToFirstWorkEnd() const;

  std::vector<int64_t> workEndMillis;  // server ms, one per building under work

 private:
  PlayerProfile() = default;
};

}  // namespace game
