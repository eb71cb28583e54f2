#include "game/base/PlayerProfile.h"

#include <algorithm>

#include "engine/math/Convert.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/scene/PlayerData.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BuildingLevelRow.h"

namespace game {

void PlayerProfile::AddBusyBuilding(const Building& building) {
  if (!IsBusy(building)) busyBuildings_.push_back(building.GetDataId());
}

void PlayerProfile::RemoveBusyBuilding(const Building& building) {
  std::erase(busyBuildings_, building.GetDataId());
}

bool PlayerProfile::IsBusy(const Building& building) const {
  return std::find(busyBuildings_.begin(), busyBuildings_.end(), building.GetDataId()) != busyBuildings_.end();
}

int32_t PlayerProfile::GetSecondsToFirstWorkEnd() const {
  if (workEndMillis.empty()) return 0;
  const int64_t first = *std::min_element(workEndMillis.begin(), workEndMillis.end());
  return engine::SaturateToInt32(static_cast<double>(first - GameClock::NowMilliseconds()) / 1000.0);
}

namespace {

constexpr int32_t kFirstSharedType = 100;
constexpr int32_t kLastSharedType = 114;

// A fresh table of the type's class, named by its building type row and
// read; null without a class or a row.
std::shared_ptr<BuildingLevelTable> ReadLevelTable(int32_t type) {
  auto row = GameDataRegistry::Instance().GetBuildingTypeRow(type);
  if (!row) return nullptr;
  std::shared_ptr<BuildingLevelTable> table = BuildingLevelTable::CreateForType(type);
  if (!table) return nullptr;
  table->SetTableName(row->levelTableName);
  table->Load();
  table->FinishLoad();
  return table;
}

}  // namespace

std::shared_ptr<BuildingLevelTable> PlayerProfile::GetSharedLevelTable(int32_t type) {
  if (!sharedLevelTable_) sharedLevelTable_ = ReadLevelTable(type);
  return sharedLevelTable_;
}

BuildingLevelTable* PlayerProfile::LevelTable(int32_t type) {
  if (type >= kFirstSharedType && type <= kLastSharedType) return GetSharedLevelTable(type).get();
  if (auto* table = levelTables_.find(type)) return table->get();
  auto table = ReadLevelTable(type);
  // A type without a row is asked again later: its row may come with the preload.
  if (table) levelTables_.insert_or_assign(type, table);
  return table.get();
}

int32_t PlayerProfile::GetMaxLevel(int32_t type) {
  const BuildingLevelTable* table = LevelTable(type);
  return table ? table->maxLevel() : 0;
}

std::shared_ptr<const BuildingLevelRow> PlayerProfile::GetLevelRow(int32_t type, int32_t level) {
  const int32_t max = GetMaxLevel(type);
  if (level < 1 || level > max) return nullptr;
  return LevelTable(type)->GetLevelRow(level);
}

void PlayerProfile::DropLevelTables() {
  engine::OrderedMap<int32_t, std::shared_ptr<BuildingLevelTable>> kept;
  for (int32_t type : {29, 63}) {
    if (auto* table = levelTables_.find(type)) kept.insert_or_assign(type, *table);
  }
  levelTables_ = std::move(kept);
  sharedLevelTable_.reset();
}

bool PlayerProfile::HasFreeWorkSlot() const { return BusyBuilderCount() < PlayerData::GetInfo().workerCount; }

Building* PlayerProfile::GetLastWorkEntry() const {
  if (busyBuildings_.empty()) return nullptr;
  return BaseView::Instance().FindBuildingById(busyBuildings_.back());
}

}  // namespace game
