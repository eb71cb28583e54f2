/*
 * Fills donated units and commanders from received values and answers sums and lookups over them.
 * Names, army space and base stats are not stored in a squad but read from the game data tables at
 * each call, and a missing row gives an empty or zero result. A unit type may fill several
 * entries: amounts are summed over all of them, while level and key come from the first.
 * BuildUnitCounts joins these lookups into one entry per type.
 */
#include "game/models/Squad.h"

#include <utility>

#include "game/models/SquadSet.h"
#include "game/data/GameDataRegistry.h"

namespace game {

void SquadUnitEntry::Init(TroopType type, std::string entryText, int32_t amount, int32_t entryLevel, std::string key) {
  InitWithoutKey(type, std::move(entryText), amount, entryLevel);
  itemKey = std::move(key);
}

// Leaves itemKey as it was, so an entry that is used again keeps its earlier key.
void SquadUnitEntry::InitWithoutKey(TroopType type, std::string entryText, int32_t amount, int32_t entryLevel) {
  unitId = type;
  text = std::move(entryText);
  count = amount;
  // Only 0 is replaced; a negative level is stored unchanged.
  level = entryLevel == 0 ? 1 : entryLevel;
}

std::string SquadUnitEntry::GetName() const {
  auto row = GameDataRegistry::Instance().GetTroopRow(unitId);
  return row ? row->plainName : std::string();
}

int32_t SquadUnitEntry::GetSpace() const {
  auto row = GameDataRegistry::Instance().GetTroopRow(unitId);
  return row ? row->armySpace : 0;
}

SquadCommander::SquadCommander(int32_t id) : ProgressRecord(id) {
  // Creates all three slots up front, so an unfilled slot is present but empty.
  for (int32_t slot : {1, 2, 3}) skills.insert_or_assign(slot, std::nullopt);
}

void SquadCommander::SetSkills(std::string text, const std::optional<SquadBonus>& entry1,
                               const std::optional<SquadBonus>& entry2, const std::optional<SquadBonus>& entry3) {
  text1 = std::move(text);
  const std::optional<SquadBonus>* entries[] = {&entry1, &entry2, &entry3};
  for (int32_t slot = 1; slot <= 3; ++slot) {
    const std::optional<SquadBonus>& entry = *entries[slot - 1];
    // An absent argument keeps what the slot already held, so a second call does not clear earlier
    // skills by leaving them out.
    if (!entry) continue;
    // Only kind 1 converts into a skill entry.
    skills.insert_or_assign(slot, entry->kind == 1 ? entry : std::nullopt);
  }
}

// With operation 3 and a slot entry whose first two values are 1 and 20, a stat3 of 50 gives 20 *
// 50 / 100 = 10.
float SquadCommander::GetSlotBonus(int32_t operation, int32_t slot) const {
  if (slot < 1 || slot > 3 || operation < 1 || operation > 5) return 0.0f;
  const std::optional<SquadBonus>* entry = skills.find(slot);
  if (entry == nullptr || !entry->has_value()) return 0.0f;
  // Indexed by operation - 1. Operations 1 and 2 share code 6, so one skill entry answers both,
  // each with its own base stat.
  static constexpr int32_t kStatCodes[5] = {6, 6, 1, 2, 4};
  if ((*entry)->values[0] != kStatCodes[operation - 1]) return 0.0f;
  auto row = GameDataRegistry::Instance().GetCommanderLevelRow(commanderId, level);
  if (!row) return 0.0f;
  // The last branch can only be operation 5, because the range check above has turned away
  // everything else.
  const float base = operation == 1   ? row->stat1
                     : operation == 2 ? row->stat2
                     : operation == 3 ? row->stat3
                     : operation == 4 ? static_cast<float>(row->intStat)
                                      : row->stat5;
  return static_cast<float>((*entry)->values[1]) * base / 100.0f;
}

void Squad::ClearLists() {
  units.clear();
  commanders.clear();
}

// Leaves squadValue, extraList and the unit and commander lists alone; a caller that refills the
// lists clears them with ClearLists.
void Squad::TakeValues(const SquadValues& values) {
  ownerUserId = values.ownerUserId;
  requestTime = values.requestTime;
  unitSpaceUsed = values.unitSpaceUsed;
  unitSpaceCapacity = values.unitSpaceCapacity;
  commandersUsed = values.commandersUsed;
  commanderCapacity = values.commanderCapacity;
  extraInt1 = values.extraInt1;
  extraInt2 = values.extraInt2;
}

// Copies field by field into a fresh squad, so a field added to Squad later is left out of the
// copy until it is listed here.
Squad Squad::CloneHeader() const {
  Squad copy;
  copy.ownerUserId = ownerUserId;
  copy.squadValue = squadValue;
  copy.requestTime = requestTime;
  copy.unitSpaceUsed = unitSpaceUsed;
  copy.unitSpaceCapacity = unitSpaceCapacity;
  copy.commandersUsed = commandersUsed;
  copy.commanderCapacity = commanderCapacity;
  copy.extraInt1 = extraInt1;
  copy.extraInt2 = extraInt2;
  copy.extraList = extraList;
  return copy;
}

int32_t Squad::CountUnitsOfType(TroopType type) const {
  uint32_t sum = 0;  // amounts come from the server: a sum wraps, never traps
  for (const SquadUnitEntry& entry : units) {
    if (entry.unitId == type) sum += static_cast<uint32_t>(entry.count);
  }
  return static_cast<int32_t>(sum);
}

int32_t Squad::GetLevelOfType(TroopType type) const {
  for (const SquadUnitEntry& entry : units) {
    if (entry.unitId == type) return entry.level;
  }
  return 1;
}

std::optional<std::string> Squad::GetItemKeyOfType(TroopType type) const {
  for (const SquadUnitEntry& entry : units) {
    if (entry.unitId == type) return entry.itemKey;
  }
  return std::nullopt;
}

std::vector<SquadUnitEntry> Squad::BuildUnitCounts() const {
  std::vector<SquadUnitEntry> totals;
  for (int32_t id = 1; id <= 18; ++id) {
    const TroopType type = TroopTypeOf(id);
    const int32_t amount = CountUnitsOfType(type);
    // Also drops a type whose wrapped sum came out negative.
    if (amount <= 0) continue;
    // The reference is good only until the next emplace_back, which may move the elements.
    SquadUnitEntry& total = totals.emplace_back();
    total.unitId = type;
    total.count = amount;
    total.level = GetLevelOfType(type);
    total.itemKey = GetItemKeyOfType(type).value_or(std::string());
  }
  return totals;
}

// The result holds copies in a member that the next call refills, so later changes to commanders
// don't show in it.
const std::vector<SquadCommander>& Squad::CollectBusyMembers() {
  busyCommanders.clear();
  for (const SquadCommander& commander : commanders) {
    if (commander.state == ProgressRecord::kStateBusy) busyCommanders.push_back(commander);
  }
  return busyCommanders;
}

int32_t Squad::GetOwnUnitSpaceUsed() {
  uint32_t sum = 0;
  for (const SquadUnitEntry& entry : SquadSet::Instance().ownSquad.units) {
    // Both factors are made unsigned before multiplying, so an oversized product wraps instead of
    // being a signed overflow, which C++ leaves undefined. A type without a row adds 0.
    sum += static_cast<uint32_t>(entry.GetSpace()) * static_cast<uint32_t>(entry.count);
  }
  return static_cast<int32_t>(sum);
}

}  // namespace game
