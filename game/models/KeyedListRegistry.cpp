/*
 * Keeps the player's owned items in one registry that the client session holds, and spends them in
 * three ways. UseItem checks the quantity, reports the use and books the gain by item type;
 * UseEntry and UseOnBuilding leave the effect to the item and look at whether it took. The three
 * ways meet in Remove, which lowers the count and drops a key that runs out. Listeners live
 * outside the registry, so they outlast a reset.
 */
#include "game/models/KeyedListRegistry.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "game/core/ClientSession.h"
#include "game/core/ListenerList.h"
#include "game/models/ModelRequests.h"
#include "game/models/PlacedBuilding.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/models/PlayerWallet.h"
#include "game/models/SceneLink.h"

namespace game {

namespace {
// Function-local, so the list is built at its first use and a listener may register while other
// statics are still being set up.
ListenerList<KeyedListRegistry::Change>& KeyedListRegistryListeners() {
  static ListenerList<KeyedListRegistry::Change> listeners;
  return listeners;
}
}  // namespace

namespace {

// The amount of a quantity use, kept in range: a product past int32 would
// wrap into a loss.
int32_t UseAmount(int32_t perUse, int32_t quantity) {
  // Two int32 factors cannot overflow the 64-bit product. An amount of 500 used 5,000,000 times
  // gives 2,500,000,000, which is cut to 2,147,483,647.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{perUse} * quantity, INT32_MIN, INT32_MAX));
}

void TrackUse(const GameItem& item) {
  AnalyticsBridge::TrackCustomEvent(
      KeyedListRegistry::kUseEvent,
      {{std::string(KeyedListRegistry::kUseProperty), std::string(KeyedListRegistry::kUsePrefix) + item.GetKey()}});
}

std::unique_ptr<KeyedListRegistry>& Slot() { return ClientSession::Held<KeyedListRegistry>(); }

}  // namespace

KeyedListRegistry& KeyedListRegistry::Instance() {
  // The constructor is private, which rules out make_unique. After ResetToStart the next call
  // builds an empty registry here, so a reference kept across a reset dangles.
  if (!Slot()) Slot().reset(new KeyedListRegistry());
  return *Slot();
}

void KeyedListRegistry::ResetToStart() { Slot().reset(); }

void KeyedListRegistry::Merge(const std::vector<OwnedItemEntryPtr>& list) {
  for (const OwnedItemEntryPtr& entry : list) {
    if (!entry || entry->EntryKey.empty()) continue;
    if (OwnedItemEntryPtr* held = Entries.find(entry->EntryKey)) {
      (*held)->Count += entry->Count;
    } else {
      // The registry takes the caller's pointer, not a copy: later counts change the object the
      // caller still holds. Two new entries of one key, counts 2 and 3, leave the first object
      // with 5.
      Entries.insert_or_assign(entry->EntryKey, entry);
    }
  }
}

void KeyedListRegistry::AddOne(const std::shared_ptr<GameItem>& item) {
  if (!item) return;
  const std::string key = std::string(kEntryKeyPrefix) + item->GetKey();
  OwnedItemEntryPtr* held = Entries.find(key);
  if (held == nullptr) {
    // Starts at 0 because the increment below counts this item, for a new entry and a held one
    // alike.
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
    // Entries without an item or a table row stay held but appear in no list, since there is no
    // category to compare.
    if (!entry || !entry->Item || !entry->Item->Row) continue;
    if (keep(*entry->Item->Row)) out.push_back(entry);
  }
  return out;
}

std::vector<OwnedItemEntryPtr> KeyedListRegistry::ListByCategory(ItemGroupingKind category) const {
  return Filter([category](const DataItemRow& row) { return row.groupingKind == category; });
}

std::vector<OwnedItemEntryPtr> KeyedListRegistry::ListCategory1(int32_t subCategory) const {
  return Filter([subCategory](const DataItemRow& row) {
    return row.groupingKind == ItemGroupingKind::FilteredFirst && (subCategory == kAllOfCategory1 || row.groupingValue == subCategory);
  });
}

std::vector<OwnedItemEntryPtr> KeyedListRegistry::ListCategory2(int32_t subCategory) const {
  return Filter([subCategory](const DataItemRow& row) {
    return row.groupingKind == ItemGroupingKind::FilteredSecond && (subCategory == kAllOfCategory2 || row.groupingValue == subCategory);
  });
}

// Looks at the key of the entry it is given and lowers the held one, so a caller may pass a bare
// entry with neither item nor count.
void KeyedListRegistry::Remove(const OwnedItemEntry& entry, int32_t quantity) {
  OwnedItemEntryPtr* held = Entries.find(entry.EntryKey);
  if (held == nullptr) return;
  (*held)->Count -= quantity;
  if ((*held)->Count <= 0) Entries.erase(entry.EntryKey);
}

void KeyedListRegistry::UseItem(const OwnedItemEntryPtr& entry, int32_t quantity) {
  if (!entry || !entry->Item) return;
  const OwnedItemEntryPtr* held = Entries.find(entry->EntryKey);
  // Comes before the report and the gain, so a refused use changes nothing. The null test must
  // stay ahead of the count, which reads through the pointer.
  if (quantity < 1 || held == nullptr || quantity > (*held)->Count) {
    DebugLog::Log("item use of " + std::to_string(quantity) + " refused for entry " + entry->EntryKey);
    return;
  }
  const GameItem& item = *entry->Item;
  ModelRequests::Get().ReportItemCount(item.GetKey(), quantity);
  const int32_t amount = UseAmount(item.GetAmount(), quantity);
  const ItemType type = item.GetItemType();
  if (type == ItemType::RewardPremium) {
    PlayerWallet::AddPremiumResource(amount);
  } else if (type == ItemType::RewardResource1) {
    PlayerWallet::AddResources(amount, 0, 0);
  } else if (type == ItemType::RewardResource2) {
    PlayerWallet::AddResources(0, amount, 0);
  } else if (type == ItemType::RewardResource3) {
    PlayerWallet::AddResources(0, 0, amount);
  } else if (type == ItemType::RewardCappedPoints) {
    SceneLink::Get().AddCappedPoints(amount);
  } else if (type == ItemType::RewardCounterPoints) {
    PlayerWallet::AddCounterPoints(amount);
  }
  // Last, because it may drop the registry's reference while the item is still being read above.
  Remove(*entry, quantity);
}

void KeyedListRegistry::UseEntry(const OwnedItemEntryPtr& entry) {
  if (!entry || !entry->Item) return;
  // Held here: Remove may drop the registry's reference to the entry.
  const std::shared_ptr<GameItem> item = entry->Item;
  if (item->Use()) Remove(*entry, 1);
  RefreshActionBar();
  TrackUse(*item);
}

void KeyedListRegistry::UseSelected() {
  // A copy, so that the entry in use stays the same one even if the selection is changed while the
  // item acts.
  const OwnedItemEntryPtr selected = SelectedEntry;
  UseEntry(selected);
}

void KeyedListRegistry::UseOnBuilding(const OwnedItemEntryPtr& entry, PlacedBuilding* building) {
  if (building == nullptr) {
    DebugLog::Log("item use on a building without a building");
    return;
  }
  if (!entry || !entry->Item) return;
  if (entry->Item->UseOnBuilding(building)) {
    Remove(*entry, 1);
  } else {
    DebugLog::Log("item " + entry->Item->GetKey() + " not used on building " + std::to_string(building->GetDataId()));
  }
  RefreshActionBar();
}

void KeyedListRegistry::RefreshActionBar() { KeyedListRegistryListeners().Notify(Change::ItemUsed); }

int64_t KeyedListRegistry::AddListener(std::function<void(Change)> listener) {
  return KeyedListRegistryListeners().Add(std::move(listener));
}

void KeyedListRegistry::RemoveListener(int64_t handle) { KeyedListRegistryListeners().Remove(handle); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::KeyedListRegistry, &KeyedListRegistry::ResetToStart);
}  // namespace

}  // namespace game
