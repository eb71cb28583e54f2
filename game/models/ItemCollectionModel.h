#pragma once
// The items the player owns and the items each commander has equipped, and
// the stat values those items give. The item list reply fills it; item and
// commander screens and the battle set-up read it.
//
// A stat text holds entries separated by ',', each entry fields separated by
// ':': the stat type, the value, a field not read, the mode (1: a percentage
// given as a fraction, any other: a plain value). Stat types 1 to 6 are
// commander statistics; 7, 8 and 9 hold up to three granted skill ids.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/base/ModelBase.h"
#include "game/battle/core/Fixed.h"
#include "game/models/OwnedItem.h"

namespace game {

class ItemCollectionModel : public ModelBase {
 public:
  using StatValues = engine::OrderedMap<int32_t, Fixed>;
  static constexpr int32_t kSkillStatTypes[3] = {7, 8, 9};
  static constexpr int32_t kPercentMode = 1;

  static ItemCollectionModel& Instance() { return InstanceOf<ItemCollectionModel>(); }
  void Reset() override;

  // The owned items in reply order; each also by its id (a repeated id: the
  // later item).
  void SetOwnedItems(const std::vector<OwnedItem>& items);
  // Each commander's items, sorted by slot (ties keep the reply's order),
  // under its commander id; the whole map is replaced.
  void SetEquippedItems(const std::vector<CommanderItemSet>& groups);
  // The commander's equipped items, or null.
  const std::vector<OwnedItem>* GetEquippedItems(int32_t commanderId) const;
  StatValues GetEquippedStats(int32_t commanderId) const;

  // The stat values of the items, by stat type. Percentages of one type add
  // up in whole thousandths; a plain value replaces an earlier one of its
  // type. Each item's granted skill (its row's, above 0) takes the first of
  // the skill types still free; a fourth is dropped. An entry with fewer than
  // four fields or a field that is no number is skipped. Null: no values.
  static StatValues SumStats(const std::vector<OwnedItem>* items);

  // Slots ascending.
  static bool CompareBySlot(const OwnedItem& a, const OwnedItem& b) { return a.slotValue < b.slotValue; }

  // None until the first item list reply.
  std::optional<engine::OrderedMap<int32_t, OwnedItem>> itemsByUid;
  std::optional<engine::OrderedMap<int32_t, std::vector<OwnedItem>>> equippedByCommander;
  std::optional<std::vector<OwnedItem>> ownedItems;

 private:
  friend class ModelBase;
  ItemCollectionModel() = default;
};

}  // namespace game
