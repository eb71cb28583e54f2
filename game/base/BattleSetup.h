#pragma once
// The garrisons of the base that is the battlefield: the compositions of
// its garrison buildings (type 19) as the server sent them, the copies the
// battle report and the blast read, where each building's units appear, and
// the units that came out of each building. In battles on the own base the
// compositions come from SquadPresets instead.
//
// A plain singleton, reset by the game flow (never by a model reset).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/models/UnitEntry.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleUnit;
class CombatEntity;
class TargetSensor;
struct CombatLevelRow;
struct SquadPresetRecord;

class BattleSetup {
 public:
  static constexpr int32_t kGarrisonType = 19;
  // Stationed units of this type add health to their building; those of
  // the blast type feed the blast when it falls.
  static constexpr TroopType kHealthTroopType = TroopTypeOf(2);
  static constexpr TroopType kBlastTroopType = TroopTypeOf(4);

  static BattleSetup& Instance();
  // A fresh instance, as constructed.
  static void ResetToStart();

  // Drops every table, the queue and the sensors and starts a new empty
  // current composition; `loaded` keeps its value.
  void Reset();

  // Stores the composition (replacing an earlier one), queues the id, keeps
  // two copies of its entries (troop and level; the count is not copied)
  // and sets the building's garrison health.
  void SetComposition(int32_t buildingId, std::shared_ptr<UnitComposition> composition);
  std::shared_ptr<UnitComposition> GetComposition(int32_t buildingId) const;
  // The level row's health plus the share of the stationed type-2 units'
  // health, then the structure health bonus of the battle, into both the
  // maximum and the current health of the building's battle entity.
  void ApplyGarrisonHealth(int32_t buildingId);

  // The first queued id, removed; -1 when none.
  int32_t PopQueuedSlot();

  void SetSpawnPosition(int32_t buildingId, Fixed x, Fixed y);
  // (-1, -1) when none is stored.
  FixedVector GetSpawnPosition(int32_t buildingId) const;

  // Takes the next unit out of the building's composition and spawns it at
  // the building's spawn position; null when there is no position, no
  // composition, nothing left, `spawn` is false, or the unit's prefab or row
  // is missing.
  engine::GameObject* DeployFromSlot(bool spawn, int32_t buildingId);

  // The destruction handler of a garrison building's battle entity: records
  // the loss, reports it in an attack on another player, then the blast and
  // the release of the units that came out.
  void OnGarrisonBuildingDestroyed(CombatEntity& entity);
  void ReleaseSpawnedUnits(int32_t buildingId);
  // ---- groups: entities that wait for one activation together ----
  void AddToGroup(int32_t groupId, CombatEntity* entity);
  // Records the activation (code 18, the entity's id) and activates the
  // entity's group.
  void ActivateGroupOf(CombatEntity& entity);
  // Activates the objects of the live entities of the group of the id; a
  // replay of code 18 runs it.
  void ActivateGroup(int32_t id);

  // The replay counterparts of spawning and destruction.
  void RegisterUnit(int32_t buildingId, BattleUnit& unit);
  void ReleaseRegisteredUnits(int32_t buildingId);

  // The blast amount of a fallen building: the sum of its type-4 units'
  // secondary statistic times the row's blast multiplier; 0 when there is
  // no blast. With a spawn position stored for the building, the blast
  // goes off there (SpawnBlast), with the row's second value as radius.
  Fixed GarrisonBlast(int32_t buildingId);
  // A blast zone of the amount and radius at the position: it hits the
  // ground units in its circle at once and lingers as scenery.
  void SpawnBlast(Fixed amount, int32_t radius, FixedVector position);
  // The level row's range bonus at the building's level; 0 without a
  // building, at level 0 or below, or without a row.
  float GetRangeBonus(int32_t buildingId) const;

  const engine::OrderedMap<int32_t, std::vector<UnitEntry>>& GetReportUnits() const { return reportCopies; }
  const std::vector<std::shared_ptr<TargetSensor>>& GetSpawnedSensors() const { return spawnedSensors; }

  // The garrison columns of the type-19 level row at a level; null without one.
  static std::shared_ptr<const CombatLevelRow> GetGarrisonRow(int32_t level);
  // The row's health plus its share of the stationed type-2 units' health
  // (at their stored levels, or all at the player's current level).
  static int32_t GarrisonHealth(const CombatLevelRow& row, const UnitComposition& composition, bool currentLevel);
  // A garrison as the garrison reply sends it: one entry per stationed unit,
  // the record's second value its level.
  static std::shared_ptr<UnitComposition> CompositionOf(const SquadPresetRecord& record);

  engine::OrderedMap<int32_t, std::vector<engine::Ref<BattleUnit>>> spawnedUnits;
  engine::OrderedMap<int32_t, std::vector<engine::Ref<BattleUnit>>> registeredUnits;
  std::shared_ptr<UnitComposition> currentComposition = std::make_shared<UnitComposition>();
  engine::OrderedMap<int32_t, std::shared_ptr<UnitComposition>> compositions;
  engine::OrderedMap<int32_t, FixedVector> spawnPositions;
  engine::OrderedMap<int32_t, std::vector<UnitEntry>> reportCopies;
  engine::OrderedMap<int32_t, std::vector<UnitEntry>> blastCopies;
  std::vector<int32_t> queuedBuildingIds;
  // True when the last garrison request has been answered.
  bool loaded = true;
  std::vector<std::shared_ptr<TargetSensor>> spawnedSensors;
  engine::OrderedMap<int32_t, std::vector<engine::Ref<CombatEntity>>> groups;

 private:
  BattleSetup() = default;
  void ReleaseUnits(engine::OrderedMap<int32_t, std::vector<engine::Ref<BattleUnit>>>& table, int32_t buildingId);
};

}  // namespace game
