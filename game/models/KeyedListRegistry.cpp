#include "game/models/KeyedListRegistry.h"

namespace game {
namespace {

std::unique_ptr<KeyedListRegistry>& Slot() {
  static std::unique_ptr<KeyedListRegistry> instance;
  return instance;
}

}  // namespace

KeyedListRegistry& KeyedListRegistry::Instance() {
  if (!Slot()) Slot().reset(new KeyedListRegistry());
  return *Slot();
}

void KeyedListRegistry::ResetForTesting() { Slot().reset(); }

void KeyedListRegistry::Merge(const std::vector<OwnedItemEntryPtr>& list) {
  for (const OwnedItemEntryPtr& entry : list) {
    if (!entry || entry->EntryKey.empty()) continue;
    if (OwnedItemEntryPtr* held = Entries.find(entry->EntryKey)) {
      (*held)->Count += entry->Count;
    } else {
      Entries.insert_or_assign(entry->EntryKey, entry);
    }
  }
}

void KeyedListRegistry::AddOne(const std::shared_ptr<GameItem>& item) {
  if (!item) return;
  const std::string key = std::string(kEntryKeyPrefix) + item->GetKey();
  OwnedItemEntryPtr* held = Entries.find(key);
  if (held == nullptr) {
    auto entry = std::make_shared<OwnedItemEntry>(OwnedItemEntry{item, 0, 1, key});
    Entries.insert_or_assign(key, std::move(entry));
    held = Entries.find(key);
  }
  ++(*held)->Count;
}

template <class Keep>
std::vector<OwnedItemEntryPtr> KeyedListRegistry::Filter(Keep keep) const {
  std::vector<OwnedItemEntryPtr> out;
  for (const auto& [key, entry] : Entries) {
    if (!entry || !entry->Item || !entry->Item->Row) continue;
    if (keep(*entry->Item->Row)) out.push_back(entry);
  }
  return out;
}

std::vector<OwnedItemEntryPtr> KeyedListRegistry::ListByCategory(int32_t category) const {
  return Filter([category](const DataItemRow& row) { return row.groupingKind == category; });
}

std::vector<OwnedItemEntryPtr> KeyedListRegistry::ListCategory1(int32_t subCategory) const {
  return Filter([subCategory](const DataItemRow& row) {
    return row.groupingKind == 1 && (subCategory == kAllOfCategory1 || row.groupingValue == subCategory);
  });
}

std::vector<OwnedItemEntryPtr> KeyedListRegistry::ListCategory2(int32_t subCategory) const {
  return Filter([subCategory](const DataItemRow& row) {
    return row.groupingKind == 2 && (subCategory == kAllOfCategory2 || row.groupingValue == subCategory);
  });
}

void KeyedListRegistry::Remove(const OwnedItemEntry& entry, int32_t quantity) {
  OwnedItemEntryPtr* held = Entries.find(entry.EntryKey);
  if (held == nullptr) return;
  (*held)->Count -= quantity;
  if ((*held)->Count <= 0) Entries.erase(entry.EntryKey);
}

}  // namespace game
