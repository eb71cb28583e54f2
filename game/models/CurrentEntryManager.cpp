#include "game/models/CurrentEntryManager.h"

#include <string>

#include "game/api/ServerApi.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/DebugLog.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/UnitStatsModel.h"

namespace game {
namespace {

// The army space of one unit of the type; none without a troop row.
std::optional<int32_t> UnitSpace(int32_t unitId) {
  const auto row = GameDataRegistry::Instance().GetTroopRow(unitId);
  if (!row) return std::nullopt;
  return row->armySpace;
}

const UnitEntry* FindUnit(const std::vector<UnitEntry>& list, int32_t unitId) {
  for (const UnitEntry& entry : list) {
    if (entry.unitId == unitId) return &entry;
  }
  return nullptr;
}

}  // namespace

CurrentEntryManager& CurrentEntryManager::Instance() { return InstanceOf<CurrentEntryManager>(); }

void CurrentEntryManager::Reset() {
  ownEntries.clear();
  viewedEntries.clear();
  battleCompositions.clear();
  deployedFrom.clear();
  currentEntryId = 0;
}

void CurrentEntryManager::ResetForTesting() {
  CurrentEntryManager& manager = Instance();
  manager.Reset();
  manager.opponentId = 0;
  manager.bonusPercent = 0;
}

GarrisonEntry* CurrentEntryManager::GetCurrentEntry() {
  GarrisonEntry* entry = ownEntries.find(currentEntryId);
  if (entry == nullptr) DebugLog::Log("CurrentEntryManager: no garrison for building " + std::to_string(currentEntryId));
  return entry;
}

int32_t CurrentEntryManager::GetCurrentUsedSpace() {
  const GarrisonEntry* entry = GetCurrentEntry();
  return entry ? entry->usedSpace : 0;
}

int32_t CurrentEntryManager::GetCurrentCapacity() {
  const GarrisonEntry* entry = GetCurrentEntry();
  return entry ? entry->capacity : 0;
}

int32_t CurrentEntryManager::CountCurrentUnits() {
  const GarrisonEntry* entry = GetCurrentEntry();
  if (entry == nullptr) return 0;
  int32_t count = 0;
  for (const UnitEntry& unit : entry->composition) count += unit.count;
  return count;
}

int32_t CurrentEntryManager::RecalcCurrentUsedSpace() {
  GarrisonEntry* entry = GetCurrentEntry();
  if (entry == nullptr) return 0;
  int32_t used = 0;
  for (const UnitEntry& unit : entry->composition) used += unit.count * UnitSpace(unit.unitId).value_or(0);
  entry->usedSpace = used;
  return used;
}

bool CurrentEntryManager::TryReserveSpace(int32_t unitId) {
  GarrisonEntry* entry = GetCurrentEntry();
  const std::optional<int32_t> space = UnitSpace(unitId);
  if (!space) return true;
  if (entry == nullptr || entry->usedSpace + *space > entry->capacity) return false;
  entry->usedSpace += *space;
  return true;
}

void CurrentEntryManager::AddToTally(std::vector<UnitEntry>& tally, int32_t unitId) {
  for (UnitEntry& entry : tally) {
    if (entry.unitId == unitId) {
      ++entry.count;
      return;
    }
  }
  tally.push_back({unitId, 1, 0});
}

void CurrentEntryManager::SyncCurrentEntry() {
  GarrisonEntry* entry = GetCurrentEntry();
  if (entry == nullptr) return;
  std::vector<UnitEntry> added;
  std::vector<UnitEntry> removed;
  for (const UnitEntry& a : entry->addedTally) {
    const UnitEntry* r = FindUnit(entry->removedTally, a.unitId);
    if (r == nullptr) {
      added.push_back({a.unitId, a.count, 0});
    } else if (a.count > r->count) {
      added.push_back({a.unitId, a.count - r->count, 0});
    } else if (a.count < r->count) {
      removed.push_back({a.unitId, r->count - a.count, 0});
    }
  }
  for (const UnitEntry& r : entry->removedTally) {
    if (FindUnit(entry->addedTally, r.unitId) == nullptr) removed.push_back({r.unitId, r.count, 0});
  }
  entry->addedTally.clear();
  entry->removedTally.clear();
  if (added.empty() && removed.empty()) return;
  ServerApi::SendEntryChange(currentEntryId, std::move(added), std::move(removed));
}

void CurrentEntryManager::CopyOpponentCompositions() {
  ClearBattleData();
  for (const auto& [id, entry] : viewedEntries) battleCompositions.insert_or_assign(entry.buildingId, entry.composition);
}

void CurrentEntryManager::ReportOpponent() { ServerApi::SaveEntries(); }

void CurrentEntryManager::OnGarrisonBuildingDown(CombatEntity& entity) {
  const int32_t id = entity.GetId();
  if (GarrisonEntry* entry = viewedEntries.find(id)) entry->composition.clear();
  if (std::vector<UnitEntry>* units = battleCompositions.find(id)) units->clear();
}

}  // namespace game
