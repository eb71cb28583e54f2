#include "game/data/GameDataRegistry.h"

#include "game/data/ConfigData.h"

#include <algorithm>

#include "game/core/DebugLog.h"

namespace game {
namespace {

std::unique_ptr<GameDataRegistry>& live() {
  static std::unique_ptr<GameDataRegistry> registry;
  return registry;
}

}  // namespace

GameDataRegistry& GameDataRegistry::Instance() {
  if (!live()) live().reset(new GameDataRegistry());
  return *live();
}

void GameDataRegistry::ResetRegistry() {
  live().reset(new GameDataRegistry());
  // Tables downloaded since the last read come with their own manifest.
  DataTable::ResetHashManifest();
  // Still to come with their owners: the combat data registry is emptied
  // (ConfigData), and the player profile drops its per-type building level
  // tables but those of types 29 and 63 (PlayerProfile).
}

void GameDataRegistry::ResetForTesting() { ResetRegistry(); }

void GameDataRegistry::Forget(const TableDefinition* table) {
  if (!table) return;
  std::erase_if(loadOrder_, [table](const std::shared_ptr<const TableDefinition>& t) { return t.get() == table; });
}

bool GameDataRegistry::PreloadBattleTables() {
  if (preloaded_) return true;
  LoadGameConstants();
  Reload(buildingTypes_);
  Reload(playerLevels_);
  BuildTutorialActionIndex();
  LoadBattleSettings();
  Use(troops_);
  Use(commanders_);
  Use(upgradeLevels_);
  Use(battles_);
  const bool complete = buildingTypes_->complete() && playerLevels_->complete() && troops_->complete() &&
                        commanders_->complete() && upgradeLevels_->complete() && battles_->complete();
  preloaded_ = complete;
  return complete;
}

// The game constants table (GameConstants) is created fresh here, stored and
// loaded once it exists; its parse overrides transport, chat and battle
// settings of other parts.
void GameDataRegistry::LoadGameConstants() {}

// TutorialManager::BuildActionIndex: loads the tutorial action table into
// this registry when its slot is empty and indexes it, once the tutorial
// manager exists.
void GameDataRegistry::BuildTutorialActionIndex() {}

// ConfigData's combat data (begin, then finish) and the combat set-up table,
// then a fresh BattleSettings object, once those tables exist.
void GameDataRegistry::LoadBattleSettings() {
  ConfigData::Instance().LoadFile();
  ConfigData::Instance().ParseRows();
  // Not among the tables listed for start-up reports: its values live in
  // the battle classes.
  battleSettings_ = std::make_shared<BattleSettingsTable>();
  battleSettings_->Load();
  battleSettings_->FinishLoad();
}

std::shared_ptr<const PlayerLevelRow> GameDataRegistry::GetPlayerLevelRow(int32_t level) const {
  return playerLevels_ ? playerLevels_->Find(level) : nullptr;
}

std::shared_ptr<const BuildingTypeRow> GameDataRegistry::GetBuildingTypeRow(int32_t typeId) const {
  return buildingTypes_ ? buildingTypes_->Find(typeId) : nullptr;
}

const std::vector<std::shared_ptr<const BuildingTypeRow>>& GameDataRegistry::GetBuildingTypesOfCategory(
    int32_t category) const {
  static const std::vector<std::shared_ptr<const BuildingTypeRow>> none;
  if (category < 0 || category >= BuildingTypeRow::kCategoryCount) {
    DebugLog::Error("GetBuildingTypesOfCategory: category " + std::to_string(category) + " is outside 0 to 7");
    return none;
  }
  return buildingTypes_ ? buildingTypes_->RowsOfCategory(category) : none;
}

std::shared_ptr<const TroopRow> GameDataRegistry::GetTroopRow(int32_t id) { return Use(troops_).Find(id); }

std::shared_ptr<const CommanderRow> GameDataRegistry::GetCommanderRow(int32_t id) {
  return Use(commanders_).Find(id);
}

std::shared_ptr<const UpgradeLevelRow> GameDataRegistry::GetUpgradeLevelRow(int32_t trackType, int32_t level) {
  return Use(upgradeLevels_).Find({trackType, level});
}

int32_t GameDataRegistry::GetUpgradeMaxLevel(int32_t trackType) {
  const UpgradeLevelTable& table = Use(upgradeLevels_);
  int32_t level = 0;
  while (level < INT32_MAX && table.Contains({trackType, level + 1})) ++level;
  return level;
}

std::shared_ptr<const BattleTable> GameDataRegistry::GetBattleTable() {
  Use(battles_);
  return battles_;
}

std::shared_ptr<const BattleRow> GameDataRegistry::GetBattleRow(int32_t id) { return Use(battles_).Find(id); }

std::shared_ptr<const AvatarRow> GameDataRegistry::GetAvatarRow(int32_t id) { return Use(avatars_).FindById(id); }

const std::vector<std::shared_ptr<const AvatarRow>>& GameDataRegistry::GetAvatarRows() {
  return Use(avatars_).rows();
}

std::vector<LoadedTableInfo> GameDataRegistry::LoadedTables() const {
  std::vector<LoadedTableInfo> out;
  out.reserve(loadOrder_.size());
  for (const auto& table : loadOrder_) {
    out.push_back({table->TableName(), table->rowCount(), table->complete(), table->readStatus()});
  }
  return out;
}

}  // namespace game
