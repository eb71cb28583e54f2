/*
 * Keeps the player's troop counts with a running army size and a capacity, works out troop
 * statistics from data rows and upgrade levels, and builds the units of a battle. Counts live in
 * ownedEntries_, and armySize_ must stay equal to the sum of count times space, so code that
 * changes one adjusts or recounts the other. A spawn runs in a fixed order: SpawnPrefab gets row
 * and object, an id is chosen, SetupBattleUnit fills the unit in, and FinishSpawn registers it and
 * attaches its event handlers. Deploys, summons, ability units and live scripted units are also
 * written to the command log, from which ReplayDeployUnit builds them again with the same id,
 * level and side.
 */
#include "game/models/UnitStatsModel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/NumberText.h"
#include "engine/text/OrderedMap.h"
#include "game/core/ClientSession.h"
#include "game/core/ListenerList.h"
#include "game/models/ModelRequests.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/models/BuildingLevels.h"
#include "game/models/BaseLink.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/models/BattleState.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MovementLayer.h"
#include "game/battle/units/TroopStats.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/RandomService.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopType.h"
#include "game/models/InventoryCounts.h"
#include "game/data/rows/ArmyCapacityLevelRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/FlowLink.h"
#include "game/models/SceneObjects.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/ServiceLink.h"
#include "game/models/SceneFlags.h"
#include "game/models/DeployBarLink.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {
// The list is a function-local static, so it is constructed on first use and can be reached even
// while other static objects are still being initialized.
ListenerList<UnitStatsModel::Change>& UnitStatsModelListeners() {
  static ListenerList<UnitStatsModel::Change> listeners;
  return listeners;
}
}  // namespace

namespace {

// The limit has to stay below the size: at 14 the request is still for 15 - 14 = 1 unit, and one
// step further it would be for none.
constexpr int32_t kTopUpLimit = 14;
constexpr int32_t kTopUpSize = 15;
constexpr int32_t kTopUpType = 1;

// Logs a missing row and still returns null, so callers must test the result; the statistics turn
// it into 0 and SpawnPrefab into a refused spawn.
std::shared_ptr<const TroopRow> RowOrLog(TroopType type) {
  auto row = GameDataRegistry::Instance().GetTroopRow(type);
  if (!row) DebugLog::Error("No troop row for unit type " + std::to_string(TroopIndex(type)));
  return row;
}
int32_t CurrentLevel(TroopType type) { return UnitLevelIndex::Instance().GetLevel(type); }

// The count entry whose prefab a spawn of the type takes.
UnitCountEntry PrefabEntryOf(TroopType type) { return UnitCountEntry{type, 0}; }

// The bonus is a whole percentage: a value of 120 with a bonus of 25 gives 120 * 125 / 100 = 150,
// and a bonus of 0 leaves the value as it was.
float Boosted(float value, int32_t bonus) {
  return value * static_cast<float>(100 + bonus) / 100.0f;
}

// A level without a row is worth 0, so adding it leaves the total alone and a delta from it adds
// the whole of the new level's capacity.
int32_t CapacityOf(int32_t buildingType, int32_t level) {
  auto row = BuildingLevels::GetLevelRowOf<ArmyCapacityLevelRow>(buildingType, level);
  return row ? row->armyCapacity : 0;
}

// The sound of a deploy: by category, then by type; r is 0 to 3.
int32_t DeploySoundId(int32_t category, TroopType type, int32_t r) {
  if (category == 1) return 21 + r;
  // Numbers above 14 leave here with 25 to 28, so a named case added further down for such a type
  // would not be reached.
  if (TroopIndex(type) > 14) return 25 + r;
  if (type == TroopType::Type11 || type == TroopType::BlockerWalker || type == TroopType::ChainShooter) return 27;
  if (type == TroopType::Heavy6 || type == TroopType::Heavy8) return 29 + r;
  if (type == TroopType::Decoy) return 31;
  return 25 + r;
}

// The 64-bit value of a spawner's deploy record: low half -1, high half 0.
constexpr int32_t kDeployGroupLow = -1;
constexpr int32_t kDeployGroupHigh = 0;

// The flags arrive as bytes and any nonzero value is logged as true. The id logged must be the one
// given to SetupBattleUnit, because a replay hands it to the rebuilt unit.
void RecordDeploy(int32_t battleId, TroopType type, FixedVector position, int32_t level, uint8_t side, uint8_t mark) {
  BattleCommandLog::Instance().RecordDeploy(battleId, type, position, level, side != 0, mark != 0, false,
                                            Fixed::Zero, kDeployGroupLow, kDeployGroupHigh);
}

// An int statistic: the row's base plus the level sum of the higher or the
// lower increment column; 0 without a troop row.
using IntSum = int32_t (GameDataRegistry::*)(int32_t, int32_t);
int32_t IntStat(TroopType unitType, int32_t level, int32_t TroopRow::*base, bool higher, IntSum high, IntSum low) {
  GameDataRegistry& registry = GameDataRegistry::Instance();
  auto row = registry.GetTroopRow(unitType);
  if (!row) return 0;
  // The member pointer picks the column sum to call. At level 0 or below the base stands alone; a
  // negative level is not turned into the current one here, as LevelFor would do.
  const int32_t sum = level <= 0 ? 0 : (registry.*(higher ? high : low))(TroopIndex(unitType), level);
  return (*row).*base + sum;
}

// The row's float base plus the level sum of increment column 2 (the float
// and the speed statistic); 0 (logged) without a troop row.
float ColumnTwoStat(TroopType unitType, int32_t level, float TroopRow::*base) {
  auto row = RowOrLog(unitType);
  if (!row) return 0.0f;
  if (level <= 0) return (*row).*base;
  return (*row).*base + GameDataRegistry::Instance().GetUpgradeFloatSumA(TroopIndex(unitType), level);
}

// The grave raiser and the types from the risen on take no high-level flag.
bool IsHighLevelExempt(TroopType type) {
  // The range goes by enum order and includes both ends, so a new value placed between Risen and
  // Type310 becomes exempt as well.
  return type == TroopType::GraveRaiser || (type >= TroopType::Risen && type <= TroopType::Type310);
}

// Reads one raw column through a member pointer. A missing row gives 0 without a log entry, unlike
// RowOrLog.
int32_t RowInt(TroopType unitType, int32_t TroopRow::*field) {
  auto row = GameDataRegistry::Instance().GetTroopRow(unitType);
  return row ? (*row).*field : 0;
}

}  // namespace

// Clear leaves the capacity alone, so it is zeroed separately here; LoadCounts, which also goes
// through Clear, therefore keeps the capacity it finds.
void UnitStatsModel::ResetToStart() {
  UnitStatsModel& model = Instance();
  model.Clear();
  model.armyCapacity_ = 0;
  model.typeEighteenCollider_.Reset();
}

// The two named types are tested first, so the number ranges cannot decide them. Otherwise numbers
// up to 5 give lane 1, 6 to 10 lane 2 and 11 to 16 lane 3. Anything higher is logged and gets 0,
// which CompareByLane sorts ahead of the real lanes.
int32_t UnitStatsModel::GetLaneOfType(TroopType type) {
  if (type == TroopType::Burrower) return 1;
  if (type == TroopType::Heavy18) return 2;
  const int32_t id = TroopIndex(type);
  if (id < 6) return 1;
  if (id <= 10) return 2;
  if (id <= 16) return 3;
  DebugLog::Log("Unit type " + std::to_string(id) + " has no upgrade lane");
  return 0;
}

// ---- counts and army ----

UnitCountEntry& UnitStatsModel::EntryOf(TroopType unitType) {
  // A type not yet held gets an entry with count 0, so merely asking for it adds to the map.
  // Callers that must not do so, such as RemoveOne, use find instead.
  if (UnitCountEntry* entry = ownedEntries_.find(unitType)) return *entry;
  ownedEntries_.insert_or_assign(unitType, UnitCountEntry{unitType, 0});
  return *ownedEntries_.find(unitType);
}

// In a lobby battle the type's number serves as a key into the lobby list, and the owned army is
// not consulted; a key that is not listed counts as 0.
int32_t UnitStatsModel::GetUnitCount(TroopType unitType) {
  if (FlowLink::Get().IsLobbyBattleMode()) {
    const LobbyTroopEntry* listed = FeatureLobbyModel::Instance().FindTroopEntry(TroopIndex(unitType));
    return listed != nullptr ? listed->count : 0;
  }
  return EntryOf(unitType).count;
}

int32_t UnitStatsModel::GetTotalQueuedUnits() { return BaseLink::Get().GetTotalQueuedUnits(); }

// Leaves armySize_ stale on purpose of batching: whoever calls this must finish with
// RecalcArmySize, as LoadCounts and SetTutorialArmy do.
void UnitStatsModel::AddCount(TroopType unitType, int16_t count) {
  UnitCountEntry& entry = EntryOf(unitType);
  // Adding as unsigned makes an overflow wrap instead of being undefined. Negative amounts still
  // work: 10 plus -3 wraps round to 7.
  entry.count = static_cast<int32_t>(static_cast<uint32_t>(entry.count) + static_cast<uint32_t>(count));
}

// Recounts the whole army, so the size comes out right even if it was stale before the call.
void UnitStatsModel::AddOne(TroopType unitType) {
  EntryOf(unitType).count += 1;
  RecalcArmySize();
}

// Adjusts the size by one unit's space only, which is right only if the size matched the counts
// beforehand: at size 20, a unit of space 4 makes it 24.
void UnitStatsModel::AddOneIncremental(TroopType unitType) {
  UnitCountEntry& entry = EntryOf(unitType);
  entry.count += 1;
  armySize_ += entry.GetSpace();
}

void UnitStatsModel::AddUnits(TroopType unitType, int32_t n) {
  for (int32_t i = 0; i < n; ++i) AddOneIncremental(unitType);
}

// A type that is not held, or is held at 0, changes nothing, so neither count nor size is taken
// below what the army has. An entry that reaches 0 stays in the map.
void UnitStatsModel::RemoveOne(TroopType unitType) {
  UnitCountEntry* entry = ownedEntries_.find(unitType);
  if (entry == nullptr || entry->count <= 0) return;
  entry->count -= 1;
  armySize_ -= entry->GetSpace();
}

// Rebuilds the size from nothing. With 8 units of space 1 and 5 of space 4 it is 8 + 20 = 28; the
// sum is unsigned so that overflow wraps.
void UnitStatsModel::RecalcArmySize() {
  uint32_t size = 0;
  for (const auto& [type, entry] : ownedEntries_) {
    size += static_cast<uint32_t>(entry.count) * static_cast<uint32_t>(entry.GetSpace());
  }
  armySize_ = static_cast<int32_t>(size);
}

// Replaces the army rather than adding to it, and through Clear also restarts the unit ids at 1.
// Counts pass through int16_t, so they must lie between -32768 and 32767 to arrive unchanged.
void UnitStatsModel::LoadCounts(const engine::OrderedMap<TroopType, int32_t>& counts) {
  Clear();
  for (const auto& [unitType, count] : counts) AddCount(unitType, static_cast<int16_t>(count));
  RecalcArmySize();
}

// The id counter belongs to the current battle, not to this model, so these three act on whichever
// battle is current at the time of the call.
int32_t UnitStatsModel::GetNextUnitId() const { return Battle::Current().nextUnitId(); }
void UnitStatsModel::SetNextUnitId(int32_t id) { Battle::Current().nextUnitId() = id; }
// Returns the id and then moves the counter on, so the first unit after a reset to 1 gets id 1 and
// the next gets 2.
int32_t UnitStatsModel::TakeNextUnitId() { return Battle::Current().nextUnitId()++; }

void UnitStatsModel::Clear() {
  SetNextUnitId(1);
  ownedEntries_.clear();
  battleIdMap_.clear();
  RecalcArmySize();
}

// The optional keeps an id that has no entry apart from one whose stored value is 0.
std::optional<int32_t> UnitStatsModel::GetBattleValue(int32_t battleId) const {
  const int32_t* value = battleIdMap_.find(battleId);
  if (value == nullptr) return std::nullopt;
  return *value;
}

// Ids and the map keyed by them are reset together; otherwise a new unit given id 1 would find the
// value of an earlier unit with that id. The owned army and its size stay.
void UnitStatsModel::ResetBattleCounts() {
  SetNextUnitId(1);
  battleIdMap_.clear();
}

void UnitStatsModel::ClearAndRecalc() {
  Clear();
  RecalcArmySize();
}

// Adds 29 units on top of whatever is already held, since nothing is cleared first, and recounts
// once at the end.
void UnitStatsModel::SetTutorialArmy() {
  AddCount(TroopTypeOf(5), 8);
  AddCount(TroopTypeOf(6), 6);
  AddCount(TroopTypeOf(7), 6);
  AddCount(TroopTypeOf(9), 5);
  AddCount(TroopTypeOf(10), 4);
  RecalcArmySize();
}

// At size 11 this asks for 15 - 11 = 4 units of type 1, and from 15 up for none. It changes no
// count itself; armySize_ must be up to date when it is called.
void UnitStatsModel::RequestArmyTopUp() const {
  if (armySize_ > kTopUpLimit) return;
  ModelRequests::Get().GrantUnits(kTopUpType, kTopUpSize - armySize_);
}

void UnitStatsModel::AddCapacity(int32_t buildingType, int32_t level) {
  armyCapacity_ += CapacityOf(buildingType, level);
}

// Used when a level replaces another: going from a capacity of 20 to one of 30 adds 10, and a
// lower new level gives capacity back.
void UnitStatsModel::AddCapacityDelta(int32_t buildingType, int32_t newLevel, int32_t oldLevel) {
  armyCapacity_ += CapacityOf(buildingType, newLevel) - CapacityOf(buildingType, oldLevel);
}

// ---- statistics ----

int32_t UnitStatsModel::LevelFor(TroopType type, int32_t level) {
  // Any negative level stands for the type's current level, which is how DeployUnit's -1 works for
  // army units; 0 is a real level and passes through.
  return level < 0 ? CurrentLevel(type) : level;
}

// The level is handed on as given, without LevelFor, so callers wanting the current level use the
// variant below.
float UnitStatsModel::GetPrimaryStat(TroopType unitType, int32_t level) {
  auto row = RowOrLog(unitType);
  return row ? TroopStats::Primary(*row, level) : 0.0f;
}

float UnitStatsModel::GetPrimaryStatAtCurrentLevel(TroopType unitType) {
  return GetPrimaryStat(unitType, CurrentLevel(unitType));
}

float UnitStatsModel::GetPrimaryStatAtMaxDisplayLevel(TroopType unitType) {
  return GetPrimaryStat(unitType, kMaxDisplayLevel);
}

float UnitStatsModel::GetBoostedPrimaryStat(TroopType unitType) {
  return Boosted(GetPrimaryStatAtCurrentLevel(unitType), InventoryCounts::Instance().GetOwnValue(4));
}

float UnitStatsModel::GetSecondaryStat(TroopType unitType, int32_t level) {
  auto row = RowOrLog(unitType);
  return row ? TroopStats::Secondary(*row, level) : 0.0f;
}

float UnitStatsModel::GetSecondaryStatAtCurrentLevel(TroopType unitType) {
  return GetSecondaryStat(unitType, CurrentLevel(unitType));
}

float UnitStatsModel::GetFloatStatAtLevel(TroopType unitType, int32_t level) {
  return ColumnTwoStat(unitType, level, &TroopRow::baseDecimalStat);
}

float UnitStatsModel::GetFloatStatAtCurrentLevel(TroopType unitType) {
  return GetFloatStatAtLevel(unitType, CurrentLevel(unitType));
}

// Scales the current-level value by the player's own percentage for the type's group.
float UnitStatsModel::GetBoostedFloatStat(TroopType unitType) {
  const int32_t id = TroopIndex(unitType);
  // Burrower belongs to group 1 whatever its number. Numbers above 16 fall into group 2, whereas
  // GetLaneOfType gives lane 0 to those it does not name.
  const int32_t group = (id < 6 || unitType == TroopType::Burrower) ? 1
                        : (id >= 11 && id <= 16)                 ? 3
                                                                            : 2;
  return Boosted(GetFloatStatAtCurrentLevel(unitType), InventoryCounts::Instance().GetOwnValue(group));
}

float UnitStatsModel::GetFloatStatAtMaxDisplayLevel(TroopType unitType) {
  return GetFloatStatAtLevel(unitType, kMaxDisplayLevel);
}

// Shares its level sum with GetFloatStatAtLevel and differs only in the base column, so a change
// to that increment column moves both statistics.
float UnitStatsModel::GetSpeedStatAtLevel(TroopType unitType, int32_t level) {
  return ColumnTwoStat(unitType, level, &TroopRow::stageScaledValue);
}

float UnitStatsModel::GetSpeedStatAtMaxDisplayLevel(TroopType unitType) {
  return GetSpeedStatAtLevel(unitType, kMaxDisplayLevel);
}

int32_t UnitStatsModel::GetStatAtLevel(TroopType unitType, int32_t level) {
  // Types 13 to 16 grow by sum B and the others by sum A. Together with GetStat2AtLevel this keeps
  // a type's two statistics on different columns: type 5 uses A and B, type 11 A and C, type 13 B
  // and C.
  const int32_t id = TroopIndex(unitType);
  return IntStat(unitType, level, &TroopRow::baseIntStat, id >= 13 && id <= 16,
                 &GameDataRegistry::GetUpgradeIntSumB, &GameDataRegistry::GetUpgradeIntSumA);
}

int32_t UnitStatsModel::GetStatAtCurrentLevel(TroopType unitType) {
  return GetStatAtLevel(unitType, CurrentLevel(unitType));
}

int32_t UnitStatsModel::GetStat2AtLevel(TroopType unitType, int32_t level) {
  const int32_t id = TroopIndex(unitType);
  return IntStat(unitType, level, &TroopRow::secondBaseIntStat, id >= 11 && id <= 16,
                 &GameDataRegistry::GetUpgradeIntSumC, &GameDataRegistry::GetUpgradeIntSumB);
}

int32_t UnitStatsModel::GetStat2AtCurrentLevel(TroopType unitType) {
  return GetStat2AtLevel(unitType, CurrentLevel(unitType));
}

// These four return the row's columns as they are, with no level part.
int32_t UnitStatsModel::GetRowValueA(TroopType unitType) { return RowInt(unitType, &TroopRow::baseValueA); }
int32_t UnitStatsModel::GetRowValueB(TroopType unitType) { return RowInt(unitType, &TroopRow::baseValueB); }
int32_t UnitStatsModel::GetRowValueC(TroopType unitType) { return RowInt(unitType, &TroopRow::column12); }
int32_t UnitStatsModel::GetRowValueD(TroopType unitType) { return RowInt(unitType, &TroopRow::column13); }

float UnitStatsModel::GetSpaceAsFloat(TroopType unitType) {
  auto row = GameDataRegistry::Instance().GetTroopRow(unitType);
  return row ? static_cast<float>(row->armySpace) : 0.0f;
}

// ---- orderings ----

int32_t UnitStatsModel::CompareByLane(const UnitCountEntry& a, const UnitCountEntry& b) {
  // A negative result puts a first. Lanes are compared before grades, so grade matters only within
  // one lane, and 0 means equal in both.
  const int32_t laneA = GetLaneOfType(a.unitId);
  const int32_t laneB = GetLaneOfType(b.unitId);
  if (laneA != laneB) return laneA - laneB;
  return a.GetGrade() - b.GetGrade();
}

// The sort is stable, so entries equal in lane and grade keep the order they came in.
void UnitStatsModel::SortByLane(std::vector<UnitCountEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const UnitCountEntry& a, const UnitCountEntry& b) { return CompareByLane(a, b) < 0; });
}

// Lists types by category, then by grade within it. Only type numbers 1 to 15 are looked at, and a
// type without a row or with a category outside 1 to 3 is left out.
std::vector<TroopType> UnitStatsModel::GetOwnedTypesInOrder() {
  const UnitStatsModel& model = Instance();
  std::vector<TroopType> types;
  for (int32_t category = 1; category <= 3; ++category) {
    std::vector<std::pair<int32_t, TroopType>> byGrade;  // (grade, type)
    for (int32_t id = 1; id <= 15; ++id) {
      const TroopType type = TroopTypeOf(id);
      if (model.FindEntry(type) == nullptr) continue;
      auto row = GameDataRegistry::Instance().GetTroopRow(type);
      if (row && row->typeFlag == category) byGrade.emplace_back(row->grade, type);
    }
    // Equal grades keep ascending type order.
    std::stable_sort(byGrade.begin(), byGrade.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [grade, type] : byGrade) types.push_back(type);
  }
  return types;
}

// Keys are type numbers written as text, and values are carried over unchanged. Keys that are not
// numbers, have no row or have a category outside 1 to 3 are dropped, so the result can be shorter
// than the input. The outcome relies on the map keeping insertion order.
engine::OrderedMap<std::string, int32_t> UnitStatsModel::OrderByCategory(
    const engine::OrderedMap<std::string, int32_t>& in) {
  struct Item {
    int32_t grade;
    // Points at the input's key instead of copying it; each list is used up within its own
    // category pass, while the input is still untouched.
    const std::string* key;
    int32_t value;
  };
  engine::OrderedMap<std::string, int32_t> out;
  for (int32_t category = 1; category <= 3; ++category) {
    std::vector<Item> items;
    for (const auto& [key, value] : in) {
      int32_t type = 0;
      if (!engine::TryParseInt32(key, type)) continue;
      auto row = GameDataRegistry::Instance().GetTroopRow(type);
      if (row && row->typeFlag == category) items.push_back({row->grade, &key, value});
    }
    // Equal grades keep the input order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.grade < b.grade; });
    for (const Item& item : items) out.insert_or_assign(*item.key, item.value);
  }
  return out;
}

// Checks the first six grades against the highest building of type 2 and the capped grades against
// that of type 3; a required level equal to the building's already counts. No record of earlier
// reports is kept, so each call reports every unlocked troop again.
void UnitStatsModel::ReportUnlockedTroops() {
  const BaseLink& base = BaseLink::Get();
  const int32_t level2 = base.GetHighestLevelOfType(2);
  const int32_t level3 = base.GetHighestLevelOfType(3);
  GameDataRegistry& registry = GameDataRegistry::Instance();
  for (int32_t grade = 1; grade <= 6; ++grade) {
    auto row = registry.FindTroopForGrade(grade);
    if (row && row->GetRequiredBuildingLevel() <= level2) {
      ServiceLink::Get().ReportEvent(1, TroopIndex(row->id), 1);
    }
  }
  for (int32_t grade = 1; grade <= MaxGrade; ++grade) {
    auto row = registry.FindTroopForGradeCapped(grade);
    if (row && row->GetRequiredBuildingLevel() <= level3) {
      ServiceLink::Get().ReportEvent(1, TroopIndex(row->id), 1);
    }
  }
}

// ---- battle set-up ----

void UnitStatsModel::SetupBattleUnit(BattleUnit& unit, const TroopRow& row, TroopType type, FixedVector position,
                                     int32_t battleId, uint8_t sideFlag, uint8_t markFlag, int32_t level, bool hold,
                                     bool uncounted) {
  // Shared by all the spawn paths. It takes no owned count and does not register the unit, so a
  // caller has to follow it with FinishSpawn.
  FlowLink& flow = FlowLink::Get();
  if (engine::GameObject* root = SceneObjects::battleRoot.Get()) {
    engine::Transform* transform = unit.transform();
    // The rotation is read before the parent changes and set again afterwards, so that moving the
    // unit under the battle root does not turn it.
    const engine::Quaternion rotation = transform->rotation();
    transform->SetParent(root->transform());
    transform->SetRotation(rotation);
  }
  if (!unit.GetView() && SceneObjects::defaultView) unit.SetView(SceneObjects::defaultView);
  // Lobby space is charged only for counted units with numbers up to 199; higher types and units
  // marked uncounted take none.
  if (!uncounted && TroopIndex(type) <= 199) flow.TakeLobbySpace(row.armySpace);
  TroopSpawn spawn;
  spawn.type = type;
  spawn.position = position;
  spawn.battleId = battleId;
  spawn.sideFlag = sideFlag;
  spawn.markFlag = markFlag;
  // This is where a level of -1 becomes the current one, so ApplyRow is handed a resolved level.
  spawn.statLevel = LevelFor(type, level);
  spawn.hold = hold;
  spawn.uncounted = uncounted;
  spawn.modifierId = flow.BattleModifierId();
  // The side's bonuses as the unit stands before its set-up.
  spawn.healthBonus = BonusFor(unit, TroopStats::kHealthBonusId);
  spawn.damageBonus = BonusFor(unit, TroopStats::AttackGroupOf(type));
  spawn.intervalBonus = InventoryCounts::Instance().GetValue(true, TroopStats::kIntervalBonusId);
  TroopStats::ApplyRow(unit, row, spawn);
  if (unit.spawnType == TroopType::Heavy18) CreateTypeEighteenCollider();
  TroopStats::FinishSetup(unit, row);
}

int32_t UnitStatsModel::BonusFor(const BattleUnit& unit, int32_t bonusId) {
  // The inequality acts as an exclusive or. In the battle layout a unit without the seeker flag
  // gets the own side's bonus and a seeker the other's; outside that layout it is the reverse.
  const bool own = SceneFlags::IsBattleLayout != unit.seeker;
  return InventoryCounts::Instance().GetValue(own, bonusId);
}

// Units with fixed damage keep the value untouched, whatever bonus their side has.
Fixed UnitStatsModel::ApplyBonus(const BattleUnit& unit, Fixed value, int32_t bonusId) {
  if (unit.fixedDamage) return value;
  return TroopStats::ApplyBonus(unit, value, BonusFor(unit, bonusId), bonusId);
}

// One collider serves all units of the type: the first one creates it and later ones find it.
// Without a battle root it is created with no parent.
void UnitStatsModel::CreateTypeEighteenCollider() {
  if (typeEighteenCollider_) return;
  engine::GameObject* root = SceneObjects::battleRoot.Get();
  engine::GameObject* collider =
      engine::GameObject::Create("TypeEighteenCollider", root != nullptr ? root->transform() : nullptr);
  // Centre 26 with size 52 spans 0 to 52 on x and z in the parent's space, so position and size
  // have to be changed together.
  collider->transform()->SetLocalPosition(engine::Vector3{26.0f, 0.0f, 26.0f});
  collider->transform()->SetLocalRotation(engine::Quaternion::identity);
  collider->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3{52.0f, 1.0f, 52.0f});
  typeEighteenCollider_ = collider;
}

void UnitStatsModel::DestroyTypeEighteenCollider() {
  if (engine::GameObject* collider = typeEighteenCollider_.Get()) engine::Object::Destroy(collider);
  // Dropping the reference lets the next such unit create a new collider, because the creation is
  // skipped while the reference is set.
  typeEighteenCollider_.Reset();
}

// ---- spawners ----

void UnitStatsModel::PlayDeploySound(const TroopRow& row, TroopType type) {
  BaseLink& base = BaseLink::Get();
  // Without a sound player the method leaves before a random number is drawn.
  if (!base.HasSoundPlayer()) return;
  base.PlaySound(DeploySoundId(row.typeFlag, type, RandomService::Instance().RangeInt(0, 4)));
}

UnitStatsModel::Spawned UnitStatsModel::SpawnPrefab(const UnitCountEntry& prefabEntry, TroopType rowType,
                                                    int32_t prefabLevel) {
  // Gives all or nothing: object, unit and row are set together at the end, so callers need to
  // test only the object. The row is looked up first, so a type without one creates no object. The
  // prefab's type and the row's type may differ, as on the unit screen.
  Spawned s;
  auto row = RowOrLog(rowType);
  if (!row) return s;
  engine::GameObject* object = BattleUnit::SpawnEffectWithValue(prefabEntry.GetPrefabName(), prefabLevel);
  if (object == nullptr) return s;
  BattleUnit* unit = object->GetComponent<BattleUnit>();
  if (unit == nullptr) {
    DebugLog::Error("Unit prefab " + prefabEntry.GetPrefabName() + " has no battle unit");
    // Destroyed here because the caller gets an empty result and could not remove the object
    // itself.
    engine::Object::Destroy(object);
    return s;
  }
  s.object = object;
  s.unit = unit;
  s.row = std::move(row);
  return s;
}

void UnitStatsModel::FinishSpawn(BattleUnit& unit, const TroopRow& row, TroopType type) {
  // The handlers are attached last, so events raised during set-up or registration do not reach
  // the flow. They capture nothing and look the flow up when an event arrives.
  unit.RegisterInWorld();
  PlayDeploySound(row, type);
  unit.AddEventHandler(3, [](CombatEntity& e) { FlowLink::Get().OnUnitTargetChanged(e); });
  unit.AddEventHandler(1, [](CombatEntity& e) { FlowLink::Get().OnUnitLost(e); });
}

// Returns a copy, so lowering its count would not touch the lobby list. An unlisted key gives a
// default type with count 0, which DeployUnit then refuses.
UnitCountEntry UnitStatsModel::LobbyEntryOf(int32_t lobbyKey) {
  const LobbyTroopEntry* listed = FeatureLobbyModel::Instance().FindTroopEntry(lobbyKey);
  UnitCountEntry entry{listed != nullptr ? listed->troopTypeId : TroopType{}, listed != nullptr ? listed->count : 0};
  entry.level = listed != nullptr ? listed->level : 0;
  entry.lobbyTroopKey = lobbyKey;
  return entry;
}

bool UnitStatsModel::ExceedsLobbySpace(const UnitCountEntry& entry) {
  const FlowLink& flow = FlowLink::Get();
  // The sum is made in 64 bits so it cannot overflow, and an exact fit is allowed: with 18 of 20
  // in use, a unit of space 2 goes in and one of space 3 does not.
  return int64_t{flow.LobbySpaceInUse()} + entry.GetSpace() > flow.LobbySpaceCapacity();
}

// Callers run this before FinishSpawn, so the unit is already on the air layer when it is
// registered in the world. Other types are left as they are.
void UnitStatsModel::PrepareFlyingType(BattleUnit& unit, TroopType type) {
  if (type == TroopType::ChainShooter) {
    unit.movementLayer = kLayerAir;
    unit.typeFourteenFlag = 1;
  } else if (type == TroopType::BlockerWalker) {
    unit.movementLayer = kLayerAir;
  }
}

engine::GameObject* UnitStatsModel::DeployUnit(TroopType type, float x, float z) {
  // Decides first whether the unit may be deployed, then spawns it, and only after that lowers any
  // count, so each null return leaves army and lobby counts as they were.
  FlowLink& flow = FlowLink::Get();
  const bool lobby = flow.IsLobbyBattleMode();
  UnitCountEntry prefabEntry{type, 0};
  UnitCountEntry* owned = nullptr;
  if (flow.IsUnitScreenMode()) {
    // The unit screen shows every type on the prefab of type 13; no count is taken.
    prefabEntry = PrefabEntryOf(TroopType::Decoy);
  } else {
    owned = ownedEntries_.find(type);
    // A lobby battle fights with the lobby's own troops, keyed apart from
    // the army: its list below decides, and an army entry under the key, if
    // any, still gives one up.
    if (!lobby && (owned == nullptr || owned->count <= 0)) return nullptr;
    // From here on a null pointer means that the army gives up no unit. After the spawn only this
    // null test is used, not the entry behind the pointer.
    if (owned != nullptr && owned->count <= 0) owned = nullptr;
  }
  TroopType spawnType = type;
  int32_t statLevel = -1;
  // In a lobby battle the touch's number is the lobby list's key.
  const int32_t lobbyKey = TroopIndex(type);
  if (lobby) {
    // The lobby's own list decides type, level and count. Its refusals come
    // before any count is taken, so a refused deploy loses no unit.
    FeatureLobbyModel& lobbyModel = FeatureLobbyModel::Instance();
    LobbyTroopEntry* listed = lobbyModel.FindTroopEntry(lobbyKey);
    UnitCountEntry entry = LobbyEntryOf(lobbyKey);
    const DeployBarLink* hub = DeployBarLink::Made();
    if (ExceedsLobbySpace(entry)) {
      if (hub != nullptr) PopupManager::Instance().ShowNotice(LocalizedStringTable::Instance().GetText(kLobbyFullText));
      return nullptr;
    }
    if (hub != nullptr) lobbyModel.AddDeployed(lobbyKey);
    if (listed == nullptr || entry.count <= 0) return nullptr;
    spawnType = entry.unitId;
    statLevel = entry.level;
    prefabEntry = PrefabEntryOf(spawnType);
  }
  // On the unit screen outside a lobby battle the prefab's level is that of the decoy type, while
  // the statistics still follow the touched type through statLevel -1.
  Spawned s = SpawnPrefab(prefabEntry, spawnType, lobby ? statLevel : CurrentLevel(prefabEntry.unitId));
  // A unit whose prefab does not spawn stays in the army. The entries are
  // looked up again: the spawn ran other code in between.
  if (s.object == nullptr) return nullptr;
  if (lobby) {
    if (LobbyTroopEntry* listed = FeatureLobbyModel::Instance().FindTroopEntry(lobbyKey)) listed->count -= 1;
  }
  if (owned != nullptr) {
    if (UnitCountEntry* entry = ownedEntries_.find(type)) {
      // Count and size go down together, as in RemoveOne, which keeps the army size in step
      // without a recount.
      entry->count -= 1;
      armySize_ -= entry->GetSpace();
    }
  }
  if (lobby) s.unit->lobbyTroopKey = lobbyKey;
  const FixedVector position = FixedVector::FromFloats(x, z);
  // The id is taken only after a successful spawn, so refused deploys use up no ids.
  const int32_t battleId = TakeNextUnitId();
  // Side 1 is given only in a battle outside lobby mode; lobby units and units placed outside a
  // battle get side 0.
  const uint8_t side = !lobby && BattleState::IsInBattle() ? 1 : 0;
  SetupBattleUnit(*s.unit, *s.row, spawnType, position, battleId, side, 0, statLevel, false, false);
  // A lobby unit is recorded at the level it fought at, so its replay
  // rebuilds the same unit.
  RecordDeploy(battleId, spawnType, position, lobby ? statLevel : CurrentLevel(spawnType), side, 0);
  PrepareFlyingType(*s.unit, spawnType);
  FinishSpawn(*s.unit, *s.row, spawnType);
  // Type 12 walks routes that end at a blocker; its agent exists from the
  // registration on.
  if (spawnType == TroopType::BlockerWalker) s.unit->IgnoreBlockers();
  if (BattleState::IsInBattle() && s.row->id == TroopType::Decoy)
    s.unit->SetMoveTarget(1, nullptr, s.unit->GetPosition(), false);
  flow.OnUnitDeployed(spawnType, s.object);
  return s.object;
}

engine::GameObject* UnitStatsModel::SpawnSummonedUnit(TroopType type, int32_t level, float x, float z) {
  // Nothing is built during a replay, because the deploy record made below brings the unit back;
  // building it here too would put it down twice.
  if (BattleCommandLog::Instance().IsReplaying()) return nullptr;
  Spawned s = SpawnPrefab(PrefabEntryOf(type), type, level);
  if (s.object == nullptr) return nullptr;
  const FixedVector position = FixedVector::FromFloats(x, z);
  const int32_t battleId = TakeNextUnitId();
  SetupBattleUnit(*s.unit, *s.row, type, position, battleId, 0, 0, level, false, false);
  // Level 5 gives 0 and level 6 gives 1, except for Risen, which stays at 0 at any level.
  s.unit->highLevelFlag = level >= 6 && type != TroopType::Risen ? 1 : 0;
  RecordDeploy(battleId, type, position, level, 0, 0);
  FinishSpawn(*s.unit, *s.row, type);
  FlowLink& flow = FlowLink::Get();
  if (flow.IsUnitScreenMode()) flow.OnUnitDeployed(type, s.object);
  return s.object;
}

// Live play builds and records the unit, a stage replay builds it without recording, and any other
// replay returns null.
engine::GameObject* UnitStatsModel::SpawnScriptedUnit(TroopType type, int32_t spawnKey, int32_t level, uint8_t sideFlag,
                                                      uint8_t markFlag, bool uncounted, float x, float z) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  if (!log.IsReplaying()) {
    return BuildScriptedUnit(type, spawnKey, level, sideFlag, markFlag, uncounted, FixedVector::FromFloats(x, z), true);
  }
  // A replayed wave-defence stage puts its units down itself, where and when
  // it did when fought (after the world's tick, as its step runs); their
  // deploy records then find them on the map. Other replays build scripted
  // units from their records.
  if (!BattleState::Instance().IsReplayingStage()) return nullptr;
  engine::GameObject* object =
      BuildScriptedUnit(type, spawnKey, level, sideFlag, markFlag, uncounted, FixedVector::FromFloats(x, z), false);
  if (const BattleUnit* unit = object != nullptr ? object->GetComponent<BattleUnit>() : nullptr) {
    // Notes the id as one the stage has spawned itself, so that it can be told apart from units a
    // record still has to build.
    log.OwnSpawnIds.insert(unit->GetId());
  }
  return object;
}

// Neither checks for a replay nor writes a record, so the caller has to make the same call in a
// replay to get the unit there. The position is already fixed-point and is passed on without a
// float conversion.
engine::GameObject* UnitStatsModel::SpawnPayloadUnit(TroopType type, int32_t spawnKey, int32_t level, uint8_t sideFlag,
                                                     uint8_t markFlag, bool uncounted, FixedVector position) {
  return BuildScriptedUnit(type, spawnKey, level, sideFlag, markFlag, uncounted, position, false);
}

engine::GameObject* UnitStatsModel::BuildScriptedUnit(TroopType type, int32_t spawnKey, int32_t level, uint8_t sideFlag,
                                                      uint8_t markFlag, bool uncounted, FixedVector position,
                                                      bool record) {
  Spawned s = SpawnPrefab(PrefabEntryOf(type), type, level);
  if (s.object == nullptr) return nullptr;
  const int32_t battleId = TakeNextUnitId();
  SetupBattleUnit(*s.unit, *s.row, type, position, battleId, sideFlag, markFlag, level, false, uncounted);
  const bool exempt = IsHighLevelExempt(type);
  // ReplayDeployUnit repeats this rule for types above 199, so the two must change together or a
  // replayed unit would carry a different flag.
  s.unit->highLevelFlag = level >= 6 && !exempt ? 1 : 0;
  KeepBattleValue(battleId, spawnKey);
  if (record) RecordDeploy(battleId, type, position, level, sideFlag, markFlag);
  FinishSpawn(*s.unit, *s.row, type);
  return s.object;
}

engine::GameObject* UnitStatsModel::SpawnAbilityUnit(TroopType type, int32_t levelOverride, float x, float z) {
  // A replay builds the unit from its deploy record.
  if (BattleCommandLog::Instance().IsReplaying()) return nullptr;
  // An override of 0 means none. The resolved level is used for prefab, statistics and record, so
  // all three agree.
  const int32_t prefabLevel = levelOverride != 0 ? levelOverride : CurrentLevel(type);
  Spawned s = SpawnPrefab(PrefabEntryOf(type), type, prefabLevel);
  if (s.object == nullptr) return nullptr;
  const FixedVector position = FixedVector::FromFloats(x, z);
  // The id comes from the ability registry's counter, so an ability spawn does not shift the ids
  // of units deployed after it.
  const int32_t battleId = AbilityRegistry::Instance().spawnCounter++;
  const uint8_t side = type == TroopType::Decoy ? 1 : 0;
  // The unit stands at the level it was built at, which its record
  // carries: a replay builds it again from the record alike.
  SetupBattleUnit(*s.unit, *s.row, type, position, battleId, side, 0, prefabLevel, false, false);
  RecordDeploy(battleId, type, position, prefabLevel, side, 0);
  FinishSpawn(*s.unit, *s.row, type);
  if (s.row->id == TroopType::Decoy) s.unit->SetMoveTarget(1, nullptr, s.unit->GetPosition(), false);
  FlowLink& flow = FlowLink::Get();
  if (!flow.IsBoardBattleMode()) flow.OnUnitDeployed(type, s.object);
  return s.object;
}

// Unlike SpawnAbilityUnit, it takes its id from the battle's unit counter, stands on side 0 for
// every type and writes no deploy record.
engine::GameObject* UnitStatsModel::SpawnAbilityUnitAt(TroopType type, FixedVector position, int32_t prefabLevel) {
  Spawned s = SpawnPrefab(PrefabEntryOf(type), type, prefabLevel);
  if (s.object == nullptr) return nullptr;
  const int32_t battleId = TakeNextUnitId();
  // Set up at the level asked for, as the other spawns at a position are.
  SetupBattleUnit(*s.unit, *s.row, type, position, battleId, 0, 0, prefabLevel, false, false);
  FinishSpawn(*s.unit, *s.row, type);
  return s.object;
}

BattleUnit* UnitStatsModel::ReplayDeployUnit(const ReplayDeploy& record) {
  FlowLink& flow = FlowLink::Get();
  const TroopType type = record.troopType;
  // The unit screen shows every type on the prefab of type 13, as its touch deploy does.
  const UnitCountEntry prefabEntry = PrefabEntryOf(flow.IsUnitScreenMode() ? TroopType::Decoy : type);
  // The recorded level is used, not the current one, so upgrades made since the battle do not
  // alter its replay.
  Spawned s = SpawnPrefab(prefabEntry, type, record.level);
  if (s.object == nullptr) return nullptr;
  // Ability spawns take their ids from the ability registry's own range;
  // only an id of the unit counter moves the counter on.
  if (record.unitId < AbilityRegistry::kFirstSpawnId) SetNextUnitId(std::max(GetNextUnitId(), record.unitId + 1));
  const uint8_t side = record.sideFlag ? 1 : 0;
  SetupBattleUnit(*s.unit, *s.row, type, record.point, record.unitId, side, record.markFlag ? 1 : 0, record.level,
                  false, false);
  BattleState::TakeForPlayer(*s.unit);
  // Summons and scripted spawns (the types past the army's) carry the
  // high-level flag from level 6 on.
  const bool exempt = IsHighLevelExempt(type);
  // For types up to 199 the flag is not touched here, just as DeployUnit does not set it.
  if (TroopIndex(type) > 199) s.unit->highLevelFlag = record.level >= 6 && !exempt ? 1 : 0;
  PrepareFlyingType(*s.unit, type);
  FinishSpawn(*s.unit, *s.row, type);
  if (type == TroopType::BlockerWalker) s.unit->IgnoreBlockers();
  // A decoy stands where it was put: the ability's (on side 1) always, a
  // deployed one in a battle.
  if (s.row->id == TroopType::Decoy && (side != 0 || BattleState::IsInBattle())) {
    s.unit->SetMoveTarget(1, nullptr, s.unit->GetPosition(), false);
  }
  if (!flow.IsBoardBattleMode()) flow.OnUnitDeployed(type, s.object);
  return s.unit;
}

// Keep the returned handle: RemoveListener identifies the listener by it.
int64_t UnitStatsModel::AddListener(std::function<void(Change)> listener) {
  return UnitStatsModelListeners().Add(std::move(listener));
}

void UnitStatsModel::RemoveListener(int64_t handle) { UnitStatsModelListeners().Remove(handle); }

void UnitStatsModel::NotifyListeners(Change change) { UnitStatsModelListeners().Notify(change); }

// Enters the client session.
namespace {
// Exists for its constructor, which runs during static initialization and is given ResetToStart as
// this part's function; nothing else here calls that method.
const ClientSession::Part kSessionPart(SessionPart::UnitStatsModel, &UnitStatsModel::ResetToStart);
}  // namespace

}  // namespace game
