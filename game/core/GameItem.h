#pragma once
// The item class DataItem::Create makes for a key of the keyed item table:
// what the player owns and uses. Only the row accessors the inventory reads
// are here yet; the use rules, statuses and reward checks join it later.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/DataItem.h"

namespace game {

class Building;

class GameItem : public DataItem {
 public:
  explicit GameItem(const std::string& key) { SetKey(key); }

  // Column 1: the item type (12..17, 22, 23 are reward kinds).
  int32_t GetItemType() const { return Row ? Row->itemType : 0; }
  // Column 9: the seconds of a timer item or the amount of its effect.
  int32_t GetAmount() const { return Row ? Row->column9 : 0; }
  bool IsRewardKind() const;
  // Column 8: the building types a timer item works on.
  const std::vector<int32_t>& GetTargetTypes() const;

  // A placed building (map kind 1) of a kind other than 8, 9 and 12.
  static bool IsEligibleBuilding(const Building* building);
  // Whether the item can be used on the building: a construction item (9)
  // on an eligible building under work. The timer, production and unit-level
  // items join with the building timers they read; until then they apply to
  // nothing.
  bool CanUseOnBuilding(const Building* building) const;
};

}  // namespace game
