#pragma once
// The player's running timed boosts as (type, end time) pairs, filled by the
// boost list reply, and how long a boost type still runs. End times are
// Unix seconds of the game clock, 64-bit so they pass 2038.

#include <cstdint>
#include <vector>

#include "game/net/messages/TimedBoostListRequest.h"

namespace game {

class TimedBoostList {
 public:
  static TimedBoostList& Instance();
  static void ResetForTesting();

  // The list reply, as far as it was read (also a refused one): its count,
  // then Reset and one Add per boost.
  void ApplyList(const TimedBoostListRequest& reply);
  void Reset() { boosts.clear(); }
  void Add(const TimedBoostEntry& entry) { boosts.push_back(entry); }
  // The entries of that type, in list order.
  std::vector<TimedBoostEntry> GetByType(int32_t type) const;
  // The largest (end time - now, not below 0) over the type's entries; 0
  // without entries.
  int64_t GetRemainingSeconds(int32_t type) const;
  // Clears waiting when it is set.
  void ClearWaiting() { waiting = false; }
  // Asks for the list again (command 360015, urgent); the reply rebuilds the
  // list and clears waiting.
  static void RequestList();

  int32_t value = 0;
  std::vector<TimedBoostEntry> boosts;
  // A boost use was answered and the list reload is under way.
  bool waiting = false;

 private:
  TimedBoostList() = default;
};

}  // namespace game
