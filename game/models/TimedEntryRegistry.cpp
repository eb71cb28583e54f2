#include "game/models/TimedEntryRegistry.h"

#include "game/data/EntryCountModel.h"

namespace game {

TimedEntryRegistry& TimedEntryRegistry::Instance() {
  static TimedEntryRegistry registry;
  return registry;
}

TimedEntry* TimedEntryRegistry::Find(int32_t id) const {
  const auto* entry = entries_.find(id);
  return entry ? entry->get() : nullptr;
}

void TimedEntryRegistry::AddEntry(std::unique_ptr<TimedEntry> entry, int32_t ownedId) {
  if (!entry) return;
  const int32_t id = entry->id;
  const bool graded = entry->entryType == 1;
  entries_.insert_or_assign(id, std::move(entry));
  if (graded) EntryCountModel::Instance().AddEntry(ownedId, EntryRecord::kLinked, id, 1);
  changed_ = true;
}

void TimedEntryRegistry::Release(int32_t id) {
  const auto* entry = entries_.find(id);
  if (entry == nullptr) return;
  releasedTotal_ += (*entry)->GetReleaseAmount();
  entries_.erase(id);
  changed_ = true;
}

void TimedEntryRegistry::ResetForTesting() { Instance() = TimedEntryRegistry(); }

}  // namespace game
