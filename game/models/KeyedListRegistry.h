#pragma once
// The player's inventory of owned items: entries by entry key, each with its
// item and a count, filled by the item-data reply and by rewards and listed
// by category for the item windows. Also carries the item placement mode and
// the HUD's item marker flag.
//
// Categories are the item row's grouping kind, sub-categories its grouping
// value.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/EnumCode.h"
#include "game/models/GameItem.h"
#include "game/net/messages/items/KeyedListRequest.h"

namespace game {

class PlacedBuilding;

struct OwnedItemEntry {
  std::shared_ptr<GameItem> Item;
  int32_t Count = 0;
  int32_t Second = 0;
  std::string EntryKey;
};
using OwnedItemEntryPtr = std::shared_ptr<OwnedItemEntry>;

class KeyedListRegistry {
 public:
  // AddOne's entry keys: this prefix and the item's key, as the item-data reply names them.
  static constexpr std::string_view kEntryKeyPrefix = KeyedListRequest::kItemEntryPrefix;
  static constexpr int32_t kAllOfCategory1 = 10;
  static constexpr int32_t kAllOfCategory2 = 20;
  // The event each use of an entry reports: one property, the prefix and the item's key.
  static constexpr std::string_view kUseEvent = "item_use";
  static constexpr std::string_view kUseProperty = "item";
  static constexpr std::string_view kUsePrefix = "item_";

  static KeyedListRegistry& Instance();
  // Told after an item was used on a building (the open action bar shows a ready building's output again).
  enum class Change { ItemUsed };
  // The handle removes the listener again.
  static int64_t AddListener(std::function<void(Change)> listener);
  static void RemoveListener(int64_t handle);
  static void ResetToStart();

  void Clear() { Entries.clear(); }
  // Adds each entry's count to the held entry of its key, or holds it.
  void Merge(const std::vector<OwnedItemEntryPtr>& list);
  void AddOne(const std::shared_ptr<GameItem>& item);
  std::vector<OwnedItemEntryPtr> ListByCategory(ItemGroupingKind category) const;
  std::vector<OwnedItemEntryPtr> ListCategory1(int32_t subCategory) const;
  std::vector<OwnedItemEntryPtr> ListCategory2(int32_t subCategory) const;
  // Lowers the held entry's count; the key goes at 0 or less.
  void Remove(const OwnedItemEntry& entry, int32_t quantity);

  // The item window's quantity use: reports the use (340005), adds the
  // item's amount times the quantity to the value its type names (12
  // premium, 13..15 resources, 16 capped points, 17 counter points; other
  // types add nothing here) and removes that many. A quantity below 1 or
  // above the held count does nothing.
  void UseItem(const OwnedItemEntryPtr& entry, int32_t quantity);
  // The item's own use (GameItem::Use); one is removed when it took. The
  // action bar is refreshed and the use tracked either way.
  void UseEntry(const OwnedItemEntryPtr& entry);
  // UseEntry of the selected entry: the base confirmed the item's use.
  void UseSelected();
  // The item applied to the building (GameItem::UseOnBuilding); one is
  // removed when the building took it. Nothing without a building.
  void UseOnBuilding(const OwnedItemEntryPtr& entry, PlacedBuilding* building);
  void SetSelectedEntry(OwnedItemEntryPtr entry) { SelectedEntry = std::move(entry); }
  void SetHudMarker(bool shown) { HudMarkerShown = shown; }
  bool IsHudMarkerShown() const { return HudMarkerShown; }

  // ---- the item window ----
  // Opens the item window unless it is open already.
  static void OpenItemWindow();
  // Opens the item window unless it is open: the window registers it.
  using OpenItemWindowStep = void (*)();
  static inline OpenItemWindowStep openItemWindowStep = nullptr;

  bool PlacementMode = false;
  bool HudMarkerShown = false;
  engine::OrderedMap<std::string, OwnedItemEntryPtr> Entries;
  OwnedItemEntryPtr SelectedEntry;

 private:
  KeyedListRegistry() = default;
  template <class Keep>
  std::vector<OwnedItemEntryPtr> Filter(Keep keep) const;
  // The open action bar redraws when its building has output ready.
  static void RefreshActionBar();
};

}  // namespace game
