#pragma once
// The item class DataItem::Create makes for a key of the keyed item table:
// what the player owns and uses. Only the row accessors the inventory reads
// are here yet; the use rules, statuses and reward checks join it later.

#include <cstdint>
#include <string>

#include "game/core/DataItem.h"

namespace game {

class GameItem : public DataItem {
 public:
  explicit GameItem(const std::string& key) { SetKey(key); }

  // Column 1: the item type (12..17, 22, 23 are reward kinds).
  int32_t GetItemType() const { return Row ? Row->itemType : 0; }
  // Column 9: the seconds of a timer item or the amount of its effect.
  int32_t GetAmount() const { return Row ? Row->column9 : 0; }
  bool IsRewardKind() const;
};

}  // namespace game
