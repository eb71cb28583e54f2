#pragma once
// One entry of the entry board: the slot owning it, the player holding it with
// that player's commanders, a guest commander of another player, its kind and
// definition row, and its timers (seconds as sent, with the local real time of
// their arrival, so they can be counted on from there).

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
  // The occupants. Each: commander id, growth 1 to 4, then 0.
  std::vector<std::array<int32_t, 6>> commanders;
  // The occupant of another player: user id, commander id, growth 1 to 4.
  std::optional<std::array<int32_t, 6>> guest;
  std::string guestName;
  // Since when the guest occupies the entry, server Unix seconds (-1 none);
  // 64-bit, past 2038.
  int64_t guestTime = -1;
  float elapsedSeconds = 0.0f;
  // The fill seconds still to go, received at fillReceivedAt.
  float remainingSeconds = 0.0f;
  float fillReceivedAt = 0.0f;
  float timerReceivedAt = 0.0f;
  bool active = false;
  int32_t ownerSlot = -1;  // 0 to 5; -1 nobody

  // From the full board sync.
  int32_t kind = 0;
  std::string name;
  std::string icon;
  int32_t rowId = -1;  // above 0: the definition row to use in place of entryId
  int32_t kindValue = 0;
  // Listed by the board's bonus reply: the entry's kind may double its output.
  bool bonusActive = false;
  // The client's mark of a met battle challenge; the board sync overwrites it.
  bool flag = false;

  // Entry board window: the server reports the entry as contested (the
  // board's alert list); the detail's action refuses it.
  bool alert = false;
};

}  // namespace game
