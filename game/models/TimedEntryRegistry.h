#pragma once
// The player's timed entries by id. So far what the owned entry list needs:
// find, add (a type-1 entry is also listed as owned) and release.

#include <cstdint>
#include <memory>

#include "engine/text/OrderedMap.h"
#include "game/models/TimedEntry.h"

namespace game {

class TimedEntryRegistry {
 public:
  static TimedEntryRegistry& Instance();

  TimedEntry* Find(int32_t id) const;
  // Stores the entry under its id; a graded (type 1) entry is added to the
  // owned entry list under `ownedId`.
  void AddEntry(std::unique_ptr<TimedEntry> entry, int32_t ownedId);
  // Adds the entry's release amount to the released total and removes it.
  void Release(int32_t id);
  int64_t ReleasedTotal() const { return releasedTotal_; }
  bool changed() const { return changed_; }

  static void ResetForTesting();

 private:
  engine::OrderedMap<int32_t, std::unique_ptr<TimedEntry>> entries_;
  int64_t releasedTotal_ = 0;
  bool changed_ = false;
};

}  // namespace game
