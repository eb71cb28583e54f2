// What a wave-defence stage keeps to be fought again: the snapshot taken at
// its start (the destruction, the buildings' health, the recorded forces'
// health and places), the map put back from it on a retry, the stage's
// drops from fallen enemies, its rewards and the timer operations.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/core/FixedVector.h"
#include "game/models/BaseLink.h"
#include "game/base/CommanderPostBuilding.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/BuildingKind.h"
#include "game/models/FlowLink.h"
#include "game/models/ProgressRecord.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/InventoryCounts.h"
#include "game/models/PickupRegistry.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneObjects.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/models/BaseLayout.h"

namespace game {

namespace {

// The recorded force of the battle id: its health, shield and place now.
template <class Record>
void CaptureForces(std::vector<Record>& records, int32_t list) {
  for (Record& record : records) {
    // Zeroed first, so a record whose unit is no longer in the list stays at zero, which
    // RestoreCapturedForces reads as fallen and does not spawn.
    record.health = Fixed::Zero;
    record.shield = Fixed::Zero;
  }
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(list)) {
    BattleUnit* unit = engine::ComponentOf<BattleUnit>(object.Get());
    if (!BattleEntity::Present(unit)) continue;
    for (Record& record : records) {
      if (record.battleId != unit->GetId()) continue;
      record.health = unit->GetHealth();
      record.shield = unit->GetShield();
      const engine::Vector3 local = object->transform()->localPosition();
      record.x = local.x;
      record.y = local.y;
      record.z = local.z;
    }
  }
}

}  // namespace

void BattleState::CaptureStageSnapshot(bool useMaximumHealth) {
  stageStartDamage = destroyedHealth;
  stageStartDamageByBuilding = damageByBuilding;
  // Emptied so that RestoreBuildings and RestoreCapturedForces act only on ids noted after this
  // snapshot, not on losses from before it.
  destroyedBuildingIds.clear();
  destroyedIdsOfType69.clear();
  buildingHealthSnapshot.clear();
  const int32_t bonus = InventoryCounts::Instance().GetOwnValue(kHealthBonusGroup);
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    Building* building = ref.Get();
    if (building == nullptr) continue;
    CombatEntity* entity = building->GetBattleEntity();
    // A building already dead gets no record. RestoreBuildings relies on that gap: it sets no
    // health for such a building, and puts one of the PaidLine kind back into the dead state.
    if (!BattleEntity::Present(entity) || entity->GetState() == CombatEntity::kStateDead) continue;
    BuildingHealthRecord record;
    // Only health can start from the maximum; the shield is taken as it stands. The bonus below
    // applies just in the maximum case and is worked out from the maximum, replacing this value.
    record.health = useMaximumHealth ? entity->GetMaxHealth() : entity->GetHealth();
    record.shield = entity->GetShield();
    if (useMaximumHealth && bonus > 0) record.health = WithHealthBonus(entity->GetMaxHealth(), bonus);
    // If two buildings share a data id, the first one's values are kept.
    if (!buildingHealthSnapshot.contains(building->GetDataId())) {
      buildingHealthSnapshot.insert_or_assign(building->GetDataId(), record);
    }
  }
  // The effects of production, resource and visitor buildings go quiet and
  // obstacles hide for the fight.
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    // A pass of its own, because the loop above skips buildings that are dead or have no battle
    // entity, and those must go quiet or hide too.
    Building* building = ref.Get();
    if (building == nullptr) continue;
    const BuildingKind kind = building->GetKind();
    if (kind == BuildingKind::Production || kind == BuildingKind::Resource || kind == BuildingKind::Visitor) {
      building->RequestStopVisuals();
    } else if (kind == BuildingKind::Obstacle) {
      building->RequestHideView();
    }
  }
  // Spawned list 3 is matched against the unit records and list 4 against the commander records.
  // ClearLiveForces empties the same two lists.
  CaptureForces(pendingUnitSpawns, 3);
  CaptureForces(pendingCommanderSpawns, 4);
  // The same rule as for the forces: a post whose commander is not found below keeps zero health
  // and is not restored.
  for (CommanderPostRecord& post : commanderPostRecords) post.health = Fixed::Zero;
  BaseView& view = BaseView::Instance();
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(4)) {
    BattleUnit* commander = engine::ComponentOf<BattleUnit>(object.Get());
    if (!BattleEntity::Present(commander) || !commander->playerSide) continue;
    for (CommanderPostRecord& post : commanderPostRecords) {
      if (post.commanderBattleId != commander->GetId()) continue;
      post.health = commander->GetHealth();
      const engine::Vector3 local = object->transform()->localPosition();
      post.x = local.x;
      post.y = local.y;
      post.z = local.z;
      // The cast gives null both for a missing building and for one of another type. The
      // commander's health and place are then still recorded, while the post's state, value and
      // flag keep what they had.
      if (const auto* building = dynamic_cast<const CommanderPostBuilding*>(view.FindBuildingById(post.buildingId))) {
        post.postState = building->GetStateKey();
        post.postValue = building->GetMode();
        post.restoreFlag = building->IsPostDestroyed();
      }
    }
  }
}

// Brings back whatever had health above zero at the snapshot. The buildings should stand again
// before this runs: posts and type-69 buildings are looked up by id, and one that is not found is
// passed over.
void BattleState::RestoreCapturedForces() {
  // Copies: a re-spawned unit is recorded again by its deployment.
  const std::vector<PendingUnitSpawn> units = pendingUnitSpawns;
  const std::vector<PendingCommanderSpawn> commanders = pendingCommanderSpawns;
  for (const PendingUnitSpawn& record : units) {
    if (record.health > Fixed::Zero) RespawnPendingUnit(record, record.x, record.z);
  }
  for (const PendingCommanderSpawn& record : commanders) {
    if (record.health > Fixed::Zero) RespawnPendingCommander(record, record.x, record.z);
  }
  BaseView& view = BaseView::Instance();
  for (const CommanderPostRecord& post : commanderPostRecords) {
    if (post.health <= Fixed::Zero) continue;
    if (auto* building = dynamic_cast<CommanderPostBuilding*>(view.FindBuildingById(post.buildingId))) {
      building->RestoreBattleState(post.commanderBattleId, post.health, post.postState, post.postValue,
                                   post.restoreFlag, post.x, post.y, post.z);
    }
  }
  // The type-69 buildings that stand again get their weapon back.
  for (int32_t id : destroyedIdsOfType69) {
    Building* building = view.FindBuildingById(id);
    auto* armed = building != nullptr ? dynamic_cast<ArmedStructure*>(building->GetBattleEntity()) : nullptr;
    if (BattleEntity::Present(armed)) armed->RebuildWeapon(true, building->GetLevel());
  }
  destroyedIdsOfType69.clear();
}

// The order matters: the row's setup comes first, then the recorded values over it, then side and
// garrison, and registration last. Without a troop row the unit keeps its recorded values and
// side, but is neither garrisoned, registered nor given handlers.
engine::GameObject* BattleState::RespawnPendingUnit(const PendingUnitSpawn& record, float x, float z) {
  engine::GameObject* object = BattleUnit::SpawnEffectWithValue(record.prefabName, record.level);
  BattleUnit* unit = object != nullptr ? object->GetComponent<BattleUnit>() : nullptr;
  if (unit == nullptr) return object;
  PlaceRespawned(*object, x, z);
  const auto row = GameDataRegistry::Instance().GetTroopRow(record.typeId);
  if (row) {
    // The row's values as the unit had them when deployed, on the side that
    // defends the base (the player's units hunt the stage's attackers); no
    // army space is taken again.
    UnitStatsModel::Instance().SetupBattleUnit(*unit, *row, row->id, FixedVector::FromFloats(x, z),
                                               record.battleId, kDefendingSide, 0, record.level, false, true);
  }
  // After the setup, so the health, shield, damage and id from the record win over those the row
  // gave.
  SetRecordedValues(*unit, record);
  unit->playerSide = true;
  unit->friendly = true;
  if (!row) return object;
  unit->inGarrison = false;
  if (record.garrisoned) EnterGarrison(*unit, record);
  unit->RegisterInWorld();
  if (record.garrisoned) {
    // Inside its building the unit is no target of the attackers' sensors.
    if (TargetSensor* sensor = unit->GetSecondarySensor().get()) {
      // Done after RegisterInWorld, so that an entry made by registering is taken out as well.
      RemoveFirst(BattleWorld::Instance().GetSide2Sensors(), sensor);
    }
  }
  AddFlowHandlers(*unit);
  return object;
}

void BattleState::EnterGarrison(BattleUnit& unit, const PendingUnitSpawn& record) {
  // It stands where its garrison keeps it, with the garrison's range.
  unit.speedOutsideGarrison = unit.moveSpeed;
  // The normal speed was saved on the line before; the other way round, the garrisoned speed would
  // be saved as the outside one.
  unit.moveSpeed = Fixed::FromFloat(kGarrisonedMoveSpeed);
  unit.SetRangeBonus(record.rangeBonus);
  unit.inGarrison = true;
  unit.MarkGarrisoned();
  unit.OnDeployHook(0);
  const FixedVector point = BaseLink::Get().GetSpawnPosition(record.garrisonBuildingId);
  // A point with either coordinate at zero or below counts as no position: (12, 0) is refused, and
  // the unit stays where PlaceRespawned put it.
  if (point.x > Fixed::Zero && point.y > Fixed::Zero) unit.SetPosition(point);
  std::vector<engine::Ref<BattleUnit>>* list = garrisonUnits.find(record.garrisonBuildingId);
  if (list == nullptr) {
    garrisonUnits.insert_or_assign(record.garrisonBuildingId, std::vector<engine::Ref<BattleUnit>>{});
    list = garrisonUnits.find(record.garrisonBuildingId);
  }
  list->push_back(engine::Ref<BattleUnit>(&unit));
}

// Takes the part that unit and commander records share, so both respawns use it. The maxima go in
// before the current values, so health and shield are set against the recorded limits. Move speed
// is not included, and the commander's respawn sets it itself.
void BattleState::SetRecordedValues(BattleUnit& unit, const PendingSpawn& record) {
  unit.SetId(record.battleId);
  unit.SetMaxHealth(record.maxHealth);
  unit.SetMaxShield(record.maxShield);
  unit.SetHealth(record.health);
  unit.SetShield(record.shield);
  unit.SetAttackDamage(record.attackDamage);
}

// Adds to the unit's handlers, so call it once per spawned unit or the events are passed on twice.
// The lambdas capture nothing and work on the entity they are handed.
void BattleState::AddFlowHandlers(BattleUnit& unit) {
  unit.AddEventHandler(3, [](CombatEntity& e) { FlowLink::Get().OnUnitTargetChanged(e); });
  unit.AddEventHandler(1, [](CombatEntity& e) { FlowLink::Get().OnUnitLost(e); });
}

// Follows the same order as RespawnPendingUnit, with the row's setup first and the recorded values
// over it. Without a commander row, the object comes back with its recorded values and side, but
// without the layer and the handlers.
engine::GameObject* BattleState::RespawnPendingCommander(const PendingCommanderSpawn& record, float x, float z) {
  BattleUnit* unit = ProgressRecordManager::SpawnCommanderUnit(record.prefabName);
  if (unit == nullptr) return nullptr;
  engine::GameObject* object = unit->gameObject();
  PlaceRespawned(*object, x, z);
  const auto row = GameDataRegistry::Instance().GetCommanderRow(record.typeId);
  if (row) {
    ProgressRecord progress(record.typeId);
    progress.level = record.level;
    ProgressRecordManager::SetupBattleEntity(*unit, *row, progress, FixedVector::FromFloats(x, z), true, nullptr);
  }
  SetRecordedValues(*unit, record);
  unit->movementLayer = 0;
  // The speed kept at deployment replaces the one left by the setup.
  unit->moveSpeed = record.moveSpeed;
  unit->SetLevel(record.level);
  unit->playerSide = true;
  unit->friendly = true;
  if (!row) return object;
  // On the commander layer, where a touch steers it again.
  object->SetLayer(SceneObjects::layers[SceneObjects::kCommanderLayer]);
  AddFlowHandlers(*unit);
  return object;
}

// The two numbers are ground coordinates: the object's x and z become the x and y of the battle's
// plane. An object without a battle entity stays where it was spawned.
void BattleState::PlaceRespawned(engine::GameObject& object, float x, float z) {
  BattleEntity* entity = object.GetComponent<BattleEntity>();
  if (entity != nullptr) entity->SetPosition(FixedVector::FromFloats(x, z));
}

// Destroys every object in both lists whatever its side, but leaves the records alone, since
// RestoreCapturedForces needs them. The lists are copied first because destroying may change them.
void BattleState::ClearLiveForces() {
  for (const int32_t list : {3, 4}) {
    const PrefabSpawner::ObjectList objects = PrefabSpawner::SpawnedList(list);
    for (const engine::Ref<engine::GameObject>& object : objects) {
      if (object) engine::Object::Destroy(object.Get());
    }
  }
  restorePending = true;
}

// Removes the remains, rebuilds, then sets health, in that order. A building that had 300 of 500
// health at the snapshot and fell later is rebuilt first, so the last loop finds it and sets it to
// 300.
void BattleState::RestoreBuildings() {
  BaseView& view = BaseView::Instance();
  for (const int32_t id : destroyedBuildingIds) {
    if (Building* building = view.FindBuildingById(id)) view.DestroyBuildingObjectNow(*building);
  }
  if (!destroyedBuildingIds.empty()) BaseLayout::Instance().RebuildBuildings(destroyedBuildingIds);
  destroyedBuildingIds.clear();
  // Without this return, an empty snapshot would send each PaidLine building with a battle entity
  // into the dead state below.
  if (buildingHealthSnapshot.empty()) return;
  for (const engine::Ref<Building>& ref : view.GetBuildings()) {
    Building* building = ref.Get();
    if (building == nullptr) continue;
    CombatEntity* entity = building->GetBattleEntity();
    if (entity == nullptr) continue;
    if (const BuildingHealthRecord* snapshot = buildingHealthSnapshot.find(building->GetDataId())) {
      entity->SetHealth(snapshot->health);
      entity->SetShield(snapshot->shield);
      if (HealthBarDiffers(*entity, *snapshot)) entity->RefreshHealthBar();
    } else if (building->GetKind() == BuildingKind::PaidLine) {
      // No record means it was not standing at the snapshot, so it goes back to being dead.
      entity->ChangeState(CombatEntity::kStateDead);
    }
  }
}

void BattleState::HideEnvironmentParticles() {
  engine::GameObject* root = engine::GameObject::Find(std::string(SceneObjects::kEnvironmentName));
  if (root == nullptr) return;
  // The argument true takes in inactive children too, so an effect whose object is switched off is
  // also found.
  for (engine::ParticleSystem* particles : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->gameObject()->SetActive(false);
  }
}

void BattleState::OnUnitDied(CombatEntity& entity) {
  const auto* unit = dynamic_cast<const BattleUnit*>(&entity);
  if (unit == nullptr || unit->playerSide) return;
  // The death event is raised as the state is left, so a unit already dead
  // is being killed again: it dropped the first time. (The unit's own death
  // lowers the count of enemies left, through the battle's host.)
  if (unit->GetState() == CombatEntity::kStateDead) return;
  // A unit marked to leave nothing draws nothing and counts no drop.
  if (unit->noDropFlag) return;
  // The id is taken before the counter rises, so each draw has its own id, counting from the
  // counter's present value.
  const int32_t dropId = dropCounter;
  // The battle's generator, as the spawn places: a run is reproducible
  // from its seed (the engine's generator is seeded from the clock).
  const int32_t draw = BattleRandom::RangeInt(0, 100);
  const auto row = GameDataRegistry::Instance().GetBattleRow(stage);
  // The draw is made before the row is looked up, so the generator advances equally whether or not
  // a drop follows. A chance of 30 drops on a draw of 30 but not on 31.
  if (row && row->DropChance() >= draw) {
    PickupRegistry::Instance().SpawnDrop(dropId, entity.gameObject()->transform()->position());
  }
  // Counts draws, not items: it rises even when the draw fails or the stage has no row.
  ++dropCounter;
}

// The ids of the previous rewards are cleared even when entries is null. Otherwise each entry goes
// to the registry, and its id is kept in the order given.
void BattleState::SetStageRewards(int32_t amount1, int32_t amount2, int32_t amount3, int32_t amount4,
                                  const std::vector<KindResultRecord>* entries) {
  resultAmounts = {amount1, amount2, amount3, amount4};
  newEntryIds.clear();
  if (entries == nullptr) return;
  TimedEntryRegistry& registry = TimedEntryRegistry::Instance();
  for (const KindResultRecord& entry : *entries) {
    registry.AddEntry(entry.kind, entry.id, entry.value1, entry.value2, entry.value3, entry.extra1);
    newEntryIds.push_back(entry.id);
  }
}

int32_t BattleState::ComputeGrowthCost(int32_t combatDataId, int32_t level, int32_t base) {
  // The commander skills' cost: the same level value, constants and
  // tutorial price.
  return ProgressRecordManager::GetSkillCost(combatDataId, level, base);
}

// ---- timers ----

void BattleState::StampTime(int32_t slot) {
  // A slot outside the array is ignored, so nothing is written past its ends.
  if (slot < 0 || slot >= static_cast<int32_t>(timestampSlots.size())) return;
  timestampSlots[static_cast<size_t>(slot)] = GameClock::NowMilliseconds();
}

void BattleState::StartTimer() { timerDeadline = GameClock::NowMilliseconds() + timerDuration; }

// Not a plain query: once the time has run out it resets the deadline to 0, which stands for no
// timer running and also reads as done.
bool BattleState::IsTimerDone() {
  if (timerDeadline == 0) return true;
  if (timerDeadline - GameClock::NowMilliseconds() > 0) return false;
  timerDeadline = 0;
  return true;
}

int32_t BattleState::GetTimerElapsed() const {
  // The start is the deadline less the duration. With a duration of 5000 ms, a deadline at 12000
  // and the clock at 9000, it gives 5000 + 9000 - 12000 = 2000 ms. It is meaningful only while a
  // deadline is set.
  return static_cast<int32_t>(int64_t{timerDuration} + GameClock::NowMilliseconds() - timerDeadline);
}

// Returns the share of time left, not the share used, together with the whole duration in
// milliseconds: 3000 left of 5000 gives 0.6 and 5000. A passed deadline gives 0, and a zero
// duration skips the division.
std::pair<float, float> BattleState::GetTimerFraction() const {
  const int64_t left = std::max<int64_t>(0, timerDeadline - GameClock::NowMilliseconds());
  const float duration = static_cast<float>(timerDuration);
  return {duration != 0.0f ? static_cast<float>(left) / duration : 0.0f, duration};
}

int32_t BattleState::GetSecondsLeft(int32_t total) const {
  // Held at zero once the time is over: of 30 seconds, 12 gone leaves 18, and 45 gone leaves 0
  // rather than -15.
  return std::max(0, total - GameClock::SecondsSince(cooldownStart));
}

}  // namespace game
