#pragma once
// One entry of the entry board: its side, the player holding it with that
// player's commanders, a guest commander of another player, and its times.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct BoardEntry {
  std::string ownerUserId;
  int32_t entryId = 0;
  int32_t level = -1;
  std::string ownerName;
  // Each: commander id, growth 1 to 4, then 0.
  std::vector<std::array<int32_t, 6>> commanders;
  // The guest's user id, its commander id, growth 1 to 4.
  std::optional<std::array<int32_t, 6>> guest;
  std::string guestName;
  int64_t guestTime = -1;  // seconds; 64-bit, past 2038
  float elapsedSeconds = 0.0f;
  float remainingSeconds = 0.0f;
  bool active = false;
  int32_t side = -1;
};

}  // namespace game
