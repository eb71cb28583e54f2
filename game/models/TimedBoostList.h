#pragma once
// The player's running timed boosts as (type, end time) pairs, filled by the
// boost list reply, and how long a boost type still runs. End times are
// Unix seconds of the game clock, 64-bit so they pass 2038.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/net/messages/buffs/TimedBoostListRequest.h"

namespace game {

class TimedBoostBuyRequest;

class TimedBoostList {
 public:
  static TimedBoostList& Instance();
  // Told after the boost list changed (the open garrison and stationed-units windows redraw their boost buttons).
  enum class Change { Refreshed };
  // The handle removes the listener again.
  static int64_t AddListener(std::function<void(Change)> listener);
  static void RemoveListener(int64_t handle);
  static void ResetToStart();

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
  // When waiting is set: clears it and both boost screens' waiting flags.
  void ClearWaiting();
  // Uses a boost (command 360014, urgent): the target (1 for every kind-11
  // building, else a building's data id), the boost row and the price text,
  // read as a whole number. Both boost screens wait until it is answered;
  // a price that is no 32-bit number sends nothing.
  static bool SendUse(int32_t first, int32_t second, const std::string& third);
  // The use command's reply: for target 1 every kind-11 building not under
  // work has its mark cleared and goes idle again; then, whatever the
  // target, the list is asked for again.
  static void OnUseReply(TimedBoostBuyRequest& reply);
  // Both boost windows, while open, show the boosts again.
  static void RefreshWindows();
  // Asks for the list again (command 360015, urgent); the reply rebuilds the
  // list and clears waiting.
  static void RequestList();

  int32_t value = 0;
  std::vector<TimedBoostEntry> boosts;
  // A boost use was answered and the list reload is under way.
  bool waiting = false;
  // The two boost screens' waiting flags: set while a use is in flight and
  // until its list reload is answered.
  static inline bool PurchasePending = false;
  static inline bool RequestPending = false;
  // The target of the use reply that concerns every kind-11 building.
  static constexpr int32_t kAllKind11Target = 1;

 private:
  TimedBoostList() = default;
};

}  // namespace game
