/*
 * Holds the owned and the equipped items and turns their stat texts into fixed-point sums and
 * panel lines. Equipped items flow from SetEquippedItems through GetEquippedItems and SumStats to
 * StatLinesOf; items a record carries itself enter the same path at SumStats. Item rows are looked
 * up whenever they are needed, and nothing computed from them is kept apart from the usable mark
 * on owned items. Storing items does not tell the listeners: NotifyItemsStored is a separate call
 * to make afterwards.
 */
#include "game/models/ItemCollectionModel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Convert.h"
#include "engine/text/NumberText.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/core/ListenerList.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/ProgressRecord.h"

namespace game {
namespace {

// One list for the whole process, apart from the model's own data, so Reset leaves the listeners
// registered.
ListenerList<>& ItemsListeners() {
  static ListenerList<> listeners;
  return listeners;
}

// The parts are views into text, which must outlive them. There is one more part than there are
// separators: "1:0.15:0:1" gives four, and an empty text gives one empty part.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// valueText views the item's stat text and is valid only while that text lives. It keeps the
// digits as written, which a float may not hold exactly.
struct StatEntry {
  ItemStatType type{};
  float value = 0.0f;
  std::string_view valueText;
  int32_t mode = 0;
};

// The entries of a stat text that read; each that does not is logged.
std::vector<StatEntry> ParseStatText(std::string_view text, int32_t itemId) {
  std::vector<StatEntry> out;
  // Without this return SplitAt would give one empty entry, and each item without stats would log
  // an error.
  if (text.empty()) return out;
  for (std::string_view entry : SplitAt(text, ',')) {
    const std::vector<std::string_view> fields = SplitAt(entry, ':');
    StatEntry e;
    int32_t type = 0;
    // The field count is tested first, since the indexing after it relies on it. The third field
    // is not looked at, and fields past the fourth are ignored.
    if (fields.size() < 4 || !engine::TryParseInt32(fields[0], type) || !engine::TryParseFloat(fields[1], e.value) ||
        !engine::TryParseInt32(fields[3], e.mode)) {
      DebugLog::Error("ItemCollectionModel: a stat entry of item " + std::to_string(itemId) +
                      " does not read; skipped");
      continue;
    }
    // The number is not tested against the known types; StatLinesOf and GetStatName sort out those
    // they have no line or name for.
    e.type = static_cast<ItemStatType>(type);
    e.valueText = fields[1];
    out.push_back(e);
  }
  return out;
}

std::shared_ptr<const ItemRow> RowOf(const OwnedItem& item) {
  return GameDataRegistry::Instance().GetItemRow(item.typeValue);
}

// Cut to the precision the panel shows, as it writes the number.
float ToShownPrecision(float value) {
  float shown = 0.0f;
  // If the written text does not read back, the value passes through uncut.
  return engine::TryParseFloat(engine::FloatToString(value), shown) ? shown : value;
}

}  // namespace

// Back to no value, which readers can tell apart from a reply that held no items.
void ItemCollectionModel::Reset() {
  itemsByUid.reset();
  equippedByCommander.reset();
  ownedItems.reset();
}

// The index and the list hold separate copies of each item, so a later change to the list, such as
// a cleared flag, does not reach the index.
void ItemCollectionModel::SetOwnedItems(const std::vector<OwnedItem>& items) {
  engine::OrderedMap<int32_t, OwnedItem> byUid;
  for (const OwnedItem& item : items) byUid.insert_or_assign(item.itemId, item);
  itemsByUid = std::move(byUid);
  ownedItems = items;
}

void ItemCollectionModel::SetEquippedItems(const std::vector<CommanderItems>& groups) {
  engine::OrderedMap<int32_t, std::vector<OwnedItem>> byCommander;
  for (const CommanderItems& group : groups) {
    std::vector<OwnedItem> items = group.items;
    std::stable_sort(items.begin(), items.end(), &CompareBySlot);
    // A commander id given twice keeps only the later group.
    byCommander.insert_or_assign(group.commanderId, std::move(items));
  }
  equippedByCommander = std::move(byCommander);
}

// Null stands both for no reply yet and for a commander without a group. The pointer leads into
// the stored map, so do not keep it across SetEquippedItems or Reset.
const std::vector<OwnedItem>* ItemCollectionModel::GetEquippedItems(int32_t commanderId) const {
  return equippedByCommander ? equippedByCommander->find(commanderId) : nullptr;
}

ItemCollectionModel::StatValues ItemCollectionModel::GetEquippedStats(int32_t commanderId) const {
  return SumStats(GetEquippedItems(commanderId));
}

// Item order matters here: it decides which granted skill takes which skill type and which plain
// value of a type comes last. For equipped items that is the slot order.
ItemCollectionModel::StatValues ItemCollectionModel::SumStats(const std::vector<OwnedItem>* items) {
  StatValues values;
  if (items == nullptr) return values;
  engine::OrderedMap<ItemStatType, int32_t> thousandths;
  for (const OwnedItem& item : *items) {
    const std::shared_ptr<const ItemRow> row = GameDataRegistry::Instance().GetItemRow(item.typeValue);
    if (row && row->grantedSkillId > 0) {
      for (ItemStatType key : kSkillStatTypes) {
        // Only the place is tested, not the skill: two items that both grant 501 fill two of the
        // three types.
        if (values.contains(key)) continue;
        values.insert_or_assign(key, Fixed::FromFloat(static_cast<float>(row->grantedSkillId)));
        break;
      }
    }
    for (const StatEntry& e : ParseStatText(item.text, item.itemId)) {
      if (e.mode == kPercentMode) {
        // Whole thousandths, so that 0.155 twice gives exactly 0.31.
        int32_t& sum = thousandths.try_emplace(e.type, 0).first->second;
        sum = static_cast<int32_t>(static_cast<uint32_t>(sum) +
                                   static_cast<uint32_t>(engine::SaturateToInt32(e.value * 1000.0f)));
        // This running value is replaced once all items are read. Writing it now fixes the type's
        // place in the map, which keeps the order of first appearance and so sets the order of the
        // panel lines.
        Fixed* held = values.find(e.type);
        values.insert_or_assign(e.type, held != nullptr ? Fixed::AddFloat(*held, e.value) : Fixed::FromFloat(e.value));
      } else {
        values.insert_or_assign(e.type, Fixed::FromFloat(e.value));
      }
    }
  }
  // Runs after all items, so for a type with percentage entries their sum stands, even where a
  // plain value of that type came later.
  for (const auto& [type, sum] : thousandths) {
    values.insert_or_assign(type, Fixed::FromFloat(static_cast<float>(sum) / 1000.0f));
  }
  return values;
}

// gradeIndex counts from 0, so index 1 picks grade 2. The call also writes the usable mark into
// the owned items, which is why it is not const; items of other grades keep the mark of an earlier
// call.
std::vector<OwnedItem> ItemCollectionModel::GetItemsOfGrade(int32_t commanderId, int32_t gradeIndex) {
  std::vector<OwnedItem> usable;
  std::vector<OwnedItem> reserved;
  if (!ownedItems) return usable;
  for (OwnedItem& item : *ownedItems) {
    const std::shared_ptr<const ItemRow> row = RowOf(item);
    if (!row || row->grade != gradeIndex + 1) continue;
    // A reserved id of 0 or less leaves the item open to every commander. The mark is set before
    // the push so that the returned copy carries it.
    item.usable = row->reservedCommanderId <= 0 || row->reservedCommanderId == commanderId;
    (item.usable ? usable : reserved).push_back(item);
  }
  // Stable: items of one grade keep the owned list's order.
  std::stable_sort(usable.begin(), usable.end(), &CompareByGrade);
  std::stable_sort(reserved.begin(), reserved.end(), &CompareByGrade);
  usable.insert(usable.end(), reserved.begin(), reserved.end());
  return usable;
}

bool ItemCollectionModel::HasReservedItem(int32_t commanderId, int32_t minGrade) const {
  if (!ownedItems) return false;
  return std::any_of(ownedItems->begin(), ownedItems->end(), [&](const OwnedItem& item) {
    const std::shared_ptr<const ItemRow> row = RowOf(item);
    // Items open to everyone do not count. Pass an id above 0, as an open item's row may hold 0
    // here.
    return row && row->reservedCommanderId == commanderId && row->grade >= minGrade;
  });
}

void ItemCollectionModel::ClearNewFlag(int32_t uid) {
  if (!ownedItems) return;
  const auto it = std::find_if(ownedItems->begin(), ownedItems->end(),
                               [&](const OwnedItem& item) { return item.itemId == uid; });
  // Changes the first match in the owned list; the copy in itemsByUid keeps its flag.
  if (it != ownedItems->end()) it->flag = false;
}

void ItemCollectionModel::RemoveItem(int32_t uid) {
  if (!ownedItems) return;
  const auto it = std::find_if(ownedItems->begin(), ownedItems->end(),
                               [&](const OwnedItem& item) { return item.itemId == uid; });
  // Erasing moves the later items down, so pointers and iterators to them no longer hold. Of two
  // items with the same id only the first goes.
  if (it != ownedItems->end()) ownedItems->erase(it);
}

int32_t ItemCollectionModel::GetMinimumItemValue() const {
  // Both the upper limit and the answer when no owned item has a row.
  int32_t minimum = 100;
  if (!ownedItems) return minimum;
  for (const OwnedItem& item : *ownedItems) {
    if (const std::shared_ptr<const ItemRow> row = RowOf(item)) minimum = std::min(minimum, row->minimumValue);
  }
  return minimum;
}

bool ItemCollectionModel::HasEquippedSkill(int32_t commanderId, int32_t skillId) const {
  return GrantsReservedSkill(GetEquippedItems(commanderId), skillId);
}

bool ItemCollectionModel::HasSkillBoostInItems(const ProgressRecord& record, int32_t skillId) {
  return GrantsReservedSkill(record.CarriedItems(), skillId);
}

bool ItemCollectionModel::GrantsReservedSkill(const std::vector<OwnedItem>* items, int32_t skillId) {
  if (items == nullptr) return false;
  return std::any_of(items->begin(), items->end(), [&](const OwnedItem& item) {
    const std::shared_ptr<const ItemRow> row = RowOf(item);
    // The row must be reserved for some commander, but which one is not compared with the wearer.
    // An open item that grants the skill gives false.
    return row && row->reservedCommanderId > 0 && row->grantedSkillId == skillId;
  });
}

bool ItemCollectionModel::CompareByGrade(const OwnedItem& a, const OwnedItem& b) {
  const std::shared_ptr<const ItemRow> rowA = RowOf(a);
  const std::shared_ptr<const ItemRow> rowB = RowOf(b);
  return (rowA ? rowA->grade : 0) > (rowB ? rowB->grade : 0);
}

std::string ItemCollectionModel::GetStatName(ItemStatType statType) {
  // Keeps the index below within the six name ids: types 1 to 6 map to 0 to 5.
  if (statType < ItemStatType::Health || statType > ItemStatType::Stat6) return {};
  return LocalizedStringTable::Instance().GetText(kStatNameIds[Code(statType) - 1]);
}

std::vector<std::string> ItemCollectionModel::GetDescriptionLines(const std::string& statText, const ItemRow& row) {
  std::vector<std::string> lines;
  if (row.reservedCommanderId > 0 && row.grantedSkillId > 0) {
    lines.push_back(SafeFormat::Format(LocalizedStringTable::Instance().GetText(kGrantedSkillTextId),
                                       CombatDataRegistry::Instance().GetCombatDataName(row.grantedSkillId)));
  }
  const std::vector<StatEntry> entries = ParseStatText(statText, row.id);
  // Counts the entries that read, so a skipped one does not shift the highlight. Signed, because
  // highlightCount may exceed it and the difference then falls below 0.
  const int32_t count = static_cast<int32_t>(entries.size());
  for (int32_t i = 0; i < count; ++i) {
    const StatEntry& e = entries[static_cast<size_t>(i)];
    std::string line = GetStatName(e.type) + std::string(kStatSeparator);
    if (e.mode == kPercentMode) {
      // 0.155 becomes 155 thousandths and is shown as 15.5%.
      const int32_t thousandths = engine::SaturateToInt32(e.value * 1000.0f);
      line += engine::FloatToString(static_cast<float>(thousandths) / 10.0f) + std::string(kPercentSuffix);
    } else {
      int32_t plain = 0;
      // A whole number is read from its text, since a float is exact only up to 16777216 and would
      // show 16777217 as one less. A text such as "12.5" does not read as an integer and goes
      // through the float.
      line += std::to_string(engine::TryParseInt32(e.valueText, plain) ? plain : engine::SaturateToInt32(e.value));
    }
    // With three entries and a highlightCount of 1, only index 2 is highlighted. The granted-skill
    // line was added before the loop and stays plain.
    if (row.highlightCount != 0 && i >= count - row.highlightCount) {
      line = std::string(kHighlightPrefix) + line + std::string(kHighlightSuffix);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

// Stat 1 as a panel line: the bonus is the next whole health point.
void HealthLine(ItemStatLine& line, const ProgressRecord& record, float f) {
  line.baseValue = record.GetTotalHealth();
  line.bonusValue = std::ceil(line.baseValue * f);
}

}  // namespace

// Uses what the player equipped under the record's commander id and ignores items the record
// carries itself.
ItemCollectionModel::StatLines ItemCollectionModel::GetStatLines(const ProgressRecord& record) const {
  return StatLinesOf(record, GetEquippedStats(record.commanderId));
}

ItemCollectionModel::StatLines ItemCollectionModel::GetCarriedStatLines(const ProgressRecord& record) {
  return StatLinesOf(record, SumStats(record.CarriedItems()));
}

ItemCollectionModel::StatLines ItemCollectionModel::StatLinesOf(const ProgressRecord& record, const StatValues& stats) {
  StatLines lines;
  for (const auto& [kind, value] : stats) {
    const float f = value.ToFloat();
    float rowValue = 0.0f;
    // This first switch only filters. It has to come before try_emplace, or a type without a line
    // would leave an empty one in the map.
    switch (kind) {
      case ItemStatType::Health:
      case ItemStatType::Attack:
      case ItemStatType::Stat4:
      case ItemStatType::Stat5:
      case ItemStatType::Stat6:
      case ItemStatType::Skill1:
      case ItemStatType::Skill2:
      case ItemStatType::Skill3:
        break;
      default:
        continue;  // stat 3 waits for the commander level kinds; others have no line
    }
    ItemStatLine& line = lines.try_emplace(kind).first->second;
    switch (kind) {
      case ItemStatType::Health:
        HealthLine(line, record, f);
        line.reference = record.GetHealthRatio();
        break;
      case ItemStatType::Attack:
        line.baseValue = record.GetTotalDisplayAttack();
        // Unlike the health bonus this is not rounded up: 101 at 0.15 stays 15.15 here and would
        // be 16 for health.
        line.bonusValue = line.baseValue * f;
        line.reference = record.GetDisplayAttackRatio();
        break;
      case ItemStatType::Stat4:
      case ItemStatType::Stat5:
      case ItemStatType::Stat6:
        rowValue = kind == ItemStatType::Stat4   ? record.GetRowValueD()
                   : kind == ItemStatType::Stat5 ? record.GetRowValueB()
                                                 : record.GetRowValueC();
        line.baseValue = rowValue;
        // A row value of 80 with f at 0.5 gives 40, which the limit below cuts to 20.
        line.bonusValue = rowValue * f;
        // A share-like value never passes 100 with its bonus.
        if (line.baseValue + line.bonusValue > 100.0f) line.bonusValue = 100.0f - line.baseValue;
        line.reference = rowValue;
        break;
      default:
        // Only the three skill types get here. Their value is the skill id stored as a number, so
        // it is turned back into an integer for the name.
        line.skillName = CombatDataRegistry::Instance().GetCombatDataName(engine::SaturateToInt32(f));
        break;
    }
    // Relies on the skill types coming after Stat6 in the enum; they have no bonus to cut.
    if (kind <= ItemStatType::Stat6) line.bonusValue = ToShownPrecision(line.bonusValue);
  }
  return lines;
}

ItemCollectionModel::StatLines ItemCollectionModel::GetBasicStatLines(const ProgressRecord& record) const {
  StatLines lines;
  for (const auto& [kind, value] : GetEquippedStats(record.commanderId)) {
    // Only health and attack pass, so granted skills and the other statistics give no line here.
    if (kind != ItemStatType::Health && kind != ItemStatType::Attack) continue;
    const float f = value.ToFloat();
    ItemStatLine& line = lines.try_emplace(kind).first->second;
    if (kind == ItemStatType::Health) {
      HealthLine(line, record, f);
    } else {
      // The base is the total attack, where StatLinesOf uses the display attack, so the two panels
      // may differ for the same item.
      line.baseValue = record.GetTotalAttack();
      line.bonusValue = line.baseValue * f;
    }
    line.bonusValue = ToShownPrecision(line.bonusValue);
  }
  return lines;
}

// Keep the handle: a listener that captures an object has to be removed before that object goes
// away.
int64_t ItemCollectionModel::AddItemsListener(std::function<void()> listener) {
  return ItemsListeners().Add(std::move(listener));
}

void ItemCollectionModel::RemoveItemsListener(int64_t handle) { ItemsListeners().Remove(handle); }

// The setters do not call this. Call it after the items are stored, so that listeners read the new
// ones.
void ItemCollectionModel::NotifyItemsStored() { ItemsListeners().Notify(); }

}  // namespace game
