#pragma once
// Where the static data lives at run time: one slot per table, each table
// created, read and parsed on the first request for one of its rows and
// kept for the registry's life. Look-ups return the row for a key or
// nullptr; rows are shared, so a row a caller holds stays valid after the
// registry is reset.
//
// Adding a table: a row class with its column list and a table class
// (TableColumn.h, KeyedTable.h), then here one slot and a getter:
//
//   std::shared_ptr<TroopTable> troops_;                  // slot
//   std::shared_ptr<const TroopRow> GetTroopRow(int32_t id) {
//     return Use(troops_).Find(id);                        // loads on first use
//   }
//
// The building type and player level tables load only in the preload;
// their getters look up without loading and give nullptr before it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/rows/AchievementRow.h"
#include "game/data/rows/AvatarItemRow.h"
#include "game/data/rows/AvatarRow.h"
#include "game/data/rows/BattleFlowRow.h"
#include "game/data/rows/BattleModifierRow.h"
#include "game/data/rows/BattlePercentRow.h"
#include "game/data/rows/BattleRow.h"
#include "game/data/rows/BattleSupportRow.h"
#include "game/data/rows/BattleThresholdRow.h"
#include "game/data/rows/BoardEntryRow.h"
#include "game/data/rows/BoardKindRow.h"
#include "game/data/rows/BoardScoreRow.h"
#include "game/data/rows/BoardStageRow.h"
#include "game/data/rows/BonusItemRow.h"
#include "game/data/rows/BoostRow.h"
#include "game/data/rows/BuildingBoostRow.h"
#include "game/data/rows/BuildingSlotRow.h"
#include "game/data/BattleSettingsTable.h"
#include "game/data/rows/BuildingLevelRow.h"
#include "game/data/GameConstants.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/CatalogueObjectRow.h"
#include "game/data/rows/CategoryTrackRow.h"
#include "game/data/rows/CategoryTrackShortRow.h"
#include "game/data/rows/ChapterRow.h"
#include "game/data/rows/ClanLevelRow.h"
#include "game/data/rows/CommanderLevelRow.h"
#include "game/data/rows/CommanderRankRow.h"
#include "game/data/rows/CommanderRow.h"
#include "game/data/rows/CommanderVariantRow.h"
#include "game/data/rows/ConfigListRow.h"
#include "game/data/rows/ConfigRowRow.h"
#include "game/data/rows/CostEntryRow.h"
#include "game/data/rows/CostSetRow.h"
#include "game/data/rows/DataItemRow.h"
#include "game/data/rows/DownloadEntryRow.h"
#include "game/data/rows/DamageKindRow.h"
#include "game/data/rows/EffectTypeRow.h"
#include "game/data/rows/EventRows.h"
#include "game/data/rows/EntryGradeValueRow.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/data/rows/EntrySetRow.h"
#include "game/data/rows/ExchangeCatalogueRow.h"
#include "game/data/rows/ExchangeLevelRow.h"
#include "game/data/rows/ExchangeOfferRow.h"
#include "game/data/rows/ExchangeTierRow.h"
#include "game/data/rows/GrowthStatRow.h"
#include "game/data/rows/IconLabelSetRow.h"
#include "game/data/rows/IdTextRow.h"
#include "game/data/rows/ItemAffixRow.h"
#include "game/data/rows/ItemBaseRow.h"
#include "game/data/rows/ItemRow.h"
#include "game/data/rows/KeyedOptionRow.h"
#include "game/data/rows/KindTextRow.h"
#include "game/data/rows/PresetTextRow.h"
#include "game/data/rows/PresetValueRow.h"
#include "game/data/rows/LevelStatsRow.h"
#include "game/data/rows/LevelStepPairsRow.h"
#include "game/data/rows/LevelStepValueRow.h"
#include "game/data/rows/LobbyBattleRow.h"
#include "game/data/rows/MainLevelValueRow.h"
#include "game/data/rows/MatchGapRow.h"
#include "game/data/rows/MatchPairRow.h"
#include "game/data/rows/MatchScoreRow.h"
#include "game/data/rows/InboxRow.h"
#include "game/data/rows/PackageRow.h"
#include "game/data/rows/PlacedObjectRow.h"
#include "game/data/rows/BuildingModelRow.h"
#include "game/data/rows/LevelFeatureRow.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/data/rows/PointTierRow.h"
#include "game/data/rows/PopupSlotRow.h"
#include "game/data/rows/WorkSlotRow.h"
#include "game/data/rows/PriceStepRow.h"
#include "game/data/rows/PositionRewardRow.h"
#include "game/data/rows/ProfileStepRow.h"
#include "game/data/rows/ProgressStepRow.h"
#include "game/data/rows/RankRow.h"
#include "game/data/rows/RankTierRow.h"
#include "game/data/rows/SceneObjectRow.h"
#include "game/data/rows/SlotEntryRow.h"
#include "game/data/rows/SoundRow.h"
#include "game/data/rows/StageRow.h"
#include "game/data/rows/TaskRow.h"
#include "game/data/rows/BuffTaskRow.h"
#include "game/data/rows/BuffTypeRow.h"
#include "game/data/TextListTable.h"
#include "game/data/rows/TimedEffectRow.h"
#include "game/data/rows/TimedGiftRow.h"
#include "game/data/rows/TimedItemRow.h"
#include "game/data/rows/TimedPackRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/data/rows/TutorialActionRow.h"
#include "game/data/rows/TutorialRewardRow.h"
#include "game/data/rows/TutorialStepRow.h"
#include "game/data/rows/TypeLevelValueRow.h"
#include "game/data/UnitSkinTable.h"
#include "game/data/rows/UpgradeLevelRow.h"
#include "game/data/rows/ViewScaleRow.h"

namespace game {

// Read by the board's screens alone: declared here, defined in their row headers.
struct BoardItemRow;
struct BoardRankRow;
class BoardItemTable;
class BoardRankTable;
// Read by the unit detail window's rank page alone.
struct RankBonusRow;
class RankBonusTable;
// Read by the building level window's information panels alone.
struct CombatInfoRow;
class CombatInfoTable;
struct BuildingStatRow;
class BuildingStatTable;
struct CommanderSlotInfoRow;
class CommanderSlotInfoTable;

// One table the registry has read, for start-up reports.
struct LoadedTableInfo {
  std::string name;
  size_t rows = 0;
  bool complete = false;
  DataTable::ReadStatus status = DataTable::ReadStatus::NotRead;
};

class GameDataRegistry {
 public:
  static GameDataRegistry& Instance();
  // The game constants of this registry; null until the battle tables'
  // preload has run.
  const GameConstants* GetGameConstants() const { return gameConstants_.get(); }
  // Replaces the registry with an empty one (no tables, not preloaded) and
  // has the hash manifest read again on the next table read, so tables come
  // from the current data bundle as they are next used.
  static void ResetRegistry();

  // Loads, once per registry: the game constants, the building type and
  // player level tables, the tutorial's action index, the combat data and
  // battle settings, then the troop, commander, upgrade level and battle
  // tables. The first steps replace whatever their slots held; the last four
  // only load. Sets the preloaded mark when every table parsed completely;
  // false (and the mark left unset, so the next call tries again) otherwise.
  bool PreloadBattleTables();
  bool preloaded() const { return preloaded_; }

  // ---- preload only: nullptr (or empty) before the preload ----
  std::shared_ptr<const PlayerLevelRow> GetPlayerLevelRow(int32_t level) const;
  std::shared_ptr<const BuildingTypeRow> GetBuildingTypeRow(int32_t typeId) const;
  // The rows of a category (0..7) in file order; a category outside 0..7 is
  // a caller error: logged, empty list.
  const std::vector<std::shared_ptr<const BuildingTypeRow>>& GetBuildingTypesOfCategory(int32_t category) const;
  std::shared_ptr<const PlayerLevelTable> GetPlayerLevelTable() const { return playerLevels_; }

  // ---- building level tables ----
  // One per building type (one shared by types 100 to 114), read on first
  // use under the name the type's building type row gives. They are not the
  // registry's own: a registry reset keeps those of types 29 and 63 and drops
  // the others (DropLevelTables). The player profile reads them here.
  //
  // The type's row for a level: null for a level below 1 or above the type's
  // highest level; the highest level is 0 for a type without a table or
  // without a building type row.
  std::shared_ptr<const BuildingLevelRow> GetBuildingLevelRow(int32_t typeId, int32_t level);
  int32_t GetBuildingLimit(int32_t typeId);
  // The type's table, read on first use; null for a type without one.
  BuildingLevelTable* GetLevelTable(int32_t typeId);
  // The one table of types 100 to 114, read on first use under the name of
  // `typeId`'s row.
  std::shared_ptr<BuildingLevelTable> GetSharedLevelTable(int32_t typeId);
  // Drops every level table already read, but those of types 29 and 63, so
  // the others are read again from the current data bundle.
  static void DropLevelTables();

  // ---- loaded on first use ----
  // units
  std::shared_ptr<const TroopRow> GetTroopRow(TroopType type);
  // The row of a unit id as the wire and the records hold it.
  std::shared_ptr<const TroopRow> GetTroopRow(int32_t id) { return GetTroopRow(TroopTypeOf(id)); }
  // The first troop of ids 1..18 that the grade search considers (type flag
  // 1) whose grade is the given one clamped to 1..6.
  std::shared_ptr<const TroopRow> FindTroopForGrade(int32_t grade);
  // The same for kind 2, the grade raised to 1 and lowered to
  // TroopTable::MaxGrade.
  std::shared_ptr<const TroopRow> FindTroopForGradeCapped(int32_t grade);
  // The same for kind 3, the grade clamped to 1..6.
  std::shared_ptr<const TroopRow> FindTroopForGradeKind3(int32_t grade);
  std::shared_ptr<const ViewScaleRow> GetViewScaleRow(int32_t typeId);
  std::optional<std::string> GetUnitSkinName(int32_t unitType, int32_t level);
  // The two-level look-up of the same table: the row under (unit type,
  // level), owned by the table; null when either is missing.
  const std::string* GetUnitBehaviourRow(int32_t first, int32_t second);
  std::shared_ptr<const UpgradeLevelRow> GetUpgradeLevelRow(int32_t trackType, int32_t level);
  // The number of consecutive levels from 1 the upgrade level table has for a track.
  int32_t GetUpgradeMaxLevel(int32_t trackType);
  // Sums of one increment over levels 1..levels, missing levels counting 0:
  // the decimal increments of columns 2, 3 and 4 (float sums from 0) and the
  // integer increments of columns 6, 7 and 8.
  float GetUpgradeFloatSumA(int32_t trackType, int32_t levels);
  float GetUpgradeFloatSumB(int32_t trackType, int32_t levels);
  float GetUpgradeFloatSumC(int32_t trackType, int32_t levels);
  int32_t GetUpgradeIntSumA(int32_t trackType, int32_t levels);
  int32_t GetUpgradeIntSumB(int32_t trackType, int32_t levels);
  int32_t GetUpgradeIntSumC(int32_t trackType, int32_t levels);

  // commanders
  std::shared_ptr<const CommanderRow> GetCommanderRow(int32_t id);
  // The number of commander rows; commanders are numbered 1 to this count.
  int32_t GetCommanderCount();
  // Null (0 for the default) when the commander or the variant has no row.
  std::shared_ptr<const CommanderVariantRow> GetCommanderVariantRow(int32_t commanderId, int32_t variant);
  int32_t GetCommanderDefaultVariant(int32_t commanderId);
  std::shared_ptr<const CommanderVariantTable::Inner> GetCommanderVariants(int32_t commanderId);
  std::shared_ptr<const CommanderRankRow> GetCommanderRankRow(int32_t rank);
  // The rank's level cap; 0 for a rank without a row.
  int32_t GetCommanderRankLevelCap(int32_t rank);
  int32_t GetCommanderTopRank();
  // The highest level from 1 to the top rank's level cap whose required
  // experience does not exceed `experience` (a level without a row needs 0);
  // at least 1.
  int32_t GetCommanderLevelForExperience(int32_t commanderId, int32_t experience);
  // From the commander's own level table, read on first use under the name
  // its commander row gives and kept for the registry's life; null (and
  // nothing kept) for a commander without a row.
  std::shared_ptr<const CommanderLevelRow> GetCommanderLevelRow(int32_t commanderId, int32_t level);
  // The experience the level requires; 0 without a level row.
  int32_t GetCommanderLevelThreshold(int32_t commanderId, int32_t level);
  // The level table's highest level; 1 for a commander without a row.
  int32_t GetCommanderMaxLevel(int32_t commanderId);
  std::shared_ptr<const GrowthStatRow> GetLevelStatsDetailRow(int32_t category, int32_t rank, int32_t step);
  std::shared_ptr<const LevelStatsRow> GetLevelStatsRow(int32_t id, int32_t step);
  // LevelStatsTable::FindRow; `levelStatsId` is the game constant LevelStatsId.
  std::shared_ptr<const LevelStatsRow> FindLevelStatsRow(int32_t points, int32_t id, int32_t levelStatsId);

  // building types and objects
  std::shared_ptr<const SceneObjectRow> GetSceneObjectRow(int32_t id);
  std::shared_ptr<const SceneObjectTable> GetSceneObjectTable();
  // Values A, B and C of the first row of a (building type, level) in the
  // tables of category 3 and category 2; 0 when no row matches.
  int32_t GetCategory3LevelValue(int32_t buildingType, int32_t level);
  int32_t GetCategory3LevelValueB(int32_t buildingType, int32_t level);
  int32_t GetCategory3LevelValueC(int32_t buildingType, int32_t level);
  int32_t GetCategory2LevelValue(int32_t buildingType, int32_t level);
  int32_t GetCategory2LevelValueB(int32_t buildingType, int32_t level);
  int32_t GetCategory2LevelValueC(int32_t buildingType, int32_t level);
  // The percent a running boost speeds up the production of the building
  // type at the level; 0 without a row.
  int32_t GetBoostPercent(int32_t buildingType, int32_t level);
  // The premium boost option of the key; nullptr without one.
  std::shared_ptr<const BuildingBoostRow> GetBuildingBoostRow(std::string_view key);
  std::shared_ptr<const MainLevelValueRow> GetMainLevelValueRowA(int32_t id);
  std::shared_ptr<const MainLevelValueRow> GetMainLevelValueRowB(int32_t id);
  std::shared_ptr<const MainLevelValueRow> GetMainLevelValueRowC(int32_t id);
  // The id's value at the player's main-building level (levels 5..13 their
  // own column, other levels column 1); 1 for an id without a row.
  int32_t GetMainLevelValueA(int32_t id, int32_t mainLevel);
  int32_t GetMainLevelValueB(int32_t id, int32_t mainLevel);
  int32_t GetMainLevelValueC(int32_t id, int32_t mainLevel);
  std::shared_ptr<const CatalogueObjectRow> GetCatalogueObjectRow(int32_t buildingTypeId);
  std::shared_ptr<const CatalogueObjectTable> GetCatalogueObjectTable();
  // By the text key "type_level_slot".
  std::shared_ptr<const BuildingSlotRow> GetBuildingSlotRow(const std::string& key);
  std::shared_ptr<const PlacedObjectRow> GetPlacedObjectRow(int32_t buildingTypeId);
  std::shared_ptr<const PlacedObjectTable> GetPlacedObjectTable();
  // The animated model of a building type (home-base figures); none when absent.
  std::shared_ptr<const BuildingModelRow> GetBuildingModelRow(int32_t buildingTypeId);

  // battle
  std::shared_ptr<const MatchGapRow> GetMatchGapRow(int32_t gap);
  std::shared_ptr<const MatchScoreRow> GetMatchScoreRow(int32_t first, int32_t second);
  std::shared_ptr<const MatchPairRow> GetMatchPairKeyRow(int32_t first, int32_t second);
  std::shared_ptr<const LobbyBattleRow> GetLobbyBattleRow(int32_t id);
  std::vector<std::shared_ptr<const LobbyBattleRow>> GetLobbyBattleRows();
  // BattlePercentTable::GetPercent; `resultPercent` is the game constant
  // ResultPercent, the percentage of a value without a row.
  int32_t GetBattlePhaseValue(int32_t value, int32_t resultPercent);
  int32_t GetBattleStepValue(int32_t value);
  std::vector<std::shared_ptr<const BattleFlowRow>> GetBattleFlowRows();
  std::shared_ptr<const BattleFlowRow> GetBattleFlowRowById(int32_t id);
  // The first battle flow row whose number (column 1) is `number`.
  std::shared_ptr<const BattleFlowRow> GetBattleFlowRow(int32_t number);
  std::shared_ptr<const BattleSupportRow> GetBattleSupportRow(int32_t id);
  std::shared_ptr<const BattleModifierRow> GetBattleModifierRow(int32_t id);
  std::shared_ptr<const BattleTable> GetBattleTable();
  std::shared_ptr<const BattleRow> GetBattleRow(int32_t id);

  // economy
  // The exchange values of a main-building level; 0 without a row.
  int32_t GetExchangeLevelValue1(int32_t level);
  int32_t GetExchangeLevelValue2(int32_t level);
  std::shared_ptr<const EffectTypeRow> GetEffectTypeRow(int32_t effectType);
  // The armour multipliers of a damage kind; null without a row.
  std::shared_ptr<const DamageKindRow> GetDamageKindRow(int32_t damageKind);
  std::shared_ptr<const ExchangeCatalogueRow> GetExchangeCatalogueRow(int32_t id);
  // ExchangeCatalogueTable::RowsOfType.
  engine::OrderedMap<int32_t, std::shared_ptr<const ExchangeCatalogueRow>> GetFeatureServiceRowsOfKind(int32_t type);
  std::shared_ptr<const ExchangeTierRow> GetExchangeTierRow(int32_t tier);
  std::shared_ptr<const ItemBaseRow> GetItemBaseRow(int32_t id);
  std::shared_ptr<const ItemAffixRow> GetItemAffixRow(int32_t id);
  // The keyed item of a text key (exact, case-sensitive).
  std::shared_ptr<const DataItemRow> GetRowByKey(const std::string& key);
  // Every exchange offer, in the table's order.
  std::vector<std::shared_ptr<const ExchangeOfferRow>> GetExchangeOfferRows();
  std::shared_ptr<const TimedGiftRow> GetTimedGiftRow(int32_t index);
  int32_t GetTimedGiftCount();
  // The six premium price lists, read together on first use.
  std::shared_ptr<const PriceTable> GetPriceTable();
  // The rows of a cost group (its id as decimal text); null for a group without rows.
  std::shared_ptr<const CostEntryTable::Group> GetCostEntries(const std::string& group);
  // The cost group ids of a cost key; null for an absent key.
  std::shared_ptr<const std::vector<int32_t>> GetCostGroups(const std::string& costKey);
  std::shared_ptr<const ItemRow> GetItemRow(int32_t id);
  std::shared_ptr<const TimedPackTable> GetTimedPackTable();
  std::shared_ptr<const PackageTable> GetPackageTable();
  std::shared_ptr<const PackageRow> GetPackageRow(int32_t id);
  // The store product (kind-1 package) of a store product id.
  std::shared_ptr<const PackageRow> GetPackageRowByProduct(const std::string& productId);
  // The reward inbox: a reward's row, or null; every reward in table order.
  std::shared_ptr<const InboxRow> GetInboxRow(const std::string& rewardId);
  std::shared_ptr<const InboxTable> GetInboxTable();
  std::shared_ptr<const TimedItemRow> GetTimedItemRow(int32_t id);
  std::shared_ptr<const TimedEffectTable> GetTimedEffectTable();

  // player progression
  std::shared_ptr<const AchievementRow> GetAchievementRow(int32_t id);
  std::shared_ptr<const AchievementTable> GetAchievementTable();
  std::shared_ptr<const TaskRow> GetTaskRow(int32_t id);
  // PointTierTable::GetByIndex (1-based) and GetForPoints.
  std::shared_ptr<const PointTierRow> GetClanPanelRowAt(int32_t index);
  std::shared_ptr<const PointTierRow> GetClanPanelRowFor(int32_t points);
  int32_t GetClanPanelCount();
  std::shared_ptr<const ClanLevelRow> GetClanLevelRow(int32_t level);
  // The experience a level requires, the level clamped to 1..100; 0 without a row.
  int32_t GetClanExperienceForLevel(int32_t level);
  // The level of the last row, walking from the first, whose experience
  // does not exceed `experience`; 0 when the first row already needs more.
  int32_t GetClanLevelForExperience(int32_t experience);
  // (experience - that level's experience) / (the next level's - that
  // level's); 1 at level 100. Equal thresholds give what the division gives.
  float GetClanLevelProgress(int32_t experience);
  std::shared_ptr<const ProgressStepRow> GetProgressStepRow(int32_t step);
  int32_t GetProgressStepMax();
  std::shared_ptr<const EntrySetRow> GetEntrySetRow(int32_t id);
  // The sets of ids start + 1, start + 2, ... up to start + 99, stopping at
  // the first id without a row.
  std::vector<std::shared_ptr<const EntrySetRow>> GetBoardRewardRowsAfter(int32_t start);
  // From the level table of entry type 1 to 6; null for another type.
  std::shared_ptr<const EntryLevelRow> GetEntryLevelRow(int32_t entryType, int32_t level);
  std::shared_ptr<const EntryGradeValueRow> GetEnvironmentPairRow(int32_t first, int32_t second);
  std::shared_ptr<const BoardStageRow> GetEntryStageRow(int32_t id);
  std::shared_ptr<const BoardScoreRow> GetBoardSlotRow(int32_t id);
  std::shared_ptr<const BoardEntryRow> GetBoardEntryRow(int32_t id);
  std::shared_ptr<const BoardItemRow> GetBoardItemRow(int32_t itemId);
  // By rank 1 to 6.
  std::shared_ptr<const BoardRankRow> GetBoardRankRow(int32_t rank);
  // A commander's rank bonuses: its row's bonus class, a rank and a rank level.
  std::shared_ptr<const RankBonusRow> GetRankBonusRow(int32_t bonusClass, int32_t rank, int32_t rankLevel);
  // A defence's combat figures and a commander post's figure at a level.
  std::shared_ptr<const CombatInfoRow> GetCombatInfoRow(int32_t buildingType, int32_t level);
  // The upgrade window's further statistics of a building type at a level.
  std::shared_ptr<const BuildingStatRow> GetBuildingStatRow(int32_t buildingType, int32_t level);
  std::shared_ptr<const CommanderSlotInfoRow> GetCommanderSlotInfoRow(int32_t buildingType, int32_t level);
  // The entry kind's row (its battle map); null for a kind without one.
  std::shared_ptr<const BoardKindRow> GetBoardKindRow(int32_t kindId);
  // By RankTierRow::MakeKey.
  std::shared_ptr<const RankTierRow> GetRankTierRow(int32_t key);
  std::shared_ptr<const engine::OrderedMap<int32_t, std::shared_ptr<const RankTierRow>>> GetRankTierRows();
  std::shared_ptr<const RankRow> GetRankRow(int32_t index);
  std::shared_ptr<const engine::OrderedMap<int32_t, std::shared_ptr<const RankRow>>> GetRankTable();
  int32_t GetCategoryTrackCount();
  // The step's value of category 1 to 5; 0 for another category or step.
  int32_t GetCategoryTrackValue(int32_t step, int32_t category);
  int32_t GetCategoryTrackShortCount();
  // The step's value of category 1 to 3; 0 for another category or step.
  int32_t GetCategoryTrackShortValue(int32_t step, int32_t category);
  // The value of the profile step at a 1-based position, 0 when absent.
  int32_t GetProfileStepValue(int32_t position);
  // The largest step number.
  int32_t GetProfileStepCount();

  // campaign and tutorial
  std::shared_ptr<const ChapterRow> GetChapterRow(int32_t chapterId);
  int32_t GetChapterCount();
  // Null when the chapter is absent, or the stage is absent from it.
  std::shared_ptr<const StageRow> GetStageRow(int32_t chapterId, int32_t stageNumber);
  // The stages of every chapter whose id is above 0.
  int32_t GetStageCount();
  std::shared_ptr<const TutorialActionRow> GetTutorialActionRow(int32_t step, int32_t position);
  // The whole action table (the index below groups its rows by step).
  std::shared_ptr<const TutorialActionTable> GetTutorialActionTable();
  // The tutorial's action rows by step, each step's in table order and the
  // steps in the order they first appear. The preload builds it from the
  // action table (BuildTutorialActionIndex); it is kept, a registry reset
  // included, until the next build. The tutorial reads it.
  using TutorialActionList = std::vector<std::shared_ptr<const TutorialActionRow>>;
  using TutorialActionIndex = engine::OrderedMap<int32_t, TutorialActionList>;
  static const TutorialActionIndex& GetTutorialActionIndex();
  void BuildTutorialActionIndex();
  static void ClearTutorialActionIndex();
  std::shared_ptr<const TutorialRewardRow> GetTutorialRewardRow(int32_t step);
  std::shared_ptr<const TutorialStepRow> GetTutorialStepRow(int32_t step);

  // system
  std::shared_ptr<const KeyedOptionRow> GetKeyedOptionRow(const std::string& key);
  std::shared_ptr<const KeyedOptionTable> GetKeyedOptionTable();
  // The first avatar row with that id.
  std::shared_ptr<const AvatarRow> GetAvatarRow(int32_t id);
  // The avatar item of an id (a store's reward kind 102), or null.
  std::shared_ptr<const AvatarItemRow> GetAvatarItemRow(int32_t id);
  const std::vector<std::shared_ptr<const AvatarRow>>& GetAvatarRows();
  std::shared_ptr<const DownloadEntryRow> GetDownloadEntryRow(int32_t id);
  std::shared_ptr<const PopupSlotRow> GetPopupSlotRow(int32_t slot);
  // The row of the work slot with that number (from 1), and how many rows
  // the table has.
  std::shared_ptr<const WorkSlotRow> GetWorkSlotRow(int32_t number);
  int32_t GetWorkSlotRowCount();
  std::shared_ptr<const LevelStepValueRow> GetLevelStepValueRow(int32_t x, int32_t y);
  std::shared_ptr<const LevelStepPairsRow> GetLevelStepPairsRow(int32_t x, int32_t y);
  std::shared_ptr<const KindTextRow> GetKindTextRow(int32_t kind);
  std::shared_ptr<const KindTextTable> GetKindTextTable();
  // The graded timed entries' values by level and texts by kind.
  std::shared_ptr<const PresetValueRow> GetPresetValueRow(int32_t level);
  std::shared_ptr<const PresetTextRow> GetPresetTextRow(int32_t kind);
  // Column 1 of the text list's first row (empty without rows), and of the
  // later rows in file order.
  std::string GetFirstListText();
  std::vector<std::string> GetFurtherListTexts();
  // The board's name table is this text list: the name of a side the server
  // did not name, and the member names of a side without server data.
  std::string GetBoardDefaultName();
  const std::vector<std::string>& GetBoardDefaultMemberNames();
  std::shared_ptr<const IdTextRow> GetIdTextRow(int32_t id);
  std::shared_ptr<const IconLabelSetRow> GetIconLabelSetRow(int32_t id);
  std::shared_ptr<const SoundRow> GetSoundRow(int32_t id);
  std::shared_ptr<const SlotEntryRow> GetSlotEntryRow(int32_t id);
  int32_t GetSlotEntryCount();
  // The configuration list's row at a 0-based position (null at or past the
  // count), its boundary and its count.
  std::shared_ptr<const ConfigListRow> GetConfigListRow(int32_t position);
  int32_t GetConfigListBoundary();
  int32_t GetConfigListCount();
  std::shared_ptr<const ConfigRowRow> GetConfigRow(int32_t id);
  // A bonus item by id; null without one.
  std::shared_ptr<const BonusItemRow> GetBonusItemRow(int32_t id);

  // The tables read so far, in the order they were read.
  std::vector<LoadedTableInfo> LoadedTables() const;

  // A fresh registry and manifest, as after ResetRegistry.
  static void ResetToStart();

  // ---- the wave-defence ranking (GameDataRegistryLadder.cpp) ----
  // How many season positions have a reward, and the premium reward of a
  // 1-based position (0 without a row).
  int32_t GetPositionRewardCount();
  int32_t GetPositionReward(int32_t position);
  // ---- the picture pickers and the building level window ----
  // The highest level of the player level table; 0 without the table.
  int32_t GetMaxPlayerLevel() const { return playerLevels_ ? playerLevels_->maxLevel() : 0; }
  // The visitor building's features at a level; null without a row.
  std::shared_ptr<const LevelFeatureRow> GetLevelFeatureRow(int32_t level);

  // ---- the buff windows (GameDataRegistryFeaturesA.cpp) ----
  // A buff type's texts and icon, and a buff task's texts; null without a
  // row. Each table is read on first use.
  std::shared_ptr<const BuffTypeRow> GetBuffTypeRow(int32_t type);
  std::shared_ptr<const BuffTaskRow> GetBuffTaskRow(int32_t taskId);
  std::shared_ptr<BuffTypeTable> buffTypes_;
  std::shared_ptr<BuffTaskTable> buffTasks_;

  // ---- the clan event window (GameDataRegistryEvent.cpp) ----
  // The event level of a level (null above the row count), the number of
  // levels, and the level a points value works on: the first whose
  // threshold is above the points, the last once every threshold is reached.
  std::shared_ptr<const EventLevelRow> GetEventLevelRow(int32_t level);
  int32_t GetEventLevelCount();
  std::shared_ptr<const EventLevelRow> GetEventLevelForPoints(int32_t points);
  // An event task by id; null without a row.
  std::shared_ptr<const EventTaskRow> GetEventTaskRow(int32_t taskId);
  // The reward entry ids of a group (null without the group) and the entry
  // lines stored under an id given as decimal text (empty without any).
  const std::vector<int32_t>* GetRewardGroup(const std::string& group);
  std::vector<std::shared_ptr<const RewardEntryRow>> GetRewardEntries(const std::string& id);
  std::shared_ptr<EventLevelTable> eventLevels_;
  std::shared_ptr<EventTaskTable> eventTasks_;
  std::shared_ptr<RewardGroupTable> rewardGroups_;
  std::shared_ptr<RewardEntryTable> rewardEntries_;

 private:
  GameDataRegistry() = default;

  // The slot's table, created, stored, read and parsed when the slot is empty.
  template <class Table>
  Table& Use(std::shared_ptr<Table>& slot) {
    if (!slot) Reload(slot);
    return *slot;
  }
  // The same for a table made by `make` (a table whose class takes arguments).
  template <class Table, class Make>
  Table& Use(std::shared_ptr<Table>& slot, Make make) {
    if (!slot) {
      slot = make();
      Read(*slot, slot);
    }
    return *slot;
  }
  // A fresh table object in the slot, read and parsed.
  template <class Table>
  void Reload(std::shared_ptr<Table>& slot) {
    Forget(slot.get());
    slot = std::make_shared<Table>();
    Read(*slot, slot);
  }
  // Reads and parses a table the registry keeps, noting it for LoadedTables.
  void Read(TableDefinition& table, std::shared_ptr<const TableDefinition> kept) {
    loadOrder_.push_back(std::move(kept));
    table.Load();
    table.FinishLoad();
  }
  void Forget(const TableDefinition* table);
  // The commander's level table (read on first use), or null without a commander row.
  CommanderLevelTable* CommanderLevels(int32_t commanderId);
  // A sum of one field of the upgrade level rows over levels 1..levels.
  template <class Value>
  Value SumUpgrades(int32_t trackType, int32_t levels, Value UpgradeLevelRow::*field);

  // Preload steps whose tables belong to parts still to come.
  void LoadGameConstants();
  void LoadBattleSettings();

  std::shared_ptr<PlayerLevelTable> playerLevels_;
  std::shared_ptr<BuildingTypeTable> buildingTypes_;
  std::shared_ptr<TroopTable> troops_;
  std::shared_ptr<CommanderTable> commanders_;
  std::shared_ptr<CommanderVariantTable> commanderVariants_;
  std::shared_ptr<CommanderRankTable> commanderRanks_;
  engine::OrderedMap<int32_t, std::shared_ptr<CommanderLevelTable>> commanderLevels_;
  std::shared_ptr<GrowthStatTable> growthStats_;
  std::shared_ptr<LevelStatsTable> levelStats_;
  std::shared_ptr<UpgradeLevelTable> upgradeLevels_;
  std::shared_ptr<BattleTable> battles_;
  std::shared_ptr<AvatarTable> avatars_;
  std::shared_ptr<AvatarItemTable> avatarItems_;
  std::shared_ptr<ViewScaleTable> viewScales_;
  std::shared_ptr<UnitSkinTable> unitSkins_;

  std::shared_ptr<SceneObjectTable> sceneObjects_;
  std::shared_ptr<Category3LevelValueTable> category3LevelValues_;
  std::shared_ptr<Category2LevelValueTable> category2LevelValues_;
  std::shared_ptr<BoostTable> boosts_;
  std::shared_ptr<BuildingBoostTable> buildingBoosts_;
  std::shared_ptr<MainLevelValueTableA> mainLevelValuesA_;
  std::shared_ptr<MainLevelValueTableB> mainLevelValuesB_;
  std::shared_ptr<MainLevelValueTableC> mainLevelValuesC_;
  std::shared_ptr<CatalogueObjectTable> catalogueObjects_;
  std::shared_ptr<BuildingSlotTable> buildingSlots_;
  std::shared_ptr<PlacedObjectTable> placedObjects_;
  std::shared_ptr<BuildingModelTable> buildingModels_;
  std::shared_ptr<BattleSettingsTable> battleSettings_;
  std::shared_ptr<GameConstants> gameConstants_;

  std::shared_ptr<MatchGapTable> matchGaps_;
  std::shared_ptr<MatchScoreTable> matchScores_;
  std::shared_ptr<MatchPairTable> matchPairs_;
  std::shared_ptr<LobbyBattleTable> lobbyBattles_;
  std::shared_ptr<BattlePercentTable> battlePercents_;
  std::shared_ptr<BattleThresholdTable> battleThresholds_;
  std::shared_ptr<BattleFlowTable> battleFlows_;
  std::shared_ptr<BattleSupportTable> battleSupports_;
  std::shared_ptr<BattleModifierTable> battleModifiers_;

  std::shared_ptr<ExchangeLevelTable> exchangeLevels_;
  std::shared_ptr<EffectTypeTable> effectTypes_;
  std::shared_ptr<DamageKindTable> damageKinds_;
  std::shared_ptr<ExchangeCatalogueTable> exchangeCatalogue_;
  std::shared_ptr<ExchangeTierTable> exchangeTiers_;
  std::shared_ptr<ItemBaseTable> itemBases_;
  std::shared_ptr<ItemAffixTable> itemAffixes_;
  std::shared_ptr<DataItemTable> dataItems_;
  std::shared_ptr<ExchangeOfferTable> exchangeOffers_;
  std::shared_ptr<TimedGiftTable> timedGifts_;
  std::shared_ptr<PriceTable> prices_;
  std::shared_ptr<CostEntryTable> costEntries_;
  std::shared_ptr<CostSetTable> costSets_;
  std::shared_ptr<ItemTable> items_;
  std::shared_ptr<TimedPackTable> timedPacks_;
  std::shared_ptr<PackageTable> packages_;
  std::shared_ptr<InboxTable> inbox_;
  std::shared_ptr<TimedItemTable> timedItems_;
  std::shared_ptr<TimedEffectTable> timedEffects_;

  std::shared_ptr<AchievementTable> achievements_;
  std::shared_ptr<TaskTable> tasks_;
  std::shared_ptr<PointTierTable> pointTiers_;
  std::shared_ptr<ClanLevelTable> clanLevels_;
  std::shared_ptr<ProgressStepTable> progressSteps_;
  std::shared_ptr<EntrySetTable> entrySets_;
  std::array<std::shared_ptr<EntryLevelTable>, EntryLevelTable::kTypeCount> entryLevels_;
  std::shared_ptr<EntryGradeValueTable> entryGradeValues_;
  std::shared_ptr<BoardStageTable> boardStages_;
  std::shared_ptr<BoardScoreTable> boardScores_;
  std::shared_ptr<BoardEntryTable> boardEntries_;
  std::shared_ptr<BoardKindTable> boardKinds_;
  std::shared_ptr<BoardItemTable> boardItems_;
  std::shared_ptr<BoardRankTable> boardRanks_;
  std::shared_ptr<RankBonusTable> rankBonuses_;
  std::shared_ptr<CombatInfoTable> combatInfo_;
  std::shared_ptr<BuildingStatTable> buildingStats_;
  std::shared_ptr<CommanderSlotInfoTable> commanderSlotInfo_;
  std::shared_ptr<RankTierTable> rankTiers_;
  std::shared_ptr<RankTable> ranks_;
  std::shared_ptr<CategoryTrackTable> categoryTracks_;
  std::shared_ptr<CategoryTrackShortTable> categoryTracksShort_;
  std::shared_ptr<ProfileStepTable> profileSteps_;

  std::shared_ptr<ChapterTable> chapters_;
  std::shared_ptr<StageTable> stages_;
  std::shared_ptr<TutorialActionTable> tutorialActions_;
  std::shared_ptr<TutorialRewardTable> tutorialRewards_;
  std::shared_ptr<TutorialStepTable> tutorialSteps_;

  std::shared_ptr<KeyedOptionTable> keyedOptions_;
  std::shared_ptr<DownloadEntryTable> downloadEntries_;
  std::shared_ptr<PopupSlotTable> popupSlots_;
  std::shared_ptr<WorkSlotTable> workSlots_;
  std::shared_ptr<LevelStepValueTable> levelStepValues_;
  std::shared_ptr<LevelStepPairsTable> levelStepPairs_;
  std::shared_ptr<KindTextTable> kindTexts_;
  std::shared_ptr<LevelFeatureTable> levelFeatures_;
  std::shared_ptr<PresetValueTable> presetValues_;
  std::shared_ptr<PresetTextTable> presetTexts_;
  std::shared_ptr<TextListTable> textLists_;
  std::shared_ptr<IdTextTable> idTexts_;
  std::shared_ptr<IconLabelSetTable> iconLabelSets_;
  std::shared_ptr<SoundTable> sounds_;
  std::shared_ptr<SlotEntryTable> slotEntries_;
  std::shared_ptr<BonusItemTable> bonusItems_;
  std::shared_ptr<ConfigListTable> configList_;
  std::shared_ptr<ConfigRowTable> configRows_;
  std::shared_ptr<PositionRewardTable> positionRewards_;

  std::vector<std::shared_ptr<const TableDefinition>> loadOrder_;
  bool preloaded_ = false;
};

}  // namespace game
