/*
 * Keeps the owned entries by id and derives from them a second map from display position to entry.
 * An entry stores only ids, a state and a count; its group, key, texts and level are looked up in
 * the timed entry registry on each call, with defaults when the link finds nothing. The numbering
 * holds copies, so a change to the entries or to a timed entry's group or key shows there only
 * after Renumber. Adding and removing run it themselves.
 */
#include "game/models/EntryCountModel.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/models/ModelRequests.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/TimedEntry.h"
#include "game/models/TimedEntryRegistry.h"

namespace game {

// The pointer is borrowed from the registry and looked up afresh each time, so it should not be
// kept across a call that can dismantle the timed entry.
TimedEntry* EntryRecord::Linked() const {
  return state == kLinked ? TimedEntryRegistry::Instance().Find(timedEntryId) : nullptr;
}

bool EntryRecord::IsNumbered() const {
  const TimedEntry* entry = Linked();
  return entry != nullptr && entry->entryType == 1;
}

// The clamp also keeps Renumber's array index, group minus 1, within 0 to 6.
int32_t EntryRecord::GetGroup() const {
  const TimedEntry* entry = Linked();
  return entry ? std::clamp(entry->GetGroup(), 1, EntryCountModel::kGroupCount) : 1;
}

float EntryRecord::GetSortKey() const {
  const TimedEntry* entry = Linked();
  return entry ? entry->GetSortKey() : 0.0f;
}

std::string EntryRecord::GetName() const {
  const TimedEntry* entry = Linked();
  return entry ? entry->GetName() : std::string();
}

std::string EntryRecord::GetText() const {
  const TimedEntry* entry = Linked();
  return entry ? entry->GetText() : std::string();
}

engine::Color EntryRecord::GetColour() const {
  const TimedEntry* entry = Linked();
  return entry ? entry->GetColour() : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

int32_t EntryRecord::GetNumber() const {
  const TimedEntry* entry = Linked();
  return entry ? entry->GetNumber() : 0;
}

int32_t EntryRecord::GetLevel() const {
  const TimedEntry* entry = Linked();
  return entry ? entry->GetLevel() : 0;
}

int32_t EntryRecord::GetKind() const {
  const TimedEntry* entry = Linked();
  return entry ? entry->GetKind() : 0;
}

std::shared_ptr<engine::Texture> EntryRecord::GetIcon() const {
  const TimedEntry* entry = Linked();
  return entry ? ResourceLoader::Instance().LoadCategory19Icon(entry->GetIconName()) : nullptr;
}

std::shared_ptr<engine::Texture> EntryRecord::GetFrameIcon() const {
  const TimedEntry* entry = Linked();
  return entry ? ResourceLoader::Instance().LoadCategory19Icon(entry->GetFrameIconName()) : nullptr;
}

std::shared_ptr<ProgressRecord> EntryRecord::GetCommanderRecord() const {
  const TimedEntry* entry = Linked();
  // A commander id of 0 or below means that no commander holds the timed entry, so no record is
  // looked up.
  if (entry == nullptr || entry->GetCommanderId() <= 0) return nullptr;
  return ProgressRecordManager::Instance().FindRecord(entry->GetCommanderId());
}

int32_t EntryRecord::GetConvertAmount() const {
  if (Linked() == nullptr) return 0;
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // Without loaded constants the factor falls back to the default of a freshly made GameConstants.
  const int64_t factor = constants != nullptr ? constants->TimedEntryFactor : GameConstants().TimedEntryFactor;
  // The product is taken in 64 bits and clamped before narrowing, so a large level cannot wrap
  // round. Level 3 with a factor of 500 gives 1500.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{GetLevel()} * factor, INT32_MIN, INT32_MAX));
}

void EntryCountModel::Clear() {
  entries_.clear();
  numbered_.clear();
}

void EntryCountModel::AddEntry(int32_t id, int32_t state, int32_t timedEntryId, int32_t count) {
  entries_.insert_or_assign(id, EntryRecord{id, state, timedEntryId, count});
  Renumber();
}

void EntryCountModel::LoadFromReply(const std::optional<engine::OrderedMap<int32_t, ReplyRecord>>& reply) {
  entries_.clear();
  if (!reply) return;
  for (const auto& [id, record] : *reply) {
    EntryRecord entry{id, EntryRecord::kLinked, record.timedEntryId, record.count};
    // Only the exact unlinked text changes the state; any other text, even an unknown one, leaves
    // the entry linked.
    if (record.state == kUnlinkedStateText) entry.state = EntryRecord::kUnlinked;
    entries_.insert_or_assign(id, entry);
  }
  Renumber();
}

void EntryCountModel::RemoveAndRelease(int32_t id) {
  if (const EntryRecord* entry = entries_.find(id)) {
    // An unlinked entry is removed without touching the registry, as its timed entry id is not
    // followed in that state.
    if (entry->state == EntryRecord::kLinked) TimedEntryRegistry::Instance().Dismantle(entry->timedEntryId);
    entries_.erase(id);
  }
  Renumber();
}

void EntryCountModel::RemoveAndReport(int32_t id) {
  entries_.erase(id);
  // The report goes out even when the id was not in the list.
  ModelRequests::Get().RemoveCountedEntry(id);
  Renumber();
}

// Rebuilds all positions from scratch, so a removed entry leaves no gap. Entries are first dealt
// into one list per group, then each list is sorted and appended.
void EntryCountModel::Renumber() {
  numbered_.clear();
  std::array<std::vector<EntryRecord>, kGroupCount> groups;
  for (const auto& [id, entry] : entries_) {
    if (entry.state == EntryRecord::kLinked && entry.IsNumbered()) {
      groups[static_cast<size_t>(entry.GetGroup() - 1)].push_back(entry);
    }
  }
  // The position runs on across groups: two entries in group 1 and one in group 3 get 1, 2 and 3,
  // and empty groups use up no number.
  int32_t position = 1;
  for (auto& group : groups) {
    // The adjacent-swap sort of the game: a stable order by descending key,
    // equal keys by descending timed entry id.
    std::stable_sort(group.begin(), group.end(), [](const EntryRecord& a, const EntryRecord& b) {
      const float ka = a.GetSortKey();
      const float kb = b.GetSortKey();
      if (ka != kb) return ka > kb;
      return a.timedEntryId > b.timedEntryId;
    });
    for (const EntryRecord& entry : group) numbered_.insert_or_assign(position++, entry);
  }
}

}  // namespace game
