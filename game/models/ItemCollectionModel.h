#pragma once
// The items the player owns and the items each commander has equipped, and
// the stat values those items give. The item list reply fills it; item and
// commander screens and the battle set-up read it.
//
// A stat text holds entries separated by ',', each entry fields separated by
// ':': the stat type (ItemStatType), the value, a field not read, the mode
// (1: a percentage given as a fraction, any other: a plain value). Stat
// types 1 to 6 are commander statistics; 7, 8 and 9 hold up to three
// granted skill ids.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/core/Fixed.h"
#include "game/core/OwnedItem.h"
#include "game/core/ItemStatType.h"

#include <string>
#include <string_view>

namespace game {

class ProgressRecord;
struct ItemRow;

class ItemCollectionModel : public ModelBase {
 public:
  using StatValues = engine::OrderedMap<ItemStatType, Fixed>;
  using StatLines = engine::OrderedMap<ItemStatType, ItemStatLine>;
  static constexpr ItemStatType kSkillStatTypes[3] = {ItemStatType::Skill1, ItemStatType::Skill2,
                                                      ItemStatType::Skill3};
  static constexpr int32_t kPercentMode = 1;

  static ItemCollectionModel& Instance() { return InstanceOf<ItemCollectionModel>(); }
  void Reset() override;

  // Told when the item list's reply has stored the items (the commander
  // window shows its item page anew); the handle removes the listener.
  static int64_t AddItemsListener(std::function<void()> listener);
  static void RemoveItemsListener(int64_t handle);
  static void NotifyItemsStored();

  // The owned items in reply order; each also by its id (a repeated id: the
  // later item).
  void SetOwnedItems(const std::vector<OwnedItem>& items);
  // Each commander's items, sorted by slot (ties keep the reply's order),
  // under its commander id; the whole map is replaced.
  void SetEquippedItems(const std::vector<CommanderItems>& groups);
  // The commander's equipped items, or null.
  const std::vector<OwnedItem>* GetEquippedItems(int32_t commanderId) const;
  StatValues GetEquippedStats(int32_t commanderId) const;

  // The stat values of the items, by stat type. Percentages of one type add
  // up in whole thousandths; a plain value replaces an earlier one of its
  // type. Each item's granted skill (its row's, above 0) takes the first of
  // the skill types still free; a fourth is dropped. An entry with fewer than
  // four fields or a field that is no number is skipped, with an error
  // logged. Null: no values.
  static StatValues SumStats(const std::vector<OwnedItem>* items);

  // ---- owned items ----
  // The owned items whose row's grade is gradeIndex + 1: those the
  // commander may wear (marked usable) first, then those reserved for
  // another commander, each part by grade, highest first (ties keep the
  // owned order). Empty before the first reply.
  std::vector<OwnedItem> GetItemsOfGrade(int32_t commanderId, int32_t gradeIndex);
  // An owned item reserved for the commander with at least that grade.
  bool HasReservedItem(int32_t commanderId, int32_t minGrade) const;
  void ClearNewFlag(int32_t uid);
  // From the owned list only; the index keeps it until the next reply.
  void RemoveItem(int32_t uid);
  // The smallest minimum value of the owned items' rows, at most 100.
  int32_t GetMinimumItemValue() const;
  // One of the commander's equipped items is reserved and grants the skill.
  bool HasEquippedSkill(int32_t commanderId, int32_t skillId) const;
  // The same test over the items a squad member carries itself; false
  // without any.
  static bool HasSkillBoostInItems(const ProgressRecord& record, int32_t skillId);

  // ---- stat texts and lines ----
  // Empty for a type that is no commander statistic.
  static std::string GetStatName(ItemStatType statType);
  // The row's granted-skill line, then one line per stat entry (the last
  // highlightCount highlighted). An entry that does not read gives no line.
  static std::vector<std::string> GetDescriptionLines(const std::string& statText, const ItemRow& row);
  // The commander's equipped stats as panel lines by stat type: types 1 to
  // 6 with their base, bonus and reference, 7 to 9 with the skill name.
  StatLines GetStatLines(const ProgressRecord& record) const;
  // The same lines over the items the record carries itself (a squad
  // member's); none without any.
  static StatLines GetCarriedStatLines(const ProgressRecord& record);
  // Types 1 to 3 only, against the attack damage, without references.
  StatLines GetBasicStatLines(const ProgressRecord& record) const;

  static constexpr std::string_view kStatSeparator = ": ";
  static constexpr std::string_view kPercentSuffix = "%";
  static constexpr std::string_view kHighlightPrefix = "[ffd040]";
  static constexpr std::string_view kHighlightSuffix = "[-]";
  static constexpr int32_t kGrantedSkillTextId = 2513;
  static constexpr int32_t kStatNameIds[6] = {1393, 1392, 2082, 1579, 1577, 1578};

  // Higher grades first; a strict weak ordering, so equal grades are ties
  // that a stable sort keeps in order. An item without a row ranks as grade 0.
  static bool CompareByGrade(const OwnedItem& a, const OwnedItem& b);
  // Slots ascending.
  static bool CompareBySlot(const OwnedItem& a, const OwnedItem& b) { return a.slotValue < b.slotValue; }

  // None until the first item list reply.
  std::optional<engine::OrderedMap<int32_t, OwnedItem>> itemsByUid;
  std::optional<engine::OrderedMap<int32_t, std::vector<OwnedItem>>> equippedByCommander;
  std::optional<std::vector<OwnedItem>> ownedItems;

 private:
  friend class ModelBase;
  // The panel lines of the record from summed item stats.
  static StatLines StatLinesOf(const ProgressRecord& record, const StatValues& stats);
  // One of the items is reserved for a commander and grants the skill.
  static bool GrantsReservedSkill(const std::vector<OwnedItem>* items, int32_t skillId);
  ItemCollectionModel() = default;
};

}  // namespace game
