#pragma once
// The player's army and the unit statistics: the owned units by type (one
// UnitCountEntry per type, in the order of first addition), the army size
// (space the owned units occupy) and capacity, the statistics of a unit type
// at a level, the running battle unit id, and the set-up of battle units and
// the spawners that create them.
//
// A statistic at level n is the troop row's base plus the increments of the
// upgrade levels 1 to n (none for n <= 0, so a type at level 0 keeps its
// row's base). Statistics are floats until a unit is set up for battle,
// where each becomes a Fixed by truncation.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/UnitCountEntry.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleUnit;
struct ReplayDeploy;
struct TroopRow;

class UnitStatsModel : public ModelBase {
 public:
  static UnitStatsModel& Instance() { return InstanceOf<UnitStatsModel>(); }
  // Told when the production window's input is to start over (the open window resets it).
  enum class Change { ProductionInputReset };
  // The handle removes the listener again.
  static int64_t AddListener(std::function<void(Change)> listener);
  static void RemoveListener(int64_t handle);
  static void NotifyListeners(Change change);
  // The main scene's model reset: ClearAndRecalc (the capacity stays).
  void Reset() override { ClearAndRecalc(); }
  // Back to the state of construction, capacity and collider included.
  static void ResetToStart();

  // The highest grade searched for troops of kind 2, kept with the troop
  // table, whose grade search reads it.
  static inline int32_t& MaxGrade = TroopTable::MaxGrade;
  // The level the unit screens show as the top.
  static constexpr int32_t kMaxDisplayLevel = 12;
  // The notice of a lobby deploy past the space limit.
  static constexpr int32_t kLobbyFullText = 4336;

  // The upgrade lane of a unit type: 17 -> 1, 18 -> 2, below 6 -> 1, 6 to 10
  // -> 2, 11 to 16 -> 3, any other type 0 (logged).
  static int32_t GetLaneOfType(TroopType unitType);

  // ---- counts and army ----
  // The type's owned count; a type without entry gets one of count 0. In
  // the lobby battles the count of the lobby list's troop of that key (0
  // when it holds none).
  int32_t GetUnitCount(TroopType unitType);
  const UnitCountEntry* FindEntry(TroopType unitType) const { return ownedEntries_.find(unitType); }
  // The entries by type, in the order of first addition (the entry list).
  const engine::OrderedMap<TroopType, UnitCountEntry>& GetEntries() const { return ownedEntries_; }
  int32_t GetArmyCapacity() const { return armyCapacity_; }
  void SetArmyCapacity(int32_t capacity) { armyCapacity_ = capacity; }
  int32_t GetArmySize() const { return armySize_; }
  void SetArmySize(int32_t size) { armySize_ = size; }
  // The units waiting in all production queues.
  static int32_t GetTotalQueuedUnits();
  int32_t GetArmySizeWithQueued() const { return GetTotalQueuedUnits() + armySize_; }
  // Adds to a type's count (a new type gets an entry with the count); the
  // army size is the callers' to recompute.
  void AddCount(TroopType unitType, int16_t count);
  // One more unit, then the army size recomputed.
  void AddOne(TroopType unitType);
  // One more unit; the army size grows by its space.
  void AddOneIncremental(TroopType unitType);
  void AddUnits(TroopType unitType, int32_t n);
  // One unit less and its space off the army size; nothing at count 0.
  void RemoveOne(TroopType unitType);
  // Army size = sum of count x space over the entries.
  void RecalcArmySize();
  // The owned counts reply: cleared, then the counts in reply order.
  void LoadCounts(const engine::OrderedMap<TroopType, int32_t>& counts);
  // Next battle unit id 1, entries and battle id map emptied, size 0; the
  // capacity stays.
  void Clear();
  void ClearAndRecalc();
  // The army of the first tutorial battle.
  void SetTutorialArmy();
  // With an army of 14 or less asks the server for 15 - size units of type
  // 1; the granted units are added.
  void RequestArmyTopUp() const;
  // Adds the army capacity of the capacity building's level row; nothing
  // without one. The delta form adds capacity(new) - capacity(old).
  void AddCapacity(int32_t buildingType, int32_t level);
  void AddCapacityDelta(int32_t buildingType, int32_t newLevel, int32_t oldLevel);
  // The running battle unit id is the current battle's (Battle).
  int32_t GetNextUnitId() const;
  void SetNextUnitId(int32_t id);
  // Battle unit id -> spawn key of the scripted spawns.
  const engine::OrderedMap<int32_t, int32_t>& GetBattleIdMap() const { return battleIdMap_; }
  // The value kept for a scripted unit's battle id (the army space a lobby
  // battle frees when it falls); none for another unit.
  std::optional<int32_t> GetBattleValue(int32_t battleId) const;
  // Keeps the value under the battle id, replacing an older one.
  void KeepBattleValue(int32_t battleId, int32_t value) { battleIdMap_.insert_or_assign(battleId, value); }
  // The counts of one battle: battle unit ids start at 1 again and the
  // scripted spawns' id map is emptied; the army and its size stay.
  void ResetBattleCounts();

  // ---- statistics (a type without troop row is logged and reads 0) ----
  static float GetPrimaryStat(TroopType unitType, int32_t level);
  static float GetPrimaryStatAtCurrentLevel(TroopType unitType);
  static float GetPrimaryStatAtMaxDisplayLevel(TroopType unitType);
  static float GetBoostedPrimaryStat(TroopType unitType);
  static float GetSecondaryStat(TroopType unitType, int32_t level);
  static float GetSecondaryStatAtCurrentLevel(TroopType unitType);
  static float GetShieldStat(TroopType /*unitType*/, int32_t /*level*/) { return 0.0f; }
  static float GetShieldStatAtCurrentLevel(TroopType /*unitType*/) { return 0.0f; }
  static float GetFloatStatAtLevel(TroopType unitType, int32_t level);
  static float GetFloatStatAtLevelB(TroopType unitType, int32_t level) { return GetFloatStatAtLevel(unitType, level); }
  static float GetFloatStatAtCurrentLevel(TroopType unitType);
  // x (100 + attack bonus of the type's group) / 100: group 1 below 6 and
  // for 17, 3 for 11 to 16, 2 for the rest.
  static float GetBoostedFloatStat(TroopType unitType);
  static float GetFloatStatAtMaxDisplayLevel(TroopType unitType);
  static float GetFloatStatBAtMaxDisplayLevel(TroopType unitType) { return GetFloatStatAtMaxDisplayLevel(unitType); }
  static float GetSpeedStatAtLevel(TroopType unitType, int32_t level);
  static float GetSpeedStatAtMaxDisplayLevel(TroopType unitType);
  // Int statistic 1: column 9 plus level column 7 for types 13 to 16, else
  // column 6. Int statistic 2: column 11 plus column 8 for 11 to 16, else 7.
  static int32_t GetStatAtLevel(TroopType unitType, int32_t level);
  static int32_t GetStatAtCurrentLevel(TroopType unitType);
  static int32_t GetStat2AtLevel(TroopType unitType, int32_t level);
  static int32_t GetStat2AtCurrentLevel(TroopType unitType);
  // Troop columns 8, 10, 12 and 13.
  static int32_t GetRowValueA(TroopType unitType);
  static int32_t GetRowValueB(TroopType unitType);
  static int32_t GetRowValueC(TroopType unitType);
  static int32_t GetRowValueD(TroopType unitType);
  static float GetSpaceAsFloat(TroopType unitType);

  // ---- orderings ----
  // By lane, then by grade.
  static int32_t CompareByLane(const UnitCountEntry& a, const UnitCountEntry& b);
  // Stable: entries of equal lane and grade keep their order.
  static void SortByLane(std::vector<UnitCountEntry>& entries);
  // The owned types among 1 to 15, category 1, 2, then 3, each by grade.
  static std::vector<TroopType> GetOwnedTypesInOrder();
  // The pairs (keyed by decimal type id) inserted category by category in
  // ascending grade; keys that are no type of categories 1 to 3 are left out.
  static engine::OrderedMap<std::string, int32_t> OrderByCategory(const engine::OrderedMap<std::string, int32_t>& in);
  // The achievement events of the troops the two training buildings' levels
  // unlock.
  static void ReportUnlockedTroops();

  // ---- battle set-up and spawners ----
  // Configures a unit just created from its prefab: places it under the
  // battle root, counts its deployed space (unless uncounted, types up to
  // 199), then the row's set-up (TroopStats) with the side's bonuses and
  // the battle's modifier, the type-18 collider and the unit's after-spawn
  // hooks. A negative level means the type's current level.
  void SetupBattleUnit(BattleUnit& unit, const TroopRow& row, TroopType type, FixedVector position, int32_t battleId,
                       uint8_t sideFlag, uint8_t markFlag, int32_t level, bool hold, bool uncounted);
  // The bonus id's value of the first (own) table when the battle layout
  // flag differs from the unit's side flag, else of the second.
  static int32_t BonusFor(const BattleUnit& unit, int32_t bonusId);
  // value x (100 + b) / 100 for that bonus b (TroopStats::ApplyBonus).
  static Fixed ApplyBonus(const BattleUnit& unit, Fixed value, int32_t bonusId);

  // Each spawner records its unit as a deploy command (code 0), so a replay
  // rebuilds it; while the log replays, only the touch deploy spawns (the
  // records spawn the rest). Null when the prefab, its unit or the troop row
  // is missing.
  // The player's touch deploy: one owned unit of the type (none left: null).
  // In the lobby battles the touch carries a lobby troop key, not the
  // type: the lobby list's troop of that key is spawned at its level and
  // counted down; past the lobby's space limit (the hub shows a notice) or
  // with none left the deploy is refused before any count is taken.
  engine::GameObject* DeployUnit(TroopType type, float x, float z);
  // The lobby battles' entry of a lobby troop key: the lobby list's troop
  // type, count and level (type and count 0 when the list has none), and the
  // key.
  static UnitCountEntry LobbyEntryOf(int32_t lobbyKey);
  // One more unit of the entry would pass the lobby's army-space limit.
  static bool ExceedsLobbySpace(const UnitCountEntry& entry);
  // Units other battle units create.
  engine::GameObject* SpawnSummonedUnit(TroopType type, int32_t level, float x, float z);
  // Spawn records of a battle unit's script.
  engine::GameObject* SpawnScriptedUnit(TroopType type, int32_t spawnKey, int32_t level, uint8_t sideFlag,
                                        uint8_t markFlag, bool uncounted, float x, float z);
  // The ability base's units, under the ability registry's spawn ids.
  engine::GameObject* SpawnAbilityUnit(TroopType type, int32_t levelOverride, float x, float z);
  // The battle's own spawns, asked for inside its step: a raised or
  // converted unit or a summon's (SpawnAbilityUnitAt), a drop-in's payload
  // (SpawnPayloadUnit, set up as SpawnScriptedUnit). The simulation brings
  // them about alike live and in a replay, at the same place of the tick, so
  // they spawn both times and record nothing: a deploy record would build
  // the unit again only from the next frame on.
  engine::GameObject* SpawnAbilityUnitAt(TroopType type, FixedVector position, int32_t prefabLevel);
  engine::GameObject* SpawnPayloadUnit(TroopType type, int32_t spawnKey, int32_t level, uint8_t sideFlag,
                                       uint8_t markFlag, bool uncounted, FixedVector position);
  // A recorded deployment built again as the live spawner built it: the
  // type's prefab and statistics at the record's level, the record's id,
  // point, side (first flag) and mark (second flag), the parts the live
  // spawners give by type, then sound and the game flow's handlers. No
  // army count is taken. The unit counter is kept past an id it handed
  // out, so that ids taken live later in the battle do not collide. Null
  // when the prefab, its unit or the troop row is missing.
  BattleUnit* ReplayDeployUnit(const ReplayDeploy& record);

  void CreateTypeEighteenCollider();
  void DestroyTypeEighteenCollider();
  engine::GameObject* GetTypeEighteenCollider() const { return typeEighteenCollider_.Get(); }

  // ---- unit training ----
  // The open production window drops its hold and sync state unsent.
  static void ResetProductionWindowInput();

 private:
  friend class ModelBase;
  UnitStatsModel() = default;

  // The current level for a negative level.
  static int32_t LevelFor(TroopType type, int32_t level);
  UnitCountEntry& EntryOf(TroopType unitType);
  // The deploy sound of the spawners.
  static void PlayDeploySound(const TroopRow& row, TroopType type);
  // Prefab, row and component of a spawn; null when any is missing.
  struct Spawned {
    engine::GameObject* object = nullptr;
    BattleUnit* unit = nullptr;
    std::shared_ptr<const TroopRow> row;
  };
  static Spawned SpawnPrefab(const UnitCountEntry& prefabEntry, TroopType rowType, int32_t prefabLevel);
  // The scripted spawn's unit; its deploy record only when `record`.
  engine::GameObject* BuildScriptedUnit(TroopType type, int32_t spawnKey, int32_t level, uint8_t sideFlag,
                                        uint8_t markFlag, bool uncounted, FixedVector position, bool record);
  // Sound and the game flow's two unit-event handlers.
  static void FinishSpawn(BattleUnit& unit, const TroopRow& row, TroopType type);
  // Types 12 and 14 fly; type 14 also has its focus switch on. A deploy and
  // its replay both run it, so the replayed unit is the one that fought.
  static void PrepareFlyingType(BattleUnit& unit, TroopType type);
  int32_t TakeNextUnitId();

  int32_t armySize_ = 0;
  int32_t armyCapacity_ = 0;
  engine::OrderedMap<TroopType, UnitCountEntry> ownedEntries_;
  engine::OrderedMap<int32_t, int32_t> battleIdMap_;
  engine::Ref<engine::GameObject> typeEighteenCollider_;
};

}  // namespace game
