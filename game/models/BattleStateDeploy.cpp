// The deployments of a run: the squad dropping at a point, garrisons coming
// out at the buildings that fired, and the records of what the player's
// side deployed, which a retried stage brings back.

#include <utility>
#include <vector>

#include "game/data/MapObjectData.h"
#include "game/models/BaseLink.h"
#include "game/models/PlacedBuilding.h"
#include "game/models/SquadSet.h"
#include "game/models/BattleState.h"
#include "game/battle/units/CombatEntity.h"
#include "game/models/CurrentEntryManager.h"

namespace game {

namespace {

// The grid cell of the base's building behind the entity, as a point; (0, 0)
// when the base has no such building.
FixedVector CellOf(const CombatEntity& entity) {
  const PlacedBuilding* building = BaseLink::Get().FindBuildingById(entity.GetId());
  if (building == nullptr || building->GetRecord() == nullptr) return FixedVector{};
  const GridPoint cell = building->GetRecord()->cell;
  return FixedVector::FromFloats(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

}  // namespace

// The entity only supplies the drop point here. When several such buildings fire, the first one
// fixes the point, because StartSquadDeployment ignores later calls until ResetDeployments.
void BattleState::OnDropBuildingFired(CombatEntity& entity) { StartSquadDeployment(CellOf(entity)); }

void BattleState::StartSquadDeployment(FixedVector point) {
  if (squadDeployStarted) return;
  squadDeployStarted = true;
  squadDeployTimer = 0.0f;
  squadDeployRepeating = true;
  squadDeployPoint = point;
  // The first drop happens at once instead of after an interval. The repeat flag is set before
  // this call because the step clears it when no unit comes out; set afterwards, it would keep an
  // empty squad repeating.
  DeploySquadStep();
}

// Keeps one record per battle id. The record's started mark outlives its active mark, so a
// building whose garrison has run out does not start again when it fires a second time.
void BattleState::StartBuildingDeployment(CombatEntity& entity, int32_t battleId) {
  if (DeployPointRecord* record = deployPoints.find(battleId)) {
    if (record->started) return;
    record->started = true;
    record->timer = Fixed::Zero;
    record->active = true;
    record->point = CellOf(entity);
  } else {
    DeployPointRecord created;
    created.buildingBattleId = battleId;
    created.started = true;
    created.active = true;
    created.point = CellOf(entity);
    deployPoints.insert_or_assign(battleId, created);
  }
  // Both branches leave a record under this id, so the lookup finds one. The point is passed by
  // value, so the step may change the records without disturbing it.
  DeployAtBuildingStep(deployPoints.find(battleId)->point, battleId);
}

// The commander gets one try per run. If it does not come out, the same step goes on to a unit, so
// no interval is lost; the first null unit then ends the repeat.
void BattleState::DeploySquadStep() {
  SquadSet& squad = SquadSet::Instance();
  if (commanderFirst) {
    commanderFirst = false;
    // The units follow from the next step on.
    if (squad.DeployCommander(squadDeployPoint.x, squadDeployPoint.y, true) != nullptr) return;
  }
  if (squad.DeployUnit(squadDeployPoint.x, squadDeployPoint.y, true, 0) == nullptr) squadDeployRepeating = false;
}

void BattleState::DeployAtBuildingStep(FixedVector point, int32_t battleId) {
  engine::GameObject* deployed = CurrentEntryManager::Instance().DeployFromBuilding(point.x, point.y, true, TroopType{}, battleId);
  if (deployed != nullptr) return;
  // The record is looked up only after the deployment, which may have changed the records.
  // Clearing active ends the repeat for this building alone.
  if (DeployPointRecord* record = deployPoints.find(battleId)) record->active = false;
}

// Unlike the squad and the garrisons, a preset does not deploy at once: its first step comes after
// a full kPresetDeployInterval. Queuing the same id again revives its record and restarts the
// wait.
void BattleState::QueuePresetDeploy(int32_t presetId) {
  if (PresetDeployRecord* record = presetDeploys.find(presetId)) {
    record->active = true;
    record->timer = Fixed::Zero;
    return;
  }
  presetDeploys.insert_or_assign(presetId, PresetDeployRecord{presetId, Fixed::Zero, true});
}

void BattleState::DeployPresetStep(int32_t presetId) {
  if (BaseLink::Get().DeployFromSlot(true, presetId) != nullptr) return;
  if (PresetDeployRecord* record = presetDeploys.find(presetId)) record->active = false;
}

// Each source deploys at most once per call, and its timer restarts from zero, dropping any
// overshoot. With an interval of 1 second and a delta of 0.4, the timer reads 0.4, 0.8, 1.2, fires
// on the third call and restarts at 0, not 0.2.
void BattleState::StepDeployments(float delta) {
  if (squadDeployRepeating) {
    squadDeployTimer += delta;
    if (squadDeployTimer > kDeployInterval) {
      squadDeployTimer = 0.0f;
      DeploySquadStep();
    }
  }
  const Fixed step = Fixed::FromFloat(delta);
  const Fixed interval = Fixed::FromFloat(kDeployInterval);
  // By key: a deploy step may change the records.
  std::vector<int32_t> ids;
  ids.reserve(deployPoints.size());
  for (const auto& [id, record] : deployPoints) ids.push_back(id);
  for (int32_t id : ids) {
    DeployPointRecord* record = deployPoints.find(id);
    // A record may have gone or been stopped by a step earlier in this same loop, so both are
    // checked for each id.
    if (record == nullptr || !record->active) continue;
    record->timer = record->timer + step;
    if (record->timer > interval) {
      record->timer = Fixed::Zero;
      DeployAtBuildingStep(record->point, record->buildingBattleId);
    }
  }
  // One queued id is taken per call, and a value of zero or less means none is waiting. It is
  // queued before the loop below, so its timer already counts this call's delta.
  const int32_t queued = BaseLink::Get().PopNextPresetBuildingId();
  if (queued > 0) QueuePresetDeploy(queued);
  const Fixed presetInterval = Fixed::FromFloat(kPresetDeployInterval);
  ids.clear();
  for (const auto& [id, record] : presetDeploys) ids.push_back(id);
  for (int32_t id : ids) {
    PresetDeployRecord* record = presetDeploys.find(id);
    if (record == nullptr || !record->active) continue;
    record->timer = record->timer + step;
    if (record->timer > presetInterval) {
      record->timer = Fixed::Zero;
      DeployPresetStep(id);
    }
  }
}

namespace {

// The stat floats become Fixed; health and shield start at the maxima.
void FillSpawn(PendingSpawn& spawn, int32_t battleId, int32_t typeId, int32_t level, const std::string& prefabName,
               float maxHealth, float maxShield, float attackDamage, float x, float y, float z) {
  spawn.battleId = battleId;
  spawn.typeId = typeId;
  spawn.level = level;
  spawn.prefabName = prefabName;
  spawn.maxHealth = Fixed::FromFloat(maxHealth);
  spawn.maxShield = Fixed::FromFloat(maxShield);
  spawn.attackDamage = Fixed::FromFloat(attackDamage);
  // Copied from the converted maxima, so both pairs start exactly equal. CaptureStageSnapshot
  // later overwrites health and shield with the live values.
  spawn.health = spawn.maxHealth;
  spawn.shield = spawn.maxShield;
  spawn.x = x;
  spawn.y = y;
  spawn.z = z;
}

}  // namespace

void BattleState::AddPendingSpawn(int32_t battleId, int32_t typeId, const std::string& prefabName, Fixed rangeBonus,
                                  bool garrisoned, int32_t garrisonBuildingId, int32_t level, float maxHealth,
                                  float maxShield, float attackDamage, float x, float y, float z) {
  PendingUnitSpawn spawn;
  FillSpawn(spawn, battleId, typeId, level, prefabName, maxHealth, maxShield, attackDamage, x, y, z);
  spawn.garrisonBuildingId = garrisonBuildingId;
  spawn.rangeBonus = rangeBonus;
  spawn.garrisoned = garrisoned;
  // Appended without looking for an earlier record of the same battle id, so callers add each
  // deployed unit once.
  pendingUnitSpawns.push_back(std::move(spawn));
}

void BattleState::AddPendingCommanderSpawn(int32_t battleId, int32_t commanderTypeId, int32_t level,
                                           const std::string& prefabName, float maxHealth, float maxShield,
                                           float attackDamage, float moveSpeed, float x, float y, float z) {
  PendingCommanderSpawn spawn;
  FillSpawn(spawn, battleId, commanderTypeId, level, prefabName, maxHealth, maxShield, attackDamage, x, y, z);
  spawn.moveSpeed = Fixed::FromFloat(moveSpeed);
  pendingCommanderSpawns.push_back(std::move(spawn));
}

// The building id is the key. When a post already has a record, it comes back unchanged and the
// other arguments are ignored. The reference points into commanderPostRecords, so do not keep it
// past a later add or ResetDeployments.
CommanderPostRecord& BattleState::FindOrAddCommanderPost(int32_t commanderBattleId, int32_t buildingId, Fixed health,
                                                         int32_t postState, int32_t postValue, float x, float y,
                                                         float z) {
  for (CommanderPostRecord& record : commanderPostRecords) {
    if (record.buildingId == buildingId) return record;
  }
  CommanderPostRecord record;
  record.health = health;
  record.commanderBattleId = commanderBattleId;
  record.x = x;
  record.y = y;
  record.z = z;
  record.postState = postState;
  record.buildingId = buildingId;
  record.postValue = postValue;
  return commanderPostRecords.emplace_back(record);
}

// Clears the started marks as well as the timers, without which the next run's squad and garrisons
// would never start. It also drops the force records that RestoreCapturedForces works from.
void BattleState::ResetDeployments() {
  deployPoints.clear();
  squadDeployTimer = 0.0f;
  squadDeployStarted = false;
  squadDeployRepeating = false;
  squadDeployPoint = FixedVector{};
  commanderFirst = true;
  presetDeploys.clear();
  pendingUnitSpawns.clear();
  pendingCommanderSpawns.clear();
  commanderPostRecords.clear();
}

}  // namespace game
