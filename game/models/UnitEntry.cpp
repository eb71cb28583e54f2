/*
 * Answers for a unit record by delegating: statistics go to UnitStatsModel at the resolved level,
 * and most row readers go through a temporary UnitCountEntry. A composition works on its entries
 * in order. Its id texts are a snapshot, so they must be rebuilt after units change.
 */
#include "game/models/UnitEntry.h"

#include "engine/media/Texture.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"

namespace game {

// Resolved on each call, so an entry with level 0 follows later upgrades. A type the index has no
// key for still gives 0.
int32_t UnitEntry::GetLevel() const { return level != 0 ? level : UnitLevelIndex::Instance().GetLevel(unitId); }

float UnitEntry::GetPrimaryStat() const { return UnitStatsModel::GetPrimaryStat(unitId, GetLevel()); }
float UnitEntry::GetSecondaryStat() const { return UnitStatsModel::GetSecondaryStat(unitId, GetLevel()); }
float UnitEntry::GetFloatStat() const { return UnitStatsModel::GetFloatStatAtLevel(unitId, GetLevel()); }

// The troop row readers are the count entry's.
std::string UnitEntry::GetDisplayName() const { return UnitCountEntry{unitId, count}.GetDisplayName(); }
std::string UnitEntry::GetPrefabName() const { return UnitCountEntry{unitId, count}.GetPrefabName(); }
std::shared_ptr<engine::Texture> UnitEntry::LoadIcon() const { return UnitCountEntry{unitId, count}.LoadIcon(); }
std::shared_ptr<engine::Texture> UnitEntry::LoadPortrait() const {
  return UnitCountEntry{unitId, count}.LoadPortrait();
}
int32_t UnitEntry::GetSpace() const { return UnitCountEntry{unitId, count}.GetSpace(); }

float UnitEntry::GetRange() const {
  auto row = GameDataRegistry::Instance().GetTroopRow(unitId);
  return row ? row->column22 : 0.0f;
}

std::vector<UnitEntry> UnitComposition::CopyEntries() const {
  std::vector<UnitEntry> copy;
  copy.reserve(units.size());
  // The level is copied raw, so a 0 in the copy goes on following the current level.
  for (const UnitEntry& entry : units) copy.push_back(UnitEntry{entry.unitId, 0, entry.level});
  return copy;
}

int32_t UnitComposition::GetCount(TroopType unitType) const {
  int32_t total = 0;
  for (const UnitEntry& entry : units) {
    if (entry.unitId == unitType) total += entry.count;
  }
  return total;
}

void UnitComposition::BuildIdTexts() {
  idTexts.clear();
  for (const UnitEntry& entry : units) {
    // Entries of one type are not merged: 3 of type 5, 1 of type 6 and 4 of type 5 give "5:3",
    // "6:1", "5:4".
    idTexts.push_back(std::to_string(TroopIndex(entry.unitId)) + kIdTextSeparator + std::to_string(entry.count));
  }
}

}  // namespace game
