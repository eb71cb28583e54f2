/*
 * Keeps the slot entries by id and settles grants, dismantling and upgrades against the entry
 * currency. Access goes through Instance, which makes the session's registry when there is none
 * and first empties it if the account changed. Both forms of AddEntry mark the registry changed
 * and list the id, while Load fills the map directly and so leaves no notices or added ids. The
 * registry owns its entries: a pointer from Find ends when its entry is replaced, erased or
 * cleared.
 */
#include "game/models/TimedEntryRegistry.h"

#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/models/EntryCountModel.h"
#include "game/models/GradedTimedEntry.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/models/PlayerData.h"

namespace game {

TimedEntryFactory& TimedEntryFactory::Instance() {
  static TimedEntryFactory factory;
  return factory;
}

// The entry comes blank and the caller fills it: AddEntry and Load set id and values, Clone only
// the values, so a copy keeps id 0.
std::unique_ptr<TimedEntry> TimedEntryFactory::Create(int32_t kind) const {
  if (kind != 1) return nullptr;
  return std::make_unique<GradedTimedEntry>(0, 0, 0, 0);
}

std::unique_ptr<TimedEntry> TimedEntry::Clone() const {
  std::unique_ptr<TimedEntry> copy = TimedEntryFactory::Instance().Create(entryType);
  if (copy) copy->SetValues(value1, value2, value3);
  return copy;
}

TimedEntryRegistry& TimedEntryRegistry::Instance() {
  std::unique_ptr<TimedEntryRegistry>& held = ClientSession::Held<TimedEntryRegistry>();
  if (!held) held.reset(new TimedEntryRegistry());
  held->FollowUser();
  return *held;
}

// Runs on access, not at sign-in, so a reference kept across an account change shows the old
// entries until the next Instance call.
void TimedEntryRegistry::FollowUser() {
  if (!account_.UserChanged()) return;
  entries_.clear();
  addedIds_.clear();
  changed_ = false;
}

TimedEntry* TimedEntryRegistry::Find(int32_t id) const {
  const auto* entry = entries_.find(id);
  return entry ? entry->get() : nullptr;
}

void TimedEntryRegistry::AddEntry(int32_t kind, int32_t id, int32_t value1, int32_t value2, int32_t value3,
                                  int32_t noticeKey) {
  std::unique_ptr<TimedEntry> entry = TimedEntryFactory::Instance().Create(kind);
  if (!entry) {
    // A kind without a class stores nothing but still counts as added.
    changed_ = true;
    addedIds_.push_back(id);
    return;
  }
  entry->id = id;
  entry->SetValues(value1, value2, value3);
  AddEntry(std::move(entry), noticeKey);
}

void TimedEntryRegistry::AddEntry(std::unique_ptr<TimedEntry> entry, int32_t noticeKey) {
  if (!entry) return;
  // Id and kind are read before the move below, which leaves entry null.
  const int32_t id = entry->id;
  const bool graded = entry->entryType == 1;
  // One entry per id: a grant of an id already held takes its place.
  if (entries_.contains(id)) DebugLog::Warning("TimedEntryRegistry: entry " + std::to_string(id) + " replaced");
  entries_.insert_or_assign(id, std::move(entry));
  if (graded) EntryCountModel::Instance().AddEntry(noticeKey, EntryRecord::kLinked, id, 1);
  changed_ = true;
  // Not checked for duplicates: granting id 5 twice leaves one entry but lists 5 twice.
  addedIds_.push_back(id);
}

bool TimedEntryRegistry::Remove(int32_t id) { return entries_.erase(id); }

bool TimedEntryRegistry::Dismantle(int32_t id) {
  const TimedEntry* entry = Find(id);
  if (entry == nullptr) return false;
  // Summed in 64 bits and clamped, so 2147483640 plus a refund of 10 is stored as 2147483647
  // instead of wrapping. The refund must be read before the erase, which destroys the entry.
  const int64_t sum = int64_t{PlayerData::GetEntryCurrency()} + entry->GetRefund();
  PlayerData::SetEntryCurrency(static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
  entries_.erase(id);
  return true;
}

bool TimedEntryRegistry::Upgrade(int32_t id) {
  TimedEntry* entry = Find(id);
  if (entry == nullptr || !entry->CanUpgrade()) return false;
  // The cost is read before the entry rises, since a raised entry may quote another one.
  const int32_t cost = entry->GetUpgradeCost();
  const int32_t currency = PlayerData::GetEntryCurrency();
  if (currency < cost) return false;
  PlayerData::SetEntryCurrency(static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{currency} - cost, INT32_MIN, INT32_MAX)));
  return entry->Upgrade();
}

void TimedEntryRegistry::Load(const engine::OrderedMap<int32_t, TimedEntryRecord>& records) {
  addedIds_.clear();
  entries_.clear();
  changed_ = false;
  // Owners are looked up in the roster as it stands now, so the commander records must be in place
  // before the load. An equipped entry that no commander holds keeps owner 0.
  const std::vector<std::shared_ptr<ProgressRecord>> roster = ProgressRecordManager::Instance().GetAllRecords();
  for (const auto& [key, record] : records) {
    if (record.kind != ProtocolKeys::kTimedEntryKind) continue;
    std::unique_ptr<TimedEntry> entry = TimedEntryFactory::Instance().Create(1);
    entry->SetValues(record.value1, record.value2, record.value3);
    entry->id = record.id;
    entry->equipped = record.state == kStateEquipped;
    if (entry->equipped) {
      for (const std::shared_ptr<ProgressRecord>& commander : roster) {
        if (commander->HasEntry(record.id)) entry->ownerCommanderId = commander->commanderId;
      }
    }
    entries_.insert_or_assign(record.id, std::move(entry));
  }
}

// Empties the registry in place rather than dropping it, so the account last seen is kept.
void TimedEntryRegistry::ResetToStart() {
  TimedEntryRegistry& registry = Instance();
  registry.entries_.clear();
  registry.addedIds_.clear();
  registry.changed_ = false;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::TimedEntryRegistry, &TimedEntryRegistry::ResetToStart);
}  // namespace

}  // namespace game
