/*
 * Keeps the game's data tables behind one process-wide registry and answers lookups by id, level,
 * key or a pair of them. PreloadBattleTables reads the constants, building types, player levels
 * and battle tables in a fixed order, while the other getters pass their table through Use and
 * then ask it for a row. Building level tables and the tutorial action index live outside the
 * registry object, so replacing that object does not touch them. ResetRegistry swaps the object
 * and clears the outside state it names, which ends references into the old registry, whereas
 * shared pointers handed out earlier keep their data alive.
 */
#include "game/data/GameDataRegistry.h"
#include "game/core/ClientSession.h"
#include "game/data/WorkshopTables.h"

#include "game/data/ConfigData.h"
#include "game/data/DataTableCache.h"

#include <algorithm>
#include <type_traits>

#include "game/core/DebugLog.h"
#include "game/data/rows/BoardItemRow.h"
#include "game/data/rows/BoardRankRow.h"
#include "game/data/rows/BuildingStatRow.h"
#include "game/data/rows/CombatInfoRow.h"
#include "game/data/rows/CommanderSlotInfoRow.h"
#include "game/data/rows/RankBonusRow.h"

namespace game {
namespace {

// Owns the one registry. Being a function-local static, the pointer is constructed on the first
// call, so code that runs during static initialisation of another source file can already use it.
std::unique_ptr<GameDataRegistry>& live() {
  static std::unique_ptr<GameDataRegistry> registry;
  return registry;
}

}  // namespace

// Builds the registry on first use. The reference is good until ResetRegistry replaces the object,
// so callers should ask again after a reset instead of storing it.
GameDataRegistry& GameDataRegistry::Instance() {
  if (!live()) live().reset(new GameDataRegistry());
  return *live();
}

// Swapping the object drops the registry's hold on all its member tables at once, and the next
// lookup starts from empty slots. The calls after the swap deal with state kept outside the
// object, so a new cache that lives elsewhere needs its own line here or it would serve rows from
// before the reset. The new registry is constructed before the old one is destroyed.
void GameDataRegistry::ResetRegistry() {
  live().reset(new GameDataRegistry());
  // Tables downloaded since the last read come with their own manifest.
  DataTable::ResetHashManifest();
  ConfigData::ClearCombatData();
  DropLevelTables();
  WorkshopTables::Clear();
}

void GameDataRegistry::ResetToStart() { ResetRegistry(); }

// Removes the table from the load order by address, not by name, so another table of the same name
// stays listed. This also gives up the shared ownership held by loadOrder_, and the table is
// destroyed here if that was its last owner. Null is ignored.
void GameDataRegistry::Forget(const TableDefinition* table) {
  if (!table) return;
  std::erase_if(loadOrder_, [table](const std::shared_ptr<const TableDefinition>& t) { return t.get() == table; });
}

// Once a preload has been complete, later calls return true at once. After an incomplete one the
// flag stays false and the next call goes through all the steps again, including a new constants
// object. The result speaks for the six tables checked at the end; constants that stopped part way
// do not turn it false.
bool GameDataRegistry::PreloadBattleTables() {
  if (preloaded_) return true;
  LoadGameConstants();
  // These two tables are read explicitly because GetBuildingTypeRow, GetBuildingTypesOfCategory
  // and GetPlayerLevelRow do not go through Use: until this has run they answer null or an empty
  // list.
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

// Stored before it loads, so a load that stops part way still leaves the
// object (with its defaults from the stop on) in the slot.
void GameDataRegistry::LoadGameConstants() {
  // A new object for each load, so that keys not reached this time show their defaults and not
  // values left from the previous load. Pointers from GetGameConstants taken before this call have
  // to be fetched again.
  gameConstants_ = std::make_shared<GameConstants>();
  gameConstants_->Load();
  gameConstants_->FinishLoad();
}

namespace {

// The index is a static outside the registry object, so it outlives a swap of the registry and
// keeps its content until ClearTutorialActionIndex or the next BuildTutorialActionIndex empties
// it.
GameDataRegistry::TutorialActionIndex& ActionIndex() {
  static GameDataRegistry::TutorialActionIndex index;
  return index;
}

}  // namespace

const GameDataRegistry::TutorialActionIndex& GameDataRegistry::GetTutorialActionIndex() { return ActionIndex(); }

void GameDataRegistry::ClearTutorialActionIndex() { ActionIndex().clear(); }

// Groups the tutorial action rows by step, so that all actions of a step can be found with one
// lookup. Rows keep the table's order within a step: rows (3,1), (3,2) and (4,1) give a list of
// two for step 3 and a list of one for step 4. The index is cleared first, so a repeated preload
// does not add the rows twice.
void GameDataRegistry::BuildTutorialActionIndex() {
  TutorialActionIndex& index = ActionIndex();
  index.clear();
  auto table = GetTutorialActionTable();
  if (!table) return;
  for (const auto& [key, row] : table->rows()) {
    TutorialActionList* list = index.find(row->step);
    // The pointer must refer to the list stored in the index, hence the address of the inserted
    // element; pushing to a local list would lose the row.
    if (list == nullptr) list = &index.insert_or_assign(row->step, TutorialActionList{}).first->second;
    list->push_back(row);
  }
}

// ConfigData's combat data (begin, then finish) and the combat set-up table,
// then a fresh BattleSettings object, once those tables exist.
void GameDataRegistry::LoadBattleSettings() {
  // LoadFile has to come before ParseRows, and both before the settings table below.
  ConfigData::Instance().LoadFile();
  ConfigData::Instance().ParseRows();
  // Not among the tables listed for start-up reports: its values live in
  // the battle classes.
  battleSettings_ = std::make_shared<BattleSettingsTable>();
  battleSettings_->Load();
  battleSettings_->FinishLoad();
}

// Does not load the table: the answer is null until the preload has filled playerLevels_, and null
// for a level without a row.
std::shared_ptr<const PlayerLevelRow> GameDataRegistry::GetPlayerLevelRow(int32_t level) const {
  return playerLevels_ ? playerLevels_->Find(level) : nullptr;
}

// Does not load the table either. ReadLevelTable depends on this row for the name of the level
// table, so building level tables cannot be read before the preload.
std::shared_ptr<const BuildingTypeRow> GameDataRegistry::GetBuildingTypeRow(int32_t typeId) const {
  return buildingTypes_ ? buildingTypes_->Find(typeId) : nullptr;
}

const std::vector<std::shared_ptr<const BuildingTypeRow>>& GameDataRegistry::GetBuildingTypesOfCategory(
    int32_t category) const {
  // The result is a reference, so the empty answer needs an object that outlives the call; the
  // static is shared by the bad category and the table that is not loaded yet.
  static const std::vector<std::shared_ptr<const BuildingTypeRow>> none;
  if (category < 0 || category >= BuildingTypeRow::kCategoryCount) {
    DebugLog::Error("GetBuildingTypesOfCategory: category " + std::to_string(category) + " is outside 0 to 7");
    return none;
  }
  return buildingTypes_ ? buildingTypes_->RowsOfCategory(category) : none;
}

std::shared_ptr<const TroopRow> GameDataRegistry::GetTroopRow(TroopType type) { return Use(troops_).Find(type); }

namespace {

// The first troop of ids 1..18 of the kind and grade; ids above 18 are not troops.
std::shared_ptr<const TroopRow> FindTroop(GameDataRegistry& registry, int32_t kind, int32_t grade) {
  // Ids are tried in rising order, so the lowest id wins when two troops share kind and grade. Ids
  // without a row are skipped, and null means that no troop matches.
  for (int32_t id = 1; id <= 18; ++id) {
    auto row = registry.GetTroopRow(id);
    if (row && row->typeFlag == kind && row->grade == grade) return row;
  }
  return nullptr;
}

}  // namespace

// Looks among kind 1. Grades outside 1 to 6 are pulled to the nearer end, so 0 is treated as 1 and
// 9 as 6, and a caller gets a row as long as the table has that kind and grade.
std::shared_ptr<const TroopRow> GameDataRegistry::FindTroopForGrade(int32_t grade) {
  return FindTroop(*this, 1, std::clamp(grade, 1, 6));
}

// Looks among kind 2. The lower limit is 1 as for the other kinds, but the upper limit comes from
// TroopTable::MaxGrade, so a change of that value moves this search and leaves the two fixed at 6
// alone.
std::shared_ptr<const TroopRow> GameDataRegistry::FindTroopForGradeCapped(int32_t grade) {
  return FindTroop(*this, 2, std::min(std::max(grade, 1), TroopTable::MaxGrade));
}

// Looks among kind 3, with the same limits of 1 and 6 as FindTroopForGrade.
std::shared_ptr<const TroopRow> GameDataRegistry::FindTroopForGradeKind3(int32_t grade) {
  return FindTroop(*this, 3, std::clamp(grade, 1, 6));
}

namespace {

// Both ends are included: types 100 to 114 use the single shared slot of the cache, while 99 and
// 115 get entries of their own in byType.
constexpr int32_t kFirstSharedType = 100;
constexpr int32_t kLastSharedType = 114;

// Read on first use and kept across registry resets (DropLevelTables says
// which survive one).
DataTableCache& Levels() { return DataTableCache::Instance(); }

// A fresh table of the type's class, named by its building type row and
// read; null without a class or a row.
std::shared_ptr<BuildingLevelTable> ReadLevelTable(int32_t type) {
  // The row supplies the table name, so it is looked up first, and the name must be set before
  // Load. Completeness is not checked here: a table whose load stopped part way is returned, and
  // then cached by the callers, like a full one.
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

// The slot holds one table for the whole shared range. The first type asked for names the table
// that is read, and later calls get that same table whatever typeId they pass, until
// DropLevelTables empties the slot. A read that gave null leaves the slot empty, so the next call
// tries again.
std::shared_ptr<BuildingLevelTable> GameDataRegistry::GetSharedLevelTable(int32_t typeId) {
  if (!Levels().shared) Levels().shared = ReadLevelTable(typeId);
  return Levels().shared;
}

// Looks in the shared slot for types 100 to 114, then in the per-type cache, and reads the table
// only when both have no answer. The cache owns the result, so the raw pointer must not be kept
// past DropLevelTables, which spares just two types. Null means that the type has no row or no
// table class.
BuildingLevelTable* GameDataRegistry::GetLevelTable(int32_t typeId) {
  if (typeId >= kFirstSharedType && typeId <= kLastSharedType) return GetSharedLevelTable(typeId).get();
  if (auto* table = Levels().byType.find(typeId)) return table->get();
  auto table = ReadLevelTable(typeId);
  // A type without a row is asked again later: its row may come with the preload.
  if (table) Levels().byType.insert_or_assign(typeId, table);
  // The raw pointer outlives the local shared pointer because a table that is not null was stored
  // in the cache just above.
  return table.get();
}

// Answers 0 when there is no table, which makes each level out of range for GetBuildingLevelRow.
int32_t GameDataRegistry::GetBuildingLimit(int32_t typeId) {
  const BuildingLevelTable* table = GetLevelTable(typeId);
  return table ? table->maxLevel() : 0;
}

// The range check also guards the dereference below: a limit of 1 or more means that GetLevelTable
// found a table, and the second call gets it from the cache. With a limit of 10, levels 1 and 10
// pass and 0 and 11 give null; without a table the limit is 0 and no level passes.
std::shared_ptr<const BuildingLevelRow> GameDataRegistry::GetBuildingLevelRow(int32_t typeId, int32_t level) {
  const int32_t max = GetBuildingLimit(typeId);
  if (level < 1 || level > max) return nullptr;
  return GetLevelTable(typeId)->GetLevelRow(level);
}

// Types 29 and 63 survive a reset. Their shared pointers are copied into a new map that then
// replaces the old one, so the two table objects stay the same and are not read again, while the
// cache lets go of the other types and the shared slot.
void GameDataRegistry::DropLevelTables() {
  engine::OrderedMap<int32_t, std::shared_ptr<BuildingLevelTable>> kept;
  for (int32_t type : {29, 63}) {
    if (auto* table = Levels().byType.find(type)) kept.insert_or_assign(type, *table);
  }
  Levels().byType = std::move(kept);
  Levels().shared.reset();
}

std::shared_ptr<const ViewScaleRow> GameDataRegistry::GetViewScaleRow(int32_t typeId) {
  return Use(viewScales_).Find(typeId);
}

std::optional<std::string> GameDataRegistry::GetUnitSkinName(int32_t unitType, int32_t level) {
  return Use(unitSkins_).GetName(unitType, level);
}

const std::string* GameDataRegistry::GetUnitBehaviourRow(int32_t first, int32_t second) {
  return Use(unitSkins_).FindRow(first, second);
}

std::shared_ptr<const CommanderRow> GameDataRegistry::GetCommanderRow(int32_t id) {
  return Use(commanders_).Find(id);
}

// Counts rows, which equals the highest commander id only if the ids run from 1 without gaps.
int32_t GameDataRegistry::GetCommanderCount() { return static_cast<int32_t>(Use(commanders_).rowCount()); }

std::shared_ptr<const CommanderVariantRow> GameDataRegistry::GetCommanderVariantRow(int32_t commanderId,
                                                                                    int32_t variant) {
  return Use(commanderVariants_).Find(commanderId, variant);
}

int32_t GameDataRegistry::GetCommanderDefaultVariant(int32_t commanderId) {
  return Use(commanderVariants_).GetDefaultVariant(commanderId);
}

std::shared_ptr<const CommanderVariantTable::Inner> GameDataRegistry::GetCommanderVariants(int32_t commanderId) {
  // The group is a part of the table and has no owner of its own. The shared pointer below
  // therefore takes commanderVariants_ as owner and the group as address: nothing is copied, and
  // the whole table stays alive as long as a caller holds the group.
  const CommanderVariantTable::Inner* group = Use(commanderVariants_).FindGroup(commanderId);
  // Shares the table's lifetime, like the rows.
  return group ? std::shared_ptr<const CommanderVariantTable::Inner>(commanderVariants_, group) : nullptr;
}

std::shared_ptr<const CommanderRankRow> GameDataRegistry::GetCommanderRankRow(int32_t rank) {
  return Use(commanderRanks_).Find(rank);
}

// An unknown rank caps at 0. GetCommanderLevelForExperience then has no level to try and answers
// 1.
int32_t GameDataRegistry::GetCommanderRankLevelCap(int32_t rank) {
  auto row = GetCommanderRankRow(rank);
  return row ? row->levelCap : 0;
}

int32_t GameDataRegistry::GetCommanderTopRank() { return Use(commanderRanks_).maxRank(); }

// Tries the levels up to the cap of the top rank, not of the commander's present rank, and keeps
// the last one whose threshold is reached. With a cap of 3 and thresholds 0, 100 and 250, an
// experience of 120 gives level 2. The result is at least 1, even for an experience below the
// first threshold.
int32_t GameDataRegistry::GetCommanderLevelForExperience(int32_t commanderId, int32_t experience) {
  const int32_t cap = GetCommanderRankLevelCap(GetCommanderTopRank());
  int32_t result = 1;
  for (int32_t level = 1; level <= cap; ++level) {
    // Not a search for the first level missed: the highest level reached counts.
    if (experience >= GetCommanderLevelThreshold(commanderId, level)) result = level;
  }
  return result;
}

// Each commander has a level table of its own, named by the commander's row and read at the first
// request. An id without a commander row gives null and is not remembered, so it is looked up
// again next time. The map owns the table, and the raw pointer is for immediate use.
CommanderLevelTable* GameDataRegistry::CommanderLevels(int32_t commanderId) {
  if (auto* table = commanderLevels_.find(commanderId)) return table->get();
  auto commander = GetCommanderRow(commanderId);
  if (!commander) return nullptr;
  auto table = std::make_shared<CommanderLevelTable>();
  table->SetTableName(commander->levelTableName);
  // Stored before it is read, so a load that stops part way leaves the table in the map and the
  // check at the top finds it on the next call.
  commanderLevels_.insert_or_assign(commanderId, table);
  Read(*table, table);
  return table.get();
}

std::shared_ptr<const CommanderLevelRow> GameDataRegistry::GetCommanderLevelRow(int32_t commanderId, int32_t level) {
  const CommanderLevelTable* table = CommanderLevels(commanderId);
  return table ? table->Find(level) : nullptr;
}

// A missing row also answers 0, so callers cannot tell it from a level that needs no experience;
// use GetCommanderLevelRow where that matters.
int32_t GameDataRegistry::GetCommanderLevelThreshold(int32_t commanderId, int32_t level) {
  auto row = GetCommanderLevelRow(commanderId, level);
  return row ? row->experience : 0;
}

// An unknown commander counts as having one level, not none, in line with the lowest result of
// GetCommanderLevelForExperience.
int32_t GameDataRegistry::GetCommanderMaxLevel(int32_t commanderId) {
  const CommanderLevelTable* table = CommanderLevels(commanderId);
  return table ? table->maxLevel() : 1;
}

std::shared_ptr<const GrowthStatRow> GameDataRegistry::GetLevelStatsDetailRow(int32_t category, int32_t rank, int32_t step) {
  return Use(growthStats_).GetRow(category, rank, step);
}

std::shared_ptr<const LevelStatsRow> GameDataRegistry::GetLevelStatsRow(int32_t id, int32_t step) {
  return Use(levelStats_).GetRow(id, step);
}

std::shared_ptr<const LevelStatsRow> GameDataRegistry::FindLevelStatsRow(int32_t points, int32_t id,
                                                                         int32_t levelStatsId) {
  return Use(levelStats_).FindRow(points, id, levelStatsId);
}

std::shared_ptr<const UpgradeLevelRow> GameDataRegistry::GetUpgradeLevelRow(int32_t trackType, int32_t level) {
  return Use(upgradeLevels_).Find({trackType, level});
}

// Counts upwards from level 1 and stops at the first gap, so it is the end of the unbroken run and
// not the highest level in the table: levels 1, 2, 3 and 5 give 3. A track without level 1 gives
// 0. The test against INT32_MAX comes first so that level + 1 cannot overflow.
int32_t GameDataRegistry::GetUpgradeMaxLevel(int32_t trackType) {
  const UpgradeLevelTable& table = Use(upgradeLevels_);
  int32_t level = 0;
  while (level < INT32_MAX && table.Contains({trackType, level + 1})) ++level;
  return level;
}

// Adds up one column over levels 1 to levels, both included. The member pointer chooses the column
// and also fixes Value, so the float and the integer sums share this loop. Levels without a row
// are skipped and do not end the sum: increments of 5 at level 1 and 7 at level 3, with no level
// 2, give 12. A count of 0 or less gives zero.
template <class Value>
Value GameDataRegistry::SumUpgrades(int32_t trackType, int32_t levels, Value UpgradeLevelRow::*field) {
  const UpgradeLevelTable& table = Use(upgradeLevels_);
  Value sum{};
  for (int32_t level = 1; level <= levels; ++level) {
    auto row = table.Find({trackType, level});
    if (!row) continue;
    // Signed overflow is undefined in C++, so integers are added as unsigned and cast back:
    // 2147483647 plus 1 becomes -2147483648. The choice is made at compile time because float
    // columns must not take this path, where the cast would cut off their fractions.
    if constexpr (std::is_integral_v<Value>) {
      // 32-bit sums wrap, as the original's did.
      sum = static_cast<Value>(static_cast<uint32_t>(sum) + static_cast<uint32_t>((*row).*field));
    } else {
      sum += (*row).*field;
    }
  }
  return sum;
}

// The letters do not follow the column names: A sums decimalIncrement, B secondaryIncrement and C
// primaryIncrement. Check the column here before picking one of the three.
float GameDataRegistry::GetUpgradeFloatSumA(int32_t type, int32_t levels) {
  return SumUpgrades(type, levels, &UpgradeLevelRow::decimalIncrement);
}
float GameDataRegistry::GetUpgradeFloatSumB(int32_t type, int32_t levels) {
  return SumUpgrades(type, levels, &UpgradeLevelRow::secondaryIncrement);
}
float GameDataRegistry::GetUpgradeFloatSumC(int32_t type, int32_t levels) {
  return SumUpgrades(type, levels, &UpgradeLevelRow::primaryIncrement);
}
// For the integer sums the letters do follow the columns: A, B and C stand for intIncrement1, 2
// and 3.
int32_t GameDataRegistry::GetUpgradeIntSumA(int32_t type, int32_t levels) {
  return SumUpgrades(type, levels, &UpgradeLevelRow::intIncrement1);
}
int32_t GameDataRegistry::GetUpgradeIntSumB(int32_t type, int32_t levels) {
  return SumUpgrades(type, levels, &UpgradeLevelRow::intIncrement2);
}
int32_t GameDataRegistry::GetUpgradeIntSumC(int32_t type, int32_t levels) {
  return SumUpgrades(type, levels, &UpgradeLevelRow::intIncrement3);
}

// Use has to run before the member is returned, so that the caller gets the table it prepared. The
// copy of the shared pointer keeps that table alive across a registry reset, but it then shows the
// old data. The other getters that return a whole table work the same way.
std::shared_ptr<const BattleTable> GameDataRegistry::GetBattleTable() {
  Use(battles_);
  return battles_;
}

std::shared_ptr<const BattleRow> GameDataRegistry::GetBattleRow(int32_t id) { return Use(battles_).Find(id); }

std::shared_ptr<const AvatarRow> GameDataRegistry::GetAvatarRow(int32_t id) { return Use(avatars_).FindById(id); }

std::shared_ptr<const AvatarItemRow> GameDataRegistry::GetAvatarItemRow(int32_t id) {
  return Use(avatarItems_).FindById(id);
}

// A reference into the table, without ownership, unlike the getters that return shared pointers.
// Copy the vector if the rows have to outlast a ResetRegistry.
const std::vector<std::shared_ptr<const AvatarRow>>& GameDataRegistry::GetAvatarRows() {
  return Use(avatars_).rows();
}

std::shared_ptr<const SceneObjectRow> GameDataRegistry::GetSceneObjectRow(int32_t id) {
  return Use(sceneObjects_).Find(id);
}

std::shared_ptr<const SceneObjectTable> GameDataRegistry::GetSceneObjectTable() {
  Use(sceneObjects_);
  return sceneObjects_;
}

namespace {

// Shared by the category 2 and category 3 getters, whose tables have the same row type. The member
// pointer chooses the column, and a type and level without a row give 0.
int32_t LevelValue(const TypeLevelValueTable& table, int32_t type, int32_t level, int32_t TypeLevelValueRow::*value) {
  auto row = table.FindRow(type, level);
  return row ? (*row).*value : 0;
}

}  // namespace

// In both categories the getter without a letter reads reportedValue, the B form reads valueB and
// the C form reads featureValue.
int32_t GameDataRegistry::GetCategory3LevelValue(int32_t type, int32_t level) {
  return LevelValue(Use(category3LevelValues_), type, level, &TypeLevelValueRow::reportedValue);
}
int32_t GameDataRegistry::GetCategory3LevelValueB(int32_t type, int32_t level) {
  return LevelValue(Use(category3LevelValues_), type, level, &TypeLevelValueRow::valueB);
}
int32_t GameDataRegistry::GetCategory3LevelValueC(int32_t type, int32_t level) {
  return LevelValue(Use(category3LevelValues_), type, level, &TypeLevelValueRow::featureValue);
}
int32_t GameDataRegistry::GetCategory2LevelValue(int32_t type, int32_t level) {
  return LevelValue(Use(category2LevelValues_), type, level, &TypeLevelValueRow::reportedValue);
}
int32_t GameDataRegistry::GetCategory2LevelValueB(int32_t type, int32_t level) {
  return LevelValue(Use(category2LevelValues_), type, level, &TypeLevelValueRow::valueB);
}
int32_t GameDataRegistry::GetCategory2LevelValueC(int32_t type, int32_t level) {
  return LevelValue(Use(category2LevelValues_), type, level, &TypeLevelValueRow::featureValue);
}

// A missing row means 0 percent, so callers need no separate check for types that have no boost.
int32_t GameDataRegistry::GetBoostPercent(int32_t type, int32_t level) {
  auto row = Use(boosts_).FindRow(type, level);
  return row ? row->percent : 0;
}

std::shared_ptr<const BuildingBoostRow> GameDataRegistry::GetBuildingBoostRow(std::string_view key) {
  return Use(buildingBoosts_).FindByKey(key);
}

std::shared_ptr<const MainLevelValueRow> GameDataRegistry::GetMainLevelValueRowA(int32_t id) {
  return Use(mainLevelValuesA_).Find(id);
}
std::shared_ptr<const MainLevelValueRow> GameDataRegistry::GetMainLevelValueRowB(int32_t id) {
  return Use(mainLevelValuesB_).Find(id);
}
std::shared_ptr<const MainLevelValueRow> GameDataRegistry::GetMainLevelValueRowC(int32_t id) {
  return Use(mainLevelValuesC_).Find(id);
}
int32_t GameDataRegistry::GetMainLevelValueA(int32_t id, int32_t mainLevel) {
  auto row = GetMainLevelValueRowA(id);
  return row ? row->ValueForMainLevel(mainLevel) : 1;
}
// A missing row scales by 1 in all three tables: a factor of 0 would wipe
// the value it scales.
int32_t GameDataRegistry::GetMainLevelValueB(int32_t id, int32_t mainLevel) {
  auto row = GetMainLevelValueRowB(id);
  return row ? row->ValueForMainLevel(mainLevel) : 1;
}
int32_t GameDataRegistry::GetMainLevelValueC(int32_t id, int32_t mainLevel) {
  auto row = GetMainLevelValueRowC(id);
  return row ? row->ValueForMainLevel(mainLevel) : 1;
}

std::shared_ptr<const CatalogueObjectRow> GameDataRegistry::GetCatalogueObjectRow(int32_t buildingTypeId) {
  return Use(catalogueObjects_).Find(buildingTypeId);
}

std::shared_ptr<const CatalogueObjectTable> GameDataRegistry::GetCatalogueObjectTable() {
  Use(catalogueObjects_);
  return catalogueObjects_;
}

std::shared_ptr<const BuildingSlotRow> GameDataRegistry::GetBuildingSlotRow(const std::string& key) {
  return Use(buildingSlots_).Find(key);
}

std::shared_ptr<const PlacedObjectRow> GameDataRegistry::GetPlacedObjectRow(int32_t buildingTypeId) {
  return Use(placedObjects_).Find(buildingTypeId);
}

std::shared_ptr<const PlacedObjectTable> GameDataRegistry::GetPlacedObjectTable() {
  Use(placedObjects_);
  return placedObjects_;
}

std::shared_ptr<const BuildingModelRow> GameDataRegistry::GetBuildingModelRow(int32_t buildingTypeId) {
  return Use(buildingModels_).Find(buildingTypeId);
}

std::shared_ptr<const MatchGapRow> GameDataRegistry::GetMatchGapRow(int32_t gap) { return Use(matchGaps_).Find(gap); }

std::shared_ptr<const MatchScoreRow> GameDataRegistry::GetMatchScoreRow(int32_t first, int32_t second) {
  return Use(matchScores_).Find(first, second);
}

std::shared_ptr<const MatchPairRow> GameDataRegistry::GetMatchPairKeyRow(int32_t first, int32_t second) {
  return Use(matchPairs_).GetRow(first, second);
}

std::shared_ptr<const LobbyBattleRow> GameDataRegistry::GetLobbyBattleRow(int32_t id) {
  return Use(lobbyBattles_).Find(id);
}

// Copies the shared pointers, not the rows, in the order of the table. The list stays usable after
// a registry reset because each entry keeps its own row alive.
std::vector<std::shared_ptr<const LobbyBattleRow>> GameDataRegistry::GetLobbyBattleRows() {
  std::vector<std::shared_ptr<const LobbyBattleRow>> out;
  for (const auto& [id, row] : Use(lobbyBattles_).rows()) out.push_back(row);
  return out;
}

int32_t GameDataRegistry::GetBattlePhaseValue(int32_t value, int32_t resultPercent) {
  return Use(battlePercents_).GetPercent(value, resultPercent);
}

int32_t GameDataRegistry::GetBattleStepValue(int32_t value) { return Use(battleThresholds_).GetValue(value); }

std::vector<std::shared_ptr<const BattleFlowRow>> GameDataRegistry::GetBattleFlowRows() {
  return Use(battleFlows_).GetAllRows();
}

std::shared_ptr<const BattleFlowRow> GameDataRegistry::GetBattleFlowRowById(int32_t id) {
  return Use(battleFlows_).GetRow(id);
}

// Searches by the row's number, a different key from the id that GetBattleFlowRowById takes.
std::shared_ptr<const BattleFlowRow> GameDataRegistry::GetBattleFlowRow(int32_t number) {
  return Use(battleFlows_).FindByNumber(number);
}

std::shared_ptr<const BattleSupportRow> GameDataRegistry::GetBattleSupportRow(int32_t id) {
  return Use(battleSupports_).Find(id);
}

std::shared_ptr<const BattleModifierRow> GameDataRegistry::GetBattleModifierRow(int32_t id) {
  return Use(battleModifiers_).Find(id);
}

// Levels without a row give 0, here and for the second value.
int32_t GameDataRegistry::GetExchangeLevelValue1(int32_t level) {
  auto row = Use(exchangeLevels_).Find(level);
  return row ? row->value1 : 0;
}

int32_t GameDataRegistry::GetExchangeLevelValue2(int32_t level) {
  auto row = Use(exchangeLevels_).Find(level);
  return row ? row->value2 : 0;
}

std::shared_ptr<const EffectTypeRow> GameDataRegistry::GetEffectTypeRow(int32_t effectType) {
  return Use(effectTypes_).Find(effectType);
}

std::shared_ptr<const DamageKindRow> GameDataRegistry::GetDamageKindRow(int32_t damageKind) {
  return Use(damageKinds_).Find(damageKind);
}

std::shared_ptr<const ExchangeCatalogueRow> GameDataRegistry::GetExchangeCatalogueRow(int32_t id) {
  return Use(exchangeCatalogue_).Find(id);
}

engine::OrderedMap<int32_t, std::shared_ptr<const ExchangeCatalogueRow>>
GameDataRegistry::GetFeatureServiceRowsOfKind(int32_t type) {
  return Use(exchangeCatalogue_).RowsOfType(type);
}

std::shared_ptr<const ExchangeTierRow> GameDataRegistry::GetExchangeTierRow(int32_t tier) {
  return Use(exchangeTiers_).Find(tier);
}

std::shared_ptr<const ItemBaseRow> GameDataRegistry::GetItemBaseRow(int32_t id) { return Use(itemBases_).Find(id); }

std::shared_ptr<const ItemAffixRow> GameDataRegistry::GetItemAffixRow(int32_t id) { return Use(itemAffixes_).Find(id); }

std::shared_ptr<const DataItemRow> GameDataRegistry::GetRowByKey(const std::string& key) {
  return Use(dataItems_).Find(key);
}

// As with GetLobbyBattleRows, the list holds shared pointers to the rows and is independent of the
// registry afterwards.
std::vector<std::shared_ptr<const ExchangeOfferRow>> GameDataRegistry::GetExchangeOfferRows() {
  std::vector<std::shared_ptr<const ExchangeOfferRow>> out;
  for (const auto& [id, row] : Use(exchangeOffers_).rows()) out.push_back(row);
  return out;
}

std::shared_ptr<const TimedGiftRow> GameDataRegistry::GetTimedGiftRow(int32_t index) {
  return Use(timedGifts_).Find(index);
}

int32_t GameDataRegistry::GetTimedGiftCount() { return static_cast<int32_t>(Use(timedGifts_).rowCount()); }

std::shared_ptr<const PriceTable> GameDataRegistry::GetPriceTable() {
  Use(prices_);
  return prices_;
}

// Null for an unknown group. Otherwise the pointer shows the group inside the table and shares
// ownership of the whole table, as in GetCommanderVariants.
std::shared_ptr<const CostEntryTable::Group> GameDataRegistry::GetCostEntries(const std::string& group) {
  const CostEntryTable::Group* rows = Use(costEntries_).FindGroup(group);
  return rows ? std::shared_ptr<const CostEntryTable::Group>(costEntries_, rows) : nullptr;
}

// Here the row is the owner, not the table: the pointer shows the groups member and keeps just
// that row alive through its shared pointer. An unknown key gives null, which is distinct from a
// row with an empty list.
std::shared_ptr<const std::vector<int32_t>> GameDataRegistry::GetCostGroups(const std::string& costKey) {
  auto row = Use(costSets_).Find(costKey);
  return row ? std::shared_ptr<const std::vector<int32_t>>(row, &row->groups) : nullptr;
}

std::shared_ptr<const ItemRow> GameDataRegistry::GetItemRow(int32_t id) { return Use(items_).Find(id); }

std::shared_ptr<const TimedPackTable> GameDataRegistry::GetTimedPackTable() {
  Use(timedPacks_);
  return timedPacks_;
}

std::shared_ptr<const PackageTable> GameDataRegistry::GetPackageTable() {
  Use(packages_);
  return packages_;
}

std::shared_ptr<const PackageRow> GameDataRegistry::GetPackageRow(int32_t id) { return Use(packages_).Find(id); }

std::shared_ptr<const InboxRow> GameDataRegistry::GetInboxRow(const std::string& rewardId) {
  return Use(inbox_).Find(rewardId);
}

std::shared_ptr<const InboxTable> GameDataRegistry::GetInboxTable() {
  Use(inbox_);
  return inbox_;
}

std::shared_ptr<const PackageRow> GameDataRegistry::GetPackageRowByProduct(const std::string& productId) {
  return Use(packages_).FindByProduct(productId);
}

std::shared_ptr<const TimedItemRow> GameDataRegistry::GetTimedItemRow(int32_t id) { return Use(timedItems_).Find(id); }

std::shared_ptr<const TimedEffectTable> GameDataRegistry::GetTimedEffectTable() {
  Use(timedEffects_);
  return timedEffects_;
}

std::shared_ptr<const AchievementRow> GameDataRegistry::GetAchievementRow(int32_t id) {
  return Use(achievements_).Find(id);
}

std::shared_ptr<const AchievementTable> GameDataRegistry::GetAchievementTable() {
  Use(achievements_);
  return achievements_;
}

std::shared_ptr<const TaskRow> GameDataRegistry::GetTaskRow(int32_t id) { return Use(tasks_).Find(id); }

// Takes a position in the table, to be used together with GetClanPanelCount; GetClanPanelRowFor
// chooses the row by points instead.
std::shared_ptr<const PointTierRow> GameDataRegistry::GetClanPanelRowAt(int32_t index) {
  return Use(pointTiers_).GetByIndex(index);
}

std::shared_ptr<const PointTierRow> GameDataRegistry::GetClanPanelRowFor(int32_t points) {
  return Use(pointTiers_).GetForPoints(points);
}

int32_t GameDataRegistry::GetClanPanelCount() { return static_cast<int32_t>(Use(pointTiers_).rowCount()); }

std::shared_ptr<const ClanLevelRow> GameDataRegistry::GetClanLevelRow(int32_t level) {
  return Use(clanLevels_).Find(level);
}

// Levels outside the range take the nearest end, so 0 asks for level 1 and a level above kMaxLevel
// asks for kMaxLevel. The result is 0 only if the row is missing or itself says 0.
int32_t GameDataRegistry::GetClanExperienceForLevel(int32_t level) {
  auto row = GetClanLevelRow(std::clamp(level, 1, ClanLevelRow::kMaxLevel));
  return row ? row->experience : 0;
}

// Walks the rows and stops at the first one that needs more than the given experience, so it
// depends on rows whose experience rises in table order. With 0, 100 and 250 for levels 1 to 3, an
// experience of 120 passes two rows, stops at the third and gives 2. The result is 0 when even the
// first row is out of reach or the table is empty.
int32_t GameDataRegistry::GetClanLevelForExperience(int32_t experience) {
  int32_t level = 0;
  for (const auto& [key, row] : Use(clanLevels_).rows()) {
    if (row->experience > experience) break;
    level = row->level;
  }
  return level;
}

// The share of the way from the present level to the next, for example (175 - 100) / (250 - 100) =
// 0.5. The top level returns early because it has no next row to measure against.
float GameDataRegistry::GetClanLevelProgress(int32_t experience) {
  const int32_t level = GetClanLevelForExperience(experience);
  if (level == ClanLevelRow::kMaxLevel) return 1.0f;
  const auto current = GetClanLevelRow(level);
  const auto next = GetClanLevelRow(level + 1);
  // Level 0 has no row, so its progress is measured from 0 to the experience of level 1. The
  // values are 64 bits wide so that the subtractions below cannot overflow for 32-bit experience
  // values.
  const int64_t from = current ? current->experience : 0;
  const int64_t to = next ? next->experience : 0;
  // Two levels needing the same experience: the level is as good as complete.
  if (to == from) return 1.0f;
  return static_cast<float>(experience - from) / static_cast<float>(to - from);
}

std::shared_ptr<const ProgressStepRow> GameDataRegistry::GetProgressStepRow(int32_t step) {
  return Use(progressSteps_).Find(step);
}

int32_t GameDataRegistry::GetProgressStepMax() { return Use(progressSteps_).maxStep(); }

std::shared_ptr<const EntrySetRow> GameDataRegistry::GetEntrySetRow(int32_t id) { return Use(entrySets_).Find(id); }

// Collects the rows that follow start without a gap, at most 99 of them. With start 200 and rows
// 201, 202 and 204, the result is 201 and 202, since the missing 203 ends the run. The row of
// start itself is not included.
std::vector<std::shared_ptr<const EntrySetRow>> GameDataRegistry::GetBoardRewardRowsAfter(int32_t start) {
  std::vector<std::shared_ptr<const EntrySetRow>> out;
  const EntrySetTable& table = Use(entrySets_);
  // The counter is 64 bits wide because start + 99 can pass the 32-bit limit; the comparison with
  // INT32_MAX then keeps the cast in the lookup exact.
  for (int64_t id = int64_t{start} + 1; id <= int64_t{start} + 99 && id <= INT32_MAX; ++id) {
    auto row = table.Find(static_cast<int32_t>(id));
    if (!row) break;
    out.push_back(std::move(row));
  }
  return out;
}

// There is one table per entry type, kept in the slot entryType - 1, so the range check must come
// before the slot is taken. Types 1 to kTypeCount are accepted and others give null.
std::shared_ptr<const EntryLevelRow> GameDataRegistry::GetEntryLevelRow(int32_t entryType, int32_t level) {
  if (entryType < 1 || entryType > EntryLevelTable::kTypeCount) return nullptr;
  auto& slot = entryLevels_[static_cast<size_t>(entryType - 1)];
  // The table's constructor needs the entry type, so Use is given a function that can make the
  // table for this slot.
  return Use(slot, [entryType] { return std::make_shared<EntryLevelTable>(entryType); }).Find(level);
}

std::shared_ptr<const EntryGradeValueRow> GameDataRegistry::GetEnvironmentPairRow(int32_t first, int32_t second) {
  return Use(entryGradeValues_).FindRow(first, second);
}

std::shared_ptr<const BoardStageRow> GameDataRegistry::GetEntryStageRow(int32_t id) {
  return Use(boardStages_).FindById(id);
}

std::shared_ptr<const BoardScoreRow> GameDataRegistry::GetBoardSlotRow(int32_t id) {
  return Use(boardScores_).FindById(id);
}

std::shared_ptr<const BoardEntryRow> GameDataRegistry::GetBoardEntryRow(int32_t id) {
  return Use(boardEntries_).FindById(id);
}

std::shared_ptr<const BoardItemRow> GameDataRegistry::GetBoardItemRow(int32_t itemId) {
  return Use(boardItems_).Find(itemId);
}

std::shared_ptr<const BoardRankRow> GameDataRegistry::GetBoardRankRow(int32_t rank) {
  return Use(boardRanks_).Find(rank);
}

std::shared_ptr<const RankBonusRow> GameDataRegistry::GetRankBonusRow(int32_t bonusClass, int32_t rank,
                                                                      int32_t rankLevel) {
  return Use(rankBonuses_).GetRow(bonusClass, rank, rankLevel);
}

std::shared_ptr<const CombatInfoRow> GameDataRegistry::GetCombatInfoRow(int32_t buildingType, int32_t level) {
  return Use(combatInfo_).GetRow(buildingType, level);
}

std::shared_ptr<const BuildingStatRow> GameDataRegistry::GetBuildingStatRow(int32_t buildingType, int32_t level) {
  return Use(buildingStats_).GetRow(buildingType, level);
}

std::shared_ptr<const CommanderSlotInfoRow> GameDataRegistry::GetCommanderSlotInfoRow(int32_t buildingType,
                                                                                    int32_t level) {
  return Use(commanderSlotInfo_).GetRow(buildingType, level);
}

std::shared_ptr<const BoardKindRow> GameDataRegistry::GetBoardKindRow(int32_t kindId) {
  return Use(boardKinds_).FindById(kindId);
}

std::shared_ptr<const RankTierRow> GameDataRegistry::GetRankTierRow(int32_t key) { return Use(rankTiers_).Find(key); }

// Shares the whole map of rows without copying it. The pointer owns the table and shows its rows,
// so the map stays valid for a caller who keeps it across a registry reset.
std::shared_ptr<const engine::OrderedMap<int32_t, std::shared_ptr<const RankTierRow>>>
GameDataRegistry::GetRankTierRows() {
  // Use comes first, because the pointer below must take the prepared table as its owner.
  // GetRankTable follows the same order.
  const RankTierTable& table = Use(rankTiers_);
  return {rankTiers_, &table.rows()};
}

std::shared_ptr<const RankRow> GameDataRegistry::GetRankRow(int32_t index) { return Use(ranks_).Find(index); }

std::shared_ptr<const engine::OrderedMap<int32_t, std::shared_ptr<const RankRow>>> GameDataRegistry::GetRankTable() {
  const RankTable& table = Use(ranks_);
  return {ranks_, &table.rows()};
}

int32_t GameDataRegistry::GetCategoryTrackCount() { return static_cast<int32_t>(Use(categoryTracks_).rowCount()); }

// A step without a row gives 0 for each category, here and in the short track.
int32_t GameDataRegistry::GetCategoryTrackValue(int32_t step, int32_t category) {
  auto row = Use(categoryTracks_).Find(step);
  return row ? row->ValueOf(category) : 0;
}

int32_t GameDataRegistry::GetCategoryTrackShortCount() {
  return static_cast<int32_t>(Use(categoryTracksShort_).rowCount());
}

int32_t GameDataRegistry::GetCategoryTrackShortValue(int32_t step, int32_t category) {
  auto row = Use(categoryTracksShort_).Find(step);
  return row ? row->ValueOf(category) : 0;
}

int32_t GameDataRegistry::GetProfileStepValue(int32_t position) { return Use(profileSteps_).GetValueAt(position); }

// This is the table's maxStep(), not its number of rows as in GetCategoryTrackCount, so the two
// differ if the steps have gaps.
int32_t GameDataRegistry::GetProfileStepCount() { return Use(profileSteps_).maxStep(); }

std::shared_ptr<const ChapterRow> GameDataRegistry::GetChapterRow(int32_t chapterId) {
  return Use(chapters_).Find(chapterId);
}

int32_t GameDataRegistry::GetChapterCount() { return static_cast<int32_t>(Use(chapters_).rowCount()); }

std::shared_ptr<const StageRow> GameDataRegistry::GetStageRow(int32_t chapterId, int32_t stageNumber) {
  return Use(stages_).Find(chapterId, stageNumber);
}

// Adds the stages of chapters with a positive id and leaves the other groups out: 2 stages in
// chapter 0, 10 in chapter 1 and 12 in chapter 2 give 22.
int32_t GameDataRegistry::GetStageCount() {
  size_t count = 0;
  for (const auto& [chapterId, stages] : Use(stages_).groups()) {
    if (chapterId > 0) count += stages.size();
  }
  return static_cast<int32_t>(count);
}

std::shared_ptr<const TutorialActionRow> GameDataRegistry::GetTutorialActionRow(int32_t step, int32_t position) {
  return Use(tutorialActions_).Find({step, position});
}

// BuildTutorialActionIndex gets its rows through this method, so the preload brings this table in
// as well.
std::shared_ptr<const TutorialActionTable> GameDataRegistry::GetTutorialActionTable() {
  Use(tutorialActions_);
  return tutorialActions_;
}

std::shared_ptr<const TutorialRewardRow> GameDataRegistry::GetTutorialRewardRow(int32_t step) {
  return Use(tutorialRewards_).Find(step);
}

std::shared_ptr<const TutorialStepRow> GameDataRegistry::GetTutorialStepRow(int32_t step) {
  return Use(tutorialSteps_).Find(step);
}

std::shared_ptr<const KeyedOptionRow> GameDataRegistry::GetKeyedOptionRow(const std::string& key) {
  return Use(keyedOptions_).Find(key);
}

std::shared_ptr<const KeyedOptionTable> GameDataRegistry::GetKeyedOptionTable() {
  Use(keyedOptions_);
  return keyedOptions_;
}

std::shared_ptr<const DownloadEntryRow> GameDataRegistry::GetDownloadEntryRow(int32_t id) {
  return Use(downloadEntries_).Find(id);
}

std::shared_ptr<const PopupSlotRow> GameDataRegistry::GetPopupSlotRow(int32_t slot) {
  return Use(popupSlots_).Find(slot);
}

std::shared_ptr<const WorkSlotRow> GameDataRegistry::GetWorkSlotRow(int32_t number) {
  return Use(workSlots_).Find(number);
}

int32_t GameDataRegistry::GetWorkSlotRowCount() { return static_cast<int32_t>(Use(workSlots_).rowCount()); }

std::shared_ptr<const LevelStepValueRow> GameDataRegistry::GetLevelStepValueRow(int32_t x, int32_t y) {
  return Use(levelStepValues_).Find({x, y});
}

std::shared_ptr<const LevelStepPairsRow> GameDataRegistry::GetLevelStepPairsRow(int32_t x, int32_t y) {
  return Use(levelStepPairs_).Find({x, y});
}

std::shared_ptr<const KindTextRow> GameDataRegistry::GetKindTextRow(int32_t kind) { return Use(kindTexts_).Find(kind); }

std::shared_ptr<const LevelFeatureRow> GameDataRegistry::GetLevelFeatureRow(int32_t level) {
  return Use(levelFeatures_).Find(level);
}

std::shared_ptr<const PresetValueRow> GameDataRegistry::GetPresetValueRow(int32_t level) {
  return Use(presetValues_).Find(level);
}

std::shared_ptr<const PresetTextRow> GameDataRegistry::GetPresetTextRow(int32_t kind) {
  return Use(presetTexts_).Find(kind);
}

std::shared_ptr<const KindTextTable> GameDataRegistry::GetKindTextTable() {
  Use(kindTexts_);
  return kindTexts_;
}

// Returns a copy of the same text that GetBoardDefaultName gives; both come from the first text of
// textLists_, so a change to that table shows in both.
std::string GameDataRegistry::GetFirstListText() { return Use(textLists_).firstText(); }

std::vector<std::string> GameDataRegistry::GetFurtherListTexts() { return Use(textLists_).furtherTexts(); }

std::string GameDataRegistry::GetBoardDefaultName() { return Use(textLists_).firstText(); }

// The same texts as GetFurtherListTexts, but by reference into the table. Callers who need them
// beyond a ResetRegistry should take the copying form.
const std::vector<std::string>& GameDataRegistry::GetBoardDefaultMemberNames() {
  return Use(textLists_).furtherTexts();
}

std::shared_ptr<const IdTextRow> GameDataRegistry::GetIdTextRow(int32_t id) { return Use(idTexts_).Find(id); }

std::shared_ptr<const IconLabelSetRow> GameDataRegistry::GetIconLabelSetRow(int32_t id) {
  return Use(iconLabelSets_).Find(id);
}

std::shared_ptr<const SoundRow> GameDataRegistry::GetSoundRow(int32_t id) { return Use(sounds_).Find(id); }

std::shared_ptr<const SlotEntryRow> GameDataRegistry::GetSlotEntryRow(int32_t id) { return Use(slotEntries_).Find(id); }

int32_t GameDataRegistry::GetSlotEntryCount() { return static_cast<int32_t>(Use(slotEntries_).rowCount()); }

std::shared_ptr<const BonusItemRow> GameDataRegistry::GetBonusItemRow(int32_t id) { return Use(bonusItems_).Find(id); }

// A snapshot in load order: names, row counts and states are copied at the moment of the call and
// do not follow later loads. A table removed by Forget no longer appears. An entry with complete
// false still reports the rows that were read.
std::vector<LoadedTableInfo> GameDataRegistry::LoadedTables() const {
  std::vector<LoadedTableInfo> out;
  out.reserve(loadOrder_.size());
  for (const auto& table : loadOrder_) {
    out.push_back({table->TableName(), table->rowCount(), table->complete(), table->readStatus()});
  }
  return out;
}

std::shared_ptr<const ConfigListRow> GameDataRegistry::GetConfigListRow(int32_t position) {
  return Use(configList_).GetRow(position);
}

int32_t GameDataRegistry::GetConfigListBoundary() { return Use(configList_).GetBoundary(); }

int32_t GameDataRegistry::GetConfigListCount() { return Use(configList_).GetCount(); }

std::shared_ptr<const ConfigRowRow> GameDataRegistry::GetConfigRow(int32_t id) { return Use(configRows_).GetRow(id); }

// Enters the client session.
namespace {
// Gives the client session two entry points that do the same full reset, since ResetToStart just
// calls ResetRegistry. Both work without an existing registry, because ResetRegistry creates one,
// so it does not matter whether Instance has been called before.
const ClientSession::Part kSessionPart(SessionPart::GameDataRegistry, &GameDataRegistry::ResetToStart, &GameDataRegistry::ResetRegistry);
}  // namespace

}  // namespace game
