/*
 * Keeps what each garrison building holds in a battle, lets its units out, and sends them off with
 * a blast when the building falls. The tables are keyed by building id. SetComposition stores the
 * live unit list with two copies, queues the id and raises the building's health; DeployFromSlot
 * then takes entries off a live list one call at a time. A spawn position has to be set first, or
 * no unit comes out. On the fall, ReleaseUnits blasts from an untouched copy, so units already let
 * out still count, and then makes the units leave.
 */
#include "game/base/BattleSetup.h"

#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/text/OrderedMap.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SquadPresets.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/BlastZone.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/FlowLink.h"
#include "game/models/FriendListService.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/base/SquadPresetsRequest.h"

namespace game {

namespace {

// The value is widened to 64 bits before it is multiplied, so a large health does not overflow 32
// bits.
Fixed FromInt(int32_t value) { return Fixed::FromRaw(int64_t{value} * Fixed::kOneRaw); }

}  // namespace

// The client session holds the object, which is made on first use.
BattleSetup& BattleSetup::Instance() {
  std::unique_ptr<BattleSetup>& held = ClientSession::Held<BattleSetup>();
  if (!held) held.reset(new BattleSetup());
  return *held;
}

// Assigns a fresh object over the held one, so the address stays the same and references taken
// earlier remain usable. Every member returns to its starting value, not just those Reset clears.
void BattleSetup::ResetToStart() { Instance() = BattleSetup(); }

// The current composition becomes a new empty object and not null. The old one is not cleared, so
// anyone still sharing it keeps its contents.
void BattleSetup::Reset() {
  spawnedUnits.clear();
  registeredUnits.clear();
  compositions.clear();
  spawnPositions.clear();
  reportCopies.clear();
  blastCopies.clear();
  queuedBuildingIds.clear();
  spawnedSensors.clear();
  groups.clear();
  currentComposition = std::make_shared<UnitComposition>();
}

// The group is created with its first entity. Null is ignored, but an entity added twice is listed
// twice.
void BattleSetup::AddToGroup(int32_t groupId, CombatEntity* entity) {
  if (entity == nullptr) return;
  groups.try_emplace(groupId).first->second.emplace_back(entity);
}

// The entity's own id is also the group id. The activation is logged here, before it happens;
// ActivateGroup by itself leaves no record.
void BattleSetup::ActivateGroupOf(CombatEntity& entity) {
  BattleCommandLog::Instance().RecordGroupActivate(entity.GetId());
  ActivateGroup(entity.GetId());
}

void BattleSetup::ActivateGroup(int32_t id) {
  const std::vector<engine::Ref<CombatEntity>>* group = groups.find(id);
  if (group == nullptr) return;
  // By index: an object's activation may add to the groups.
  for (size_t i = 0; i < group->size(); ++i) {
    // Entities that are gone by now are skipped.
    if (CombatEntity* entity = (*group)[i].Get(); BattleEntity::Present(entity)) entity->gameObject()->SetActive(true);
    // Looked up again after each activation, because adding a group may move the stored lists and
    // leave the old pointer dangling. As the size is read anew each round, entities that join this
    // group on the way are activated too.
    group = groups.find(id);
  }
}

// Null when there is no row for the level; the callers here check for it.
std::shared_ptr<const CombatLevelRow> BattleSetup::GetGarrisonRow(int32_t level) {
  return PlayerProfile::Instance().GetLevelRowOf<CombatLevelRow>(kGarrisonType, level);
}

// Only the unit id, turned into a troop type, and the count are read from the record. Every entry
// gets level 1, and the order is kept.
std::shared_ptr<UnitComposition> BattleSetup::CompositionOf(const SquadPresetRecord& record) {
  auto composition = std::make_shared<UnitComposition>();
  for (const UnitCountRecord& unit : record.units) composition->units.push_back(UnitEntry{TroopTypeOf(unit.unitId), 1, unit.count});
  return composition;
}

// Adds a share of the health of one troop type, kHealthTroopType, to the row's own health. With
// 1000 in the row, 50 percent, and two such entries of 75 and 76, the bonus is 151 x 50 / 100 =
// 75.5, rounded up to 76, giving 1076. currentLevel chooses the player's present level of that
// troop instead of the level in each entry.
int32_t BattleSetup::GarrisonHealth(const CombatLevelRow& row, const UnitComposition& composition, bool currentLevel) {
  float bonus = 0.0f;
  const float percent = row.GarrisonHealthSharePercent();
  if (percent > 0.0f) {
    if (GameDataRegistry::Instance().GetTroopRow(kHealthTroopType)) {
      const int32_t current = UnitLevelIndex::Instance().GetLevel(kHealthTroopType);
      for (const UnitEntry& entry : composition.units) {
        if (entry.unitId != kHealthTroopType) continue;
        bonus += UnitStatsModel::GetPrimaryStat(kHealthTroopType, currentLevel ? current : entry.level);
      }
    }
    // The share is taken from the whole sum, so rounding up happens once and not for each entry.
    bonus = bonus * percent / 100.0f;
  }
  return row.GarrisonMaxHealth() + static_cast<int32_t>(std::ceil(bonus));
}

// A null composition is stored as an empty one, so the building still has an entry in every table.
void BattleSetup::SetComposition(int32_t buildingId, std::shared_ptr<UnitComposition> composition) {
  if (!composition) composition = std::make_shared<UnitComposition>();
  // Copies are needed because deploying removes entries from the live list. They are made before
  // the composition is moved into its table below.
  reportCopies.insert_or_assign(buildingId, composition->CopyEntries());
  blastCopies.insert_or_assign(buildingId, composition->CopyEntries());
  compositions.insert_or_assign(buildingId, std::move(composition));
  // The id is queued on every call, so setting a building twice queues it twice.
  queuedBuildingIds.push_back(buildingId);
  // Has to follow the insert, since the health is worked out from the composition found in the
  // table.
  ApplyGarrisonHealth(buildingId);
}

// Returns the live object, not a copy: what a caller removes from it is gone from the table too.
// Null when nothing was set.
std::shared_ptr<UnitComposition> BattleSetup::GetComposition(int32_t buildingId) const {
  const std::shared_ptr<UnitComposition>* found = compositions.find(buildingId);
  return found != nullptr ? *found : nullptr;
}

// Does nothing if the composition, building, battle entity or level row is missing, so it takes
// effect only once the building has its battle entity.
void BattleSetup::ApplyGarrisonHealth(int32_t buildingId) {
  const std::shared_ptr<UnitComposition> composition = GetComposition(buildingId);
  Building* building = BaseView::Instance().FindBuildingById(buildingId);
  if (!composition || building == nullptr) return;
  CombatEntity* entity = building->GetBattleEntity();
  const auto row = GetGarrisonRow(building->GetLevel());
  if (entity == nullptr || !row) return;
  const int32_t health = GarrisonHealth(*row, *composition, false);
  Fixed value = FromInt(health);
  const int32_t p = BattleSettings::StructureHealthBonusPercent;
  if (p > 0) {
    // Multiplied before it is divided, then rounded down: a health of 1001 with a 10 percent bonus
    // gives 1001 x 110 / 100 = 1101.1, so 1101.
    const Fixed raised = Fixed::DivideByFloat(Fixed::MultiplyByFloat(value, static_cast<float>(p + 100)), 100.0f);
    value = FromInt(static_cast<int32_t>(std::floor(raised.ToFloat())));
  }
  // The maximum is raised first so that the new health fits under it. Both get the same value, so
  // the building stands at full health afterwards, whatever it had before.
  entity->SetMaxHealth(value);
  entity->SetHealth(value);
}

// First in, first out; -1 means the queue is empty.
int32_t BattleSetup::PopQueuedSlot() {
  if (queuedBuildingIds.empty()) return -1;
  const int32_t id = queuedBuildingIds.front();
  queuedBuildingIds.erase(queuedBuildingIds.begin());
  return id;
}

void BattleSetup::SetSpawnPosition(int32_t buildingId, Fixed x, Fixed y) {
  spawnPositions.insert_or_assign(buildingId, FixedVector{x, y});
}

// Answers (-1, -1) for a building without a position. DeployFromSlot and GarrisonBlast look in the
// table themselves and do not rely on this value.
FixedVector BattleSetup::GetSpawnPosition(int32_t buildingId) const {
  const FixedVector* found = spawnPositions.find(buildingId);
  return found != nullptr ? *found : FixedVector::FromFloats(-1.0f, -1.0f);
}

// Zero for an unknown building, one not yet built, or a level without a row.
float BattleSetup::GetRangeBonus(int32_t buildingId) const {
  Building* building = BaseView::Instance().FindBuildingById(buildingId);
  if (building == nullptr || building->GetLevel() <= 0) return 0.0f;
  const auto row = GetGarrisonRow(building->GetLevel());
  return row ? row->GarrisonRangeBonus() : 0.0f;
}

// Lets out the next entry of a building's list. Attack and clan war use the compositions held
// here, any other battle uses the squad presets, and outside a battle nothing comes out. Null
// means that no unit was made.
engine::GameObject* BattleSetup::DeployFromSlot(bool spawn, int32_t buildingId) {
  const FixedVector* position = spawnPositions.find(buildingId);
  if (position == nullptr) return nullptr;
  std::shared_ptr<UnitComposition> composition;
  if (const FlowLink& flow = FlowLink::Get(); flow.IsAttackMode() || flow.IsClanWarMode()) {
    composition = GetComposition(buildingId);
    if (!composition) composition = std::make_shared<UnitComposition>();
  } else if (BattleState::IsInBattle()) {
    composition = SquadPresets::Instance().GetComposition(buildingId);
  }
  // Returning here leaves the list as it was, so a call with spawn false uses up nothing.
  if (!composition || !spawn || composition->units.empty()) return nullptr;
  // Copied, because the next line removes the original from the list.
  const UnitEntry entry = composition->units.front();
  // The entry is spent from here on, even if its troop row or prefab turns out to be missing
  // below.
  composition->units.erase(composition->units.begin());
  const int32_t level = entry.GetLevel();

  auto row = GameDataRegistry::Instance().GetTroopRow(entry.unitId);
  if (!row) return nullptr;
  const std::string prefabName = entry.GetPrefabName();
  UnitStatsModel& stats = UnitStatsModel::Instance();
  // A replayed wave-defence stage lets its presets out as it did (see
  // BattleCommandLog::TakeOwnReplaySpawn).
  BattleCommandLog& log = BattleCommandLog::Instance();
  if (log.IsReplaying() && BattleState::Instance().IsReplayingStage()) {
    // The next id is only looked at here. It is advanced once the log hands over a recorded unit
    // for it; otherwise the normal path below takes the same id.
    const int32_t replayedId = stats.GetNextUnitId();
    if (CombatEntity* recorded = log.TakeOwnReplaySpawn(replayedId)) {
      stats.SetNextUnitId(replayedId + 1);
      return recorded->gameObject();
    }
  }
  // The effect is spawned with the player's present level of the troop, while the unit itself gets
  // the entry's level further down.
  engine::GameObject* spawned =
      BattleUnit::SpawnEffectWithValue(prefabName, UnitLevelIndex::Instance().GetLevel(entry.unitId));
  if (spawned == nullptr) return nullptr;
  // The unit comes out of the building: nothing may hit it on its way.
  if (auto* collider = spawned->GetComponent<engine::Collider>()) collider->SetEnabled(false);
  BattleUnit* unit = spawned->GetComponent<BattleUnit>();
  // An object without a BattleUnit is returned as it is, with no battle id, no log entry and no
  // place in the lists.
  if (unit == nullptr) return spawned;
  // The garrison's range bonus at the building's level.
  const Fixed slotBonus = Fixed::FromFloat(GetRangeBonus(buildingId));
  unit->SetExtraRange(slotBonus);
  unit->OnDeployHook(0);
  unit->deployedFromSlot = true;
  unit->SetLevel(level);

  const int32_t battleId = stats.GetNextUnitId();
  // The counter moves on before the unit is set up, so the id is already taken if anything asks
  // for the next one meanwhile.
  stats.SetNextUnitId(battleId + 1);
  stats.SetupBattleUnit(*unit, *row, row->id, *position, battleId, 1, 1, level, false, false);
  BattleCommandLog::Instance().RecordDeploy(battleId, entry.unitId, *position, level, true, true, true, slotBonus,
                                            buildingId, 0);
  // The game flow counts the garrison's losses like any unit's.
  unit->AddEventHandler(3, [](CombatEntity& e) { FlowLink::Get().OnUnitTargetChanged(e); });
  unit->AddEventHandler(1, [](CombatEntity& e) { FlowLink::Get().OnUnitLost(e); });
  unit->RegisterInWorld();
  unit->SetAttackDamage(UnitStatsModel::ApplyBonus(*unit, unit->GetAttackDamage(), 1));
  // The unit fights for the base: its secondary sensor leaves the seekers
  // and is kept with the garrison's.
  if (const std::shared_ptr<TargetSensor>& sensor = unit->GetSecondarySensor()) {
    // The sensor is taken out of the world's list but kept alive by the shared pointer stored
    // next.
    RemoveFirst(BattleWorld::Instance().GetSide2Sensors(), sensor.get());
    spawnedSensors.push_back(sensor);
  }
  BattleState::TakeForPlayer(*unit);
  // Comes after the damage bonus, so the pending spawn carries the unit's final health, shield and
  // damage.
  if (BattleState::IsInBattle()) {
    const engine::Vector3 local = spawned->transform()->localPosition();
    BattleState::Instance().AddPendingSpawn(battleId, TroopIndex(entry.unitId), prefabName, slotBonus, true, buildingId, level,
                                            unit->GetMaxHealth().ToFloat(), unit->GetMaxShield().ToFloat(),
                                            unit->GetAttackDamage().ToFloat(), local.x, local.y, local.z);
  }
  std::vector<engine::Ref<BattleUnit>>* list = spawnedUnits.find(buildingId);
  if (list == nullptr) {
    spawnedUnits.insert_or_assign(buildingId, std::vector<engine::Ref<BattleUnit>>{});
    list = spawnedUnits.find(buildingId);
  }
  // Kept as a Ref, so a unit that dies before the building falls can be recognised and skipped on
  // release.
  list->push_back(engine::Ref<BattleUnit>(unit));
  return spawned;
}

void BattleSetup::OnGarrisonBuildingDestroyed(CombatEntity& entity) {
  // The fall is raised as the entity leaves its state: one already dead is
  // killed again, and its garrison left and blasted the first time.
  if (entity.GetState() == CombatEntity::kStateDead) return;
  // The entity's id serves as the building id in the tables here.
  const int32_t id = entity.GetId();
  BattleCommandLog& log = BattleCommandLog::Instance();
  // Code 18: the replay releases the garrison at the same tick.
  if (log.IsRecording()) log.RecordGroupActivate(id);
  const FlowLink& flow = FlowLink::Get();
  // Only an attack on an opponent who is not a challenge is reported to the server. Without a
  // target profile the user id is sent empty.
  if (flow.IsAttackMode() && !flow.OpponentIsChallenge()) {
    const PlayerSummary* target = FriendListService::Instance().GetTargetProfile();
    ServerApi::ReportBattleEntity(id, target != nullptr ? target->userId : std::string());
  }
  // Comes last, after the fall is logged and reported, because it spawns the blast and empties the
  // building's unit list.
  ReleaseSpawnedUnits(id);
}

// Handles the units let out by DeployFromSlot; the next method handles those added by
// RegisterUnit. Both blast on each call, and GarrisonBlast keeps no mark of having run.
void BattleSetup::ReleaseSpawnedUnits(int32_t buildingId) { ReleaseUnits(spawnedUnits, buildingId); }

void BattleSetup::ReleaseRegisteredUnits(int32_t buildingId) { ReleaseUnits(registeredUnits, buildingId); }

void BattleSetup::ReleaseUnits(engine::OrderedMap<int32_t, std::vector<engine::Ref<BattleUnit>>>& table,
                               int32_t buildingId) {
  // Blasts before looking for units, so a garrison from which nobody came out still explodes.
  GarrisonBlast(buildingId);
  if (const std::vector<engine::Ref<BattleUnit>>* list = table.find(buildingId)) {
    // A copy: a unit leaving may change the lists.
    const std::vector<engine::Ref<BattleUnit>> units = *list;
    for (const engine::Ref<BattleUnit>& unit : units) {
      if (BattleEntity::Present(unit.Get())) unit->ExitGarrison(nullptr);
    }
  }
  // Erased after the units have left, so a second release finds none to send out.
  table.erase(buildingId);
}

// Lists a unit that already exists. Its secondary sensor leaves the world's list as in
// DeployFromSlot, but is not added to spawnedSensors.
void BattleSetup::RegisterUnit(int32_t buildingId, BattleUnit& unit) {
  std::vector<engine::Ref<BattleUnit>>* list = registeredUnits.find(buildingId);
  if (list == nullptr) {
    registeredUnits.insert_or_assign(buildingId, std::vector<engine::Ref<BattleUnit>>{});
    list = registeredUnits.find(buildingId);
  }
  list->push_back(engine::Ref<BattleUnit>(&unit));
  if (const std::shared_ptr<TargetSensor>& sensor = unit.GetSecondarySensor()) {
    RemoveFirst(BattleWorld::Instance().GetSide2Sensors(), sensor.get());
  }
}

// Sums the secondary stat of each kBlastTroopType entry at the entry's level and multiplies it by
// the row's factor: 40 and 60 with a factor of 3 give 300. The result is zero when no unit list
// applies, or when the building, its level row or such troops are missing.
Fixed BattleSetup::GarrisonBlast(int32_t buildingId) {
  const engine::OrderedMap<int32_t, std::vector<UnitEntry>>* copies = nullptr;
  const FlowLink& flow = FlowLink::Get();
  // Asked first, because a replayed stage also runs in replay mode and would otherwise pick
  // blastCopies.
  if (BattleState::Instance().IsReplayingStage()) {
    // A replayed wave-defence stage blasts with the presets it was fought
    // with (its start record's); the replay's flow is that of any replay.
    copies = &SquadPresets::Instance().unitListCopies;
  } else if (flow.IsAttackMode() || flow.IsClanWarMode() || flow.IsReplayMode()) {
    copies = &blastCopies;
  } else if (BattleState::IsInBattle()) {
    copies = &SquadPresets::Instance().unitListCopies;
  }
  const std::vector<UnitEntry>* units = copies != nullptr ? copies->find(buildingId) : nullptr;
  if (units == nullptr) return Fixed::Zero;
  Building* building = BaseView::Instance().FindBuildingById(buildingId);
  if (building == nullptr) return Fixed::Zero;
  const auto row = GetGarrisonRow(building->GetLevel());
  if (!row) {
    DebugLog::Error("BattleSetup: no garrison level row for level " + std::to_string(building->GetLevel()));
    return Fixed::Zero;
  }
  const int32_t multiplier = row->GarrisonBlastMultiplier();
  if (multiplier <= 0) return Fixed::Zero;
  Fixed sum = Fixed::Zero;
  if (GameDataRegistry::Instance().GetTroopRow(kBlastTroopType)) {
    for (const UnitEntry& entry : *units) {
      if (entry.unitId != kBlastTroopType) continue;
      sum = Fixed::AddFloat(sum, UnitStatsModel::GetSecondaryStat(kBlastTroopType, entry.level));
    }
  }
  if (sum <= Fixed::Zero) return Fixed::Zero;
  const Fixed amount = Fixed::MultiplyByFloat(sum, static_cast<float>(multiplier));
  // Without a spawn position no blast zone appears, but the amount is still returned.
  if (const FixedVector* position = spawnPositions.find(buildingId)) {
    SpawnBlast(amount, row->GarrisonBlastSecondValue(), *position);
  }
  return amount;
}

void BattleSetup::SpawnBlast(Fixed amount, int32_t radius, FixedVector position) {
  // Inside the tick in which the building fell, live and in a replay alike.
  BlastZone::Spawn(amount, radius, position);
}

// Enters the client session.
namespace {
// Registered while the program's statics are set up. Only the function's address is handed over,
// so no BattleSetup is made yet.
const ClientSession::Part kSessionPart(SessionPart::BattleSetup, &BattleSetup::ResetToStart);
}  // namespace

}  // namespace game
