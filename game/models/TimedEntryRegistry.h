#pragma once
// The player's slot entries by id. The entry list reply loads it, battle
// rewards and grants add to it, and the screens dismantle an entry for the
// entry currency or upgrade one by spending that currency. It belongs to
// the signed-in account: when another account signs in it starts empty
// again (a re-login of the same account keeps it).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/models/TimedEntry.h"
#include "game/net/messages/items/TimedEntryRecord.h"
#include "game/models/AccountScope.h"

namespace game {

class TimedEntryRegistry {
 public:
  // The record state of an entry a commander wears.
  static constexpr int32_t kStateEquipped = 2;

  static TimedEntryRegistry& Instance();

  TimedEntry* Find(int32_t id) const;
  // A kind-1 entry is stored under its id (replacing one held under it) and
  // noticed in the entry count model under noticeKey; every kind marks the
  // registry changed and lists the id as added.
  void AddEntry(int32_t kind, int32_t id, int32_t value1, int32_t value2, int32_t value3, int32_t noticeKey);
  // The same for an entry already made (a kind-1 one is noticed).
  void AddEntry(std::unique_ptr<TimedEntry> entry, int32_t noticeKey);
  // Removes the entry when held; the added ids stay.
  bool Remove(int32_t id);
  // The entry's refund goes to the entry currency and the entry goes;
  // false when the id is not held.
  bool Dismantle(int32_t id);
  // Pays the upgrade cost from the entry currency and upgrades; false (and
  // nothing paid) when the id is not held, the entry cannot rise or the
  // currency falls short.
  bool Upgrade(int32_t id);
  // Replaces the content with the reply's kind-1 records in their order; an
  // equipped one is owned by the last roster commander whose slots hold it.
  void Load(const engine::OrderedMap<int32_t, TimedEntryRecord>& records);

  bool changed() const { return changed_; }
  const std::vector<int32_t>& addedIds() const { return addedIds_; }
  size_t size() const { return entries_.size(); }

  static void ResetToStart();

 private:
  // Back to the initial state when the signed-in user id is another one
  // than the last seen (an empty id, between sign-ins, is not a change).
  void FollowUser();

  engine::OrderedMap<int32_t, std::unique_ptr<TimedEntry>> entries_;
  bool changed_ = false;
  std::vector<int32_t> addedIds_;
  AccountScope account_;
};

}  // namespace game
