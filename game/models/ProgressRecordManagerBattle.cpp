// The battle half of the commander roster: commanders deployed into the
// current battle, their set-up from row and record, and their skills. Every
// step that changes the battle goes into the command log, and the replay of
// a deploy builds the unit through the same set-up.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/models/SceneLink.h"
#include "game/models/ModelRequests.h"
#include "game/models/BaseLink.h"
#include "game/models/SquadSet.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/core/RandomService.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/CommanderRow.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/FlowLink.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneObjects.h"
#include "game/models/UnitStatsModel.h"
#include "game/core/BuildConfig.h"
#include "game/models/PlayerData.h"
#include "game/models/DeployBarLink.h"
#include "game/models/DeployBarModel.h"

namespace game {

namespace {

constexpr std::string_view kSkillEvent = "commander_skill";
constexpr std::string_view kSkillCategory = "battle";
constexpr std::string_view kSkillCustomEvent = "commander_skill_use";
constexpr std::string_view kBattleKindKey = "battle";
constexpr std::string_view kSkillKey = "skill";
constexpr std::string_view kLevelKey = "level";
// Voice kinds: 2 on deploy, 3 + index when a skill fires.
constexpr int32_t kDeployVoice = 2;
constexpr int32_t kSkillVoiceBase = 3;
constexpr int32_t kDeploySoundCount = 4;

// Null while there is no hub, so the callers test the result before using it.
DeployBarLink* Hub() { return DeployBarLink::Made(); }

// The commander row's values in the order the battle set-up reads them:
// battle values 1 to 5 are the float columns 19 to 23, 6 to 9 the columns
// 15 to 18; the four battle integers are the columns 24 to 27.
float BattleValue(const CommanderRow& row, int32_t n) {
  switch (n) {
    case 1: return row.baseStat3;
    case 2: return row.baseStat4;
    case 3: return row.column21;
    case 4: return row.column22;
    case 5: return row.column23;
    case 6: case 7: case 8: case 9:
      // Number 6 reads index 0 and number 9 reads index 3; the whole numbers are widened to float
      // so that one return type serves both kinds.
      return static_cast<float>(row.battleValues[static_cast<size_t>(n - 6)]);
    default: return 0.0f;
  }
}

// The key is the list's place in altTexts, so kDeployVoice, 2, picks the third list. The lines are
// copied, and the unit's table does not depend on the row staying loaded.
std::map<int32_t, std::vector<std::string>> VoiceTableOf(const CommanderRow& row) {
  std::map<int32_t, std::vector<std::string>> table;
  for (size_t kind = 0; kind < row.altTexts.size(); ++kind) table[static_cast<int32_t>(kind)] = row.altTexts[kind];
  return table;
}

// The spawned commander goes under the battle root keeping its rotation;
// without a view it takes the scene's shared audio source.
void PlaceSpawned(engine::GameObject& go, BattleUnit& unit) {
  if (engine::GameObject* root = SceneObjects::battleRoot.Get()) {
    engine::Transform* transform = go.transform();
    // Read before SetParent, so the value written back as the local rotation is the one the object
    // spawned with.
    const engine::Quaternion rotation = transform->rotation();
    transform->SetParent(root->transform());
    transform->SetLocalRotation(rotation);
  }
  if (!unit.GetView() && SceneObjects::audioSource) unit.SetView(SceneObjects::audioSource);
}

BattleUnit* SpawnCommander(const std::string& prefab) {
  engine::GameObject* go = PrefabSpawner::SpawnEffectB(prefab);
  if (go == nullptr) return nullptr;
  auto* unit = go->GetComponent<BattleUnit>();
  if (unit == nullptr) {
    DebugLog::Error("Commander prefab " + prefab + " holds no battle unit");
    // The spawned object is destroyed here, as the caller gets null and would have no way to
    // remove it.
    engine::Object::Destroy(go);
    return nullptr;
  }
  PlaceSpawned(*go, *unit);
  return unit;
}

// Names for the analytics event; a mode not listed gives an empty text.
std::string_view BattleKindName(GameMode mode) {
  switch (mode) {
    case GameMode::Campaign: return "campaign";
    case GameMode::Attack: return "attack";
    case GameMode::ClanWar: return "clan_war";
    case GameMode::Lobby: return "lobby";
    case GameMode::Board: return "board";
    default: return "";
  }
}

}  // namespace

std::optional<std::string> ProgressRecordManager::GetVoiceName(int32_t commanderId, int32_t kind) {
  const auto row = GameDataRegistry::Instance().GetCommanderRow(commanderId);
  if (!row) return std::nullopt;
  return row->GetRandomAltText(kind);
}

// ---- deploy and set-up ----

engine::GameObject* ProgressRecordManager::Deploy(int32_t commanderId, bool setUp, float x, float z) {
  const RecordPtr* found = records.find(commanderId);
  // The ready flag is what stops a commander from being deployed twice in one battle. Every
  // refusal comes before anything is stored, so a failed deploy leaves the commander ready.
  if (found == nullptr || !(*found)->ready) return nullptr;
  // A copy of the shared pointer keeps the record alive through the calls below, whatever happens
  // to the map entry.
  const RecordPtr record = *found;
  // Checked before the spawn, so a missing row leaves no object behind and uses up no battle id.
  const std::shared_ptr<const CommanderRow> row = GameDataRegistry::Instance().GetCommanderRow(commanderId);
  if (!row) {
    DebugLog::Error("No commander row " + std::to_string(commanderId) + " to deploy");
    return nullptr;
  }
  BattleUnit* unit = SpawnCommander(record->GetPrefabName());
  if (unit == nullptr) return nullptr;
  engine::GameObject* go = unit->gameObject();
  UnitStatsModel& stats = UnitStatsModel::Instance();
  // The id is taken once the spawn has succeeded: with the counter at 4, this unit is 4 and the
  // next one 5.
  const int32_t battleId = stats.GetNextUnitId();
  stats.SetNextUnitId(battleId + 1);
  unit->SetId(battleId);
  // Without set-up the unit has its id but is not in battleUnits, so FindEntity does not find it,
  // and the record stays ready. AttachEntity can enter such a unit later.
  if (!setUp) return go;

  // Read once, so the values that raise the unit and those recorded for the replay are the same.
  const ItemValues items = ItemCollectionModel::Instance().GetEquippedStats(commanderId);
  const FixedVector point = FixedVector::FromVector3(engine::Vector3{x, 0.0f, z});
  // The player's own commander is no guest; its record says the same.
  constexpr bool kGuest = false;
  // Done before SetupBattleEntity, here and in ReplayDeploy, so the set-up sees the same guest
  // setting in both.
  if (auto* commander = dynamic_cast<CommanderUnit*>(unit)) commander->SetGuest(kGuest);
  SetupBattleEntity(*unit, *row, *record, point, true, &items);
  unit->SnapMarkerObject();
  unit->SetVoiceTable(VoiceTableOf(*row));
  battleUnits.insert_or_assign(battleId, engine::Ref<BattleUnit>(unit));
  record->ready = false;
  record->battleId = battleId;
  battleRecords.insert_or_assign(battleId, record);

  std::map<ItemStatType, Fixed> recorded;
  // Each known key is written, with zero for one the items lack, so the recorded set has a fixed
  // shape. ReplayDeploy takes the zeros out again.
  for (ItemStatType key : kCommanderStatTypes) {
    const Fixed* v = items.find(key);
    recorded[key] = v != nullptr ? *v : Fixed::Zero;
  }
  // Level and variant are written down as they are now, because the replay rebuilds the unit from
  // the log and not from the roster.
  BattleCommandLog::Instance().RecordDeployCommander(battleId, commanderId, record->level, record->variant, point,
                                                     false, false, kGuest, recorded);
  // A squad's commander comes free; one from the commander list is paid.
  if (DeployBarLink* hub = Hub()) {
    hub->OnCommanderDeployed(battleId, commanderId, !SquadSet::Instance().IsDeployingCommander());
  }
  // The handlers capture nothing and look up the flow when they fire, so they hold no pointer that
  // could go stale.
  unit->AddEventHandler(3, [](CombatEntity& e) { FlowLink::Get().OnUnitTargetChanged(e); });
  unit->AddEventHandler(1, [](CombatEntity& e) { FlowLink::Get().OnUnitLost(e); });
  FlowLink::Get().OnCommanderDeployed(battleId, go);
  if (BaseLink& base = BaseLink::Get(); base.HasSoundPlayer()) {
    // The random offset runs from 0 to 3, which gives the sound ids 33 to 36.
    base.PlaySound(kDeploySoundFirst + RandomService::Instance().RangeInt(0, kDeploySoundCount));
    base.PlayUnitVoice(commanderId, kDeployVoice);
  }
  return go;
}

// Deploy and ReplayDeploy both build their unit here, so a replayed commander comes out like the
// first one. The order matters: base totals from the record and row, then the item bonuses on top
// of them, then the passive, and last the preparation that needs the finished values.
void ProgressRecordManager::SetupBattleEntity(BattleUnit& unit, const CommanderRow& row, ProgressRecord& record,
                                              FixedVector position, bool spawnHook, const ItemValues* itemValues) {
  // Turns a numbered row value into fixed point, the number type the unit's battle values use.
  auto value = [&row](int32_t n) { return Fixed::FromFloat(BattleValue(row, n)); };
  unit.SetPosition(position);
  unit.movementLayer = 0;
  // Each total is read now, so the entry bonuses of this moment apply.
  unit.SetMaxHealth(Fixed::FromFloat(record.GetTotalHealth()));
  unit.SetMaxShield(Fixed::FromFloat(record.GetTotalShield()));
  unit.SetAttackDamage(Fixed::FromFloat(record.GetTotalAttack()));
  unit.attackRange = value(1);
  unit.areaRadius = value(2);
  // These four are whole numbers in the row and go in without conversion.
  unit.projectileParamA = row.recordValues[0];
  unit.targetLayers = row.recordValues[1];
  unit.attackMode = row.recordValues[2];
  unit.damageKind = row.recordValues[3];
  unit.moveSpeed = Fixed::FromFloat(record.GetTotalMoveSpeed());
  unit.SetSpeed(value(7));
  unit.projectileParamD = value(9);
  unit.SetLevel(record.level);
  unit.commanderId = record.commanderId;
  unit.commanderVariant = record.variant;
  unit.hitRating = value(3);
  unit.secondRating = value(4);
  unit.SetAuxValue(value(8));
  // Null means no item bonuses, and the base values stand. The bonuses read what was set above, so
  // this block cannot move up.
  if (itemValues != nullptr) {
    // Each value is a fraction of the value it raises: 0.1 adds a tenth.
    for (const auto& [key, v] : *itemValues) {
      switch (key) {
        case ItemStatType::Health:
          // With 1000 health and a value of 0.1 this sets 1000 + 100 = 1100. A key occurs once in
          // the map, so a bonus is not applied on top of itself.
          unit.SetMaxHealth(Fixed::Add(unit.GetMaxHealth(), Fixed::Multiply(unit.GetMaxHealth(), v)));
          break;
        case ItemStatType::Attack: {
          const Fixed damage = unit.GetAttackDamage();
          unit.SetAttackDamage(Fixed::Add(damage, Fixed::Multiply(damage, v)));
          break;
        }
        case ItemStatType::Stat3:
          // Kept as it is on the unit; nothing is raised by it here.
          unit.itemValue3 = v;
          break;
        case ItemStatType::Stat4: {
          const Fixed aux = unit.GetAuxValue();
          unit.SetAuxValue(Fixed::Add(aux, Fixed::Multiply(aux, v)));
          break;
        }
        case ItemStatType::Stat5: {
          // Read through the getter but written to the field, so a limit the getter applies ends
          // up in the stored rating, even when the bonus is zero. That is why ReplayDeploy leaves
          // zero values out.
          const Fixed a = unit.GetHitRating();
          unit.hitRating = Fixed::Add(a, Fixed::Multiply(a, v));
          break;
        }
        case ItemStatType::Stat6: {
          const Fixed b = unit.GetSecondRating();
          unit.secondRating = Fixed::Add(b, Fixed::Multiply(b, v));
          break;
        }
        case ItemStatType::Skill1:
          // The three skill keys carry a whole number, not a fraction. SaturateToInt32 holds a
          // value that is too large at the limit, where a plain cast would be undefined.
          unit.boostedSkillA = engine::SaturateToInt32(v.ToFloat());
          break;
        case ItemStatType::Skill2:
          unit.boostedSkillB = engine::SaturateToInt32(v.ToFloat());
          break;
        case ItemStatType::Skill3:
          unit.boostedSkillC = engine::SaturateToInt32(v.ToFloat());
          break;
        default:
          break;
      }
    }
  }
  if (auto* commander = dynamic_cast<CommanderUnit*>(&unit)) {
    // A commander spawned again under an old battle id leaves no stale link
    // on the units, and its passive starts from its set-up values.
    commander->BindPassive();
    // Comes after the item bonuses; restarted earlier, the passive would start from the bare base
    // values.
    commander->RestartPassive();
  }
  unit.PrepareAfterSetup();
  // Both callers here pass true. With false the unit gets its path agent but AfterSpawnSetup is
  // not run.
  if (spawnHook) {
    unit.AfterSpawnSetup();
  } else {
    unit.CreatePathAgent();
  }
}

// Rebuilds a deploy from the log alone. No sound is played, the hub is not told and nothing is
// recorded again, so a replay does not add to the log it is read from.
CombatEntity* ProgressRecordManager::ReplayDeploy(const ReplayDeployCommander& d) {
  const std::shared_ptr<const CommanderRow> row = GameDataRegistry::Instance().GetCommanderRow(d.commanderId);
  if (!row) {
    DebugLog::Error("Replay of commander " + std::to_string(d.commanderId) + " without its row");
    return nullptr;
  }
  // The record holds only what the deploy record carries: level and variant.
  auto record = std::make_shared<ProgressRecord>(d.commanderId);
  record->level = d.level;
  record->variant = d.variant;
  BattleUnit* unit = SpawnCommander(ProgressRecord::PrefabNameOf(d.commanderId, d.variant));
  if (unit == nullptr) return nullptr;
  UnitStatsModel& stats = UnitStatsModel::Instance();
  // Ids handed out later stay in step with the record.
  stats.SetNextUnitId(std::max(stats.GetNextUnitId(), d.entityId + 1));
  // The recorded id is used, not a new one, because the skill entries of the log name their
  // commander by it.
  unit->SetId(d.entityId);
  if (auto* commander = dynamic_cast<CommanderUnit*>(unit)) commander->SetGuest(d.guest);
  // A zero is what the record holds for a key the items lacked: such a key
  // is left out, as it was on deploy (a rating raised by nothing would
  // still be clamped).
  ItemValues items;
  for (const auto& [key, v] : d.stats) {
    if (v != Fixed::Zero) items.insert_or_assign(key, v);
  }
  SetupBattleEntity(*unit, *row, *record, d.point, true, &items);
  BattleState::TakeForPlayer(*unit);
  unit->SnapMarkerObject();
  unit->SetVoiceTable(VoiceTableOf(*row));
  record->battleId = d.entityId;
  battleUnits.insert_or_assign(d.entityId, engine::Ref<BattleUnit>(unit));
  // The temporary record is entered for the battle alone and not in records, so a replay leaves
  // the player's roster as it was.
  battleRecords.insert_or_assign(d.entityId, record);
  return unit;
}

// Sets no battle id and registers nothing; the caller gives the unit its id and then calls
// AttachEntity.
BattleUnit* ProgressRecordManager::SpawnCommanderUnit(const std::string& prefab) { return SpawnCommander(prefab); }

// Enters a unit that was spawned elsewhere. Unlike Deploy it sets no battle values, writes nothing
// to the log and leaves the record's ready flag alone.
void ProgressRecordManager::AttachEntity(BattleUnit& unit, const RecordPtr& record) {
  if (!record) return;
  // The unit must already have its id, since both battle maps are keyed by it. A unit with an id
  // in use would replace the earlier entry.
  const int32_t battleId = unit.GetId();
  record->battleId = battleId;
  battleUnits.insert_or_assign(battleId, engine::Ref<BattleUnit>(&unit));
  battleRecords.insert_or_assign(battleId, record);
  if (const auto row = GameDataRegistry::Instance().GetCommanderRow(record->commanderId)) {
    unit.SetVoiceTable(VoiceTableOf(*row));
  }
  BaseLink::Get().PlayUnitVoice(record->commanderId, kDeployVoice);
}

BattleUnit* ProgressRecordManager::FindEntity(int32_t battleId) const {
  const engine::Ref<BattleUnit>* found = battleUnits.find(battleId);
  // Null has two meanings: the id is unknown, or its unit is gone while the entry remains. Callers
  // check the result with Present in either case.
  return found != nullptr ? found->Get() : nullptr;
}

ProgressRecordManager::RecordPtr ProgressRecordManager::GetRecord(int32_t battleId) const {
  const RecordPtr* found = battleRecords.find(battleId);
  return found != nullptr ? *found : nullptr;
}

ProgressRecordManager::RecordPtr ProgressRecordManager::FindBattleRecordByCommander(int32_t commanderId) const {
  for (const auto& [id, record] : battleRecords) {
    // If two records carry the same commander, the first in map order wins.
    if (record && record->commanderId == commanderId) return record;
  }
  return nullptr;
}

BattleUnit* ProgressRecordManager::FindEntityByCommander(int32_t commanderId) const {
  for (const auto& [id, ref] : battleUnits) {
    BattleUnit* unit = ref.Get();
    // Entries outlive their units, so Present is tested before the unit's fields are read.
    if (BattleEntity::Present(unit) && unit->commanderId == commanderId) return unit;
  }
  return nullptr;
}

BattleUnit* ProgressRecordManager::GetAnyLiveEntity() const {
  for (const auto& [id, ref] : battleUnits) {
    // Gives the first unit still present in map order; its state is not looked at.
    if (BattleUnit* unit = ref.Get(); BattleEntity::Present(unit)) return unit;
  }
  return nullptr;
}

void ProgressRecordManager::OnEntityRemoved(BattleUnit& unit) {
  if (!BattleEntity::Present(&unit) || unit.GetState() == CombatEntity::kStateDead) return;
  // The id alone is not enough: the unit must be the very one held under it, or a different unit
  // with the same id would mark this commander's card.
  if (FindEntity(unit.GetId()) != &unit) return;
  if (DeployBarLink* hub = Hub()) hub->OnCommanderDied(unit.GetId());
}

// Clears what belongs to one battle. The roster and its ready flags are untouched, so
// ResetForBattle is still needed before the commanders can be deployed again.
void ProgressRecordManager::ClearBattle() {
  battleUnits.clear();
  battleRecords.clear();
  pendingSkillBattleId = 0;
  pendingSkillIndex = 0;
  // Set directly and not through EndTargeting, so clearing the battle puts no cancel into the log.
  targetingState = AimingStep::None;
  ClearSpecialEffectFlag();
  tutorialCommander.Reset();
}

// ---- skills ----

void ProgressRecordManager::SelectCommanderUnit(int32_t battleId) {
  BattleUnit* unit = FindEntity(battleId);
  // A missing unit passes null on, which replaces the earlier selection instead of keeping it.
  CombatDataRegistry::Instance().SelectEntity(BattleEntity::Present(unit) ? unit : nullptr);
  // Aiming begun for the commander selected before is forgotten here, without a cancel entry in
  // the log.
  targetingState = AimingStep::None;
}

void ProgressRecordManager::SelectCommanderCard(CommanderUnit* commander) {
  if (!BattleEntity::Present(commander) || commander->GetState() == CombatEntity::kStateDead) return;
  const int32_t battleId = commander->GetId();
  // Commanders not entered in this battle's map are turned away, even if their id matches an
  // entry.
  if (FindEntity(battleId) != commander) return;
  // The card is marked if the hub is open; the unit is selected in either case.
  if (DeployBarLink* hub = DeployBarLink::Open()) hub->SelectCommanderByEntity(battleId);
  SelectCommanderUnit(battleId);
}

void ProgressRecordManager::SelectSkill(int32_t battleId, int32_t index, bool immediate) {
  // Must come first: it resets targetingState, which the rest of this method then sets.
  SelectCommanderUnit(battleId);
  BattleUnit* unit = FindEntity(battleId);
  const RecordPtr record = GetRecord(battleId);
  if (!BattleEntity::Present(unit) || !record) return;
  const int32_t skill = record->GetSkillId(index);
  // A boosted skill counts one level higher, so a stored level 3 is aimed and logged as 4.
  // FireSkill works out the same level again for the price.
  const int32_t level = record->GetSkillLevel(index) + (unit->IsBoostedSkill(skill) ? 1 : 0);
  // TargetUnit and TargetPoint are given a target but no commander or skill; they take both from
  // this pair.
  pendingSkillBattleId = battleId;
  pendingSkillIndex = index;
  CombatDataRegistry& aim = CombatDataRegistry::Instance();
  targetingState = aim.ChooseSkill(skill, level);
  // Logged whatever ChooseSkill answered, so the log holds refused attempts too.
  BattleCommandLog::Instance().RecordSkillSelect(skill, level, battleId, immediate);
  // A skill that can go off at once is confirmed on the commander itself when the caller asks for
  // it. In the other cases the state waits for TargetUnit or TargetPoint. EndTargeting is not
  // called on this path, so GetTargetingState still gives the answer after the cast.
  if (targetingState == AimingStep::Ready && immediate) {
    targetingState = aim.ConfirmSkillOnSelf();
    if (targetingState == AimingStep::Ordered) CastSkill(battleId, index);
  }
}

void ProgressRecordManager::TargetUnit(engine::GameObject* target) {
  const CombatEntity* entity = target != nullptr ? target->GetComponent<CombatEntity>() : nullptr;
  // A target without a present entity is not logged, but it is still put to ValidateTargetEntity
  // below, which decides.
  if (BattleEntity::Present(entity)) BattleCommandLog::Instance().RecordSkillTargetEntity(target);
  CombatDataRegistry& aim = CombatDataRegistry::Instance();
  // The touch is tested against the skill first, as the replay does.
  targetingState = aim.ValidateTargetEntity(target) ? aim.ConfirmSkillOnTarget(target) : aim.AimingState;
  if (targetingState != AimingStep::Ordered) return;
  CastSkill(pendingSkillBattleId, pendingSkillIndex);
  EndTargeting();
  // EndTargeting clears the state but not the pending pair, so the index is still valid here.
  if (DeployBarLink* hub = Hub()) hub->EndSkillAim(pendingSkillIndex);
}

void ProgressRecordManager::TargetPoint(float x, float z) {
  const FixedVector point = FixedVector::FromVector3(engine::Vector3{x, 0.0f, z});
  // Logged before the test, so points that are refused are in the log as well.
  BattleCommandLog::Instance().RecordSkillTargetPoint(point);
  CombatDataRegistry& aim = CombatDataRegistry::Instance();
  targetingState =
      aim.ValidateTargetPoint(point.x, point.y) ? aim.ConfirmSkillAtPoint(point.x, point.y) : aim.AimingState;
  if (targetingState != AimingStep::Ordered && !BattleState::IsInBattle()) return;
  CastSkill(pendingSkillBattleId, pendingSkillIndex);
  EndTargeting();
  if (DeployBarLink* hub = Hub()) hub->EndSkillAim(pendingSkillIndex);
}

void ProgressRecordManager::EndTargeting() {
  // With no aiming under way nothing is logged. After a cast in TargetUnit the state is Ordered,
  // not None, so that cast is followed by a cancel entry too.
  if (targetingState != AimingStep::None) BattleCommandLog::Instance().RecordSkillCancel();
  CombatDataRegistry::Instance().CancelSkill();
  targetingState = AimingStep::None;
}

void ProgressRecordManager::CastSkill(int32_t battleId, int32_t index) {
  FireSkill(battleId, index);
  BattleUnit* unit = FindEntity(battleId);
  // The unit is looked up after FireSkill, and without a present unit there is no slow motion. The
  // build switch turns it off as well.
  if (!BattleEntity::Present(unit) || BuildConfig::NoRequestPump) return;
  SceneLink::Get().StartSlowMotion();
}

// Does the accounting of a cast: counts the use, takes the price, starts the lock and timer, and
// reports it to server and analytics. The callers reach it after the aiming has answered.
void ProgressRecordManager::FireSkill(int32_t battleId, int32_t index) {
  const RecordPtr record = GetRecord(battleId);
  if (!record) return;
  BattleStatsModel::Instance().loaded = false;
  DeployBarLink* hub = Hub();
  // Without a hub, or below without a selected card, the method ends before anything is charged or
  // reported.
  if (hub == nullptr) return;
  const int32_t button = DeployBarModel::Instance().selectedCommanderSlot;
  if (button < 0) return;
  FlowLink& flow = FlowLink::Get();
  // Without this check an index of 3 would land on the first counter of the next card.
  if (index < 0 || index > 2) return;
  // The use counters lie in one row, three to a card: card 2 with skill index 1 gives 1 + 2 * 3 =
  // 7.
  const auto position = static_cast<size_t>(index) + static_cast<size_t>(button) * 3;
  const int32_t useCount = flow.CountSkillUse(position);
  BattleUnit* unit = FindEntity(battleId);
  if (!BattleEntity::Present(unit)) return;

  const GameMode mode = FlowLink::Get().Mode();
  const int32_t skill = record->GetSkillId(index);
  int32_t level = record->GetSkillLevel(index) + (unit->IsBoostedSkill(skill) ? 1 : 0);
  if (mode == GameMode::Lobby) {
    // Replaces the level worked out above, so the extra level of a boosted skill does not count in
    // a lobby battle.
    level = CombatDataRegistry::Instance().GetLobbySkillLevel(skill, record->commanderId, record->level);
  }
  const int32_t cost = GetSkillCost(skill, level, useCount);
  // Subtracted in 64 bits and then clamped: 30 points less a cost of 45 gives -15, stored as 0.
  const int64_t left = int64_t{PlayerData::GetCappedPoints()} - cost;
  PlayerData::SetCappedPoints(static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX)));
  // The first tutorial battle takes the points but sends no report to the server.
  if (!flow.IsFirstTutorialBattle()) {
    const int32_t kind = GetBattleKindCode(record->IsForeign(), mode);
    if (mode == GameMode::Lobby) {
      ModelRequests::Get().ReportLobbyCommanderPoints(record->commanderId, skill, kind, useCount, cost);
    } else {
      ModelRequests::Get().ReportCommanderPoints(flow.BattleReference(), record->commanderId, skill, kind, useCount, cost,
                                       mode == GameMode::Campaign ? 1 : 0);
    }
  }
  record->StartSkillLock();
  record->StartSkillTimer(index);
  // After the points have changed, so the bars show the new amount.
  hub->RefreshResourceBars();
  // Skill indexes 0 to 2 play voice kinds 3 to 5.
  BaseLink::Get().PlayUnitVoice(record->commanderId, kSkillVoiceBase + index);
  // Skill 12 becomes "skill_12".
  const std::string skillText = std::string(kSkillKey) + "_" + std::to_string(skill);
  AnalyticsBridge::TrackEvent(kSkillEvent, skillText, kSkillCategory, cost, "");
  AnalyticsBridge::TrackCustomEvent(kSkillCustomEvent,
                                    {{std::string(record->GetAnalyticsName()), "1"},
                                     {std::string(kBattleKindKey), std::string(BattleKindName(mode))},
                                     {std::string(kSkillKey), std::to_string(skill)},
                                     {std::string(kLevelKey), std::to_string(level)}});
}

int32_t ProgressRecordManager::GetSkillCost(int32_t skillId, int32_t level, int32_t useCount) {
  // Answered before any lookup, so the tutorial's price needs neither the skill's data nor its
  // level.
  if (FlowLink::Get().IsFirstTutorialBattle()) return kFirstTutorialSkillCost;
  const CombatDataEntry* entry = CombatDataRegistry::Instance().Find(skillId);
  if (entry == nullptr) return 0;
  const CombatDataLevel* levelEntry = entry->FindLevelEntry(level);
  if (levelEntry == nullptr) {
    DebugLog::Error("Skill " + std::to_string(skillId) + " has no level " + std::to_string(level) + "; it costs 0");
    return 0;
  }
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // Without the constants the factor is 1 and the exponent 1.5, so a price can still be worked
  // out.
  const float factor = constants != nullptr ? constants->CostScale : 1.0f;
  const float exponent = constants != nullptr ? constants->CostExponent : 1.5f;
  // Single precision throughout, as the cost has always been computed.
  const float x = static_cast<float>(levelEntry->IntParam1);
  // The price climbs with repeated use. With a base of 10, a factor of 1 and an exponent of 1.5,
  // the first use costs 10 and the second 10 * 2.83 = 28.3, rounded up to 29.
  const float cost = std::ceil(x * factor * std::pow(static_cast<float>(useCount), exponent));
  // A price too large for 32 bits stops at the limit, since casting such a float directly is
  // undefined.
  return engine::SaturateToInt32(cost);
}

void ProgressRecordManager::ShiftAllSkillTimers(int64_t pausedAtMs) {
  for (const auto& [id, record] : battleRecords) {
    if (!record) continue;
    // The same pause time goes to the three skills of each record in the battle, so their timers
    // are shifted from one common moment.
    for (int32_t index = 0; index < 3; ++index) record->ShiftSkillTimer(index, pausedAtMs);
  }
}

// These codes go out in the server reports, so the numbers must stay as they are. The player's own
// commanders use 1, 2, 5 and 7, foreign ones 3, 4 and 6.
int32_t ProgressRecordManager::GetBattleKindCode(bool foreign, GameMode mode) {
  if (!foreign) {
    switch (mode) {
      case GameMode::Campaign: return 1;
      case GameMode::Attack: return 2;
      case GameMode::ClanWar: return 5;
      case GameMode::Lobby: return 7;
      default: break;
    }
  } else {
    switch (mode) {
      case GameMode::Campaign: return 3;
      case GameMode::Attack: return 4;
      case GameMode::ClanWar: return 6;
      default: break;
    }
  }
  // A board battle shares code 1 with the player's own campaign, foreign or not. What is left,
  // such as a foreign commander in a lobby battle, gives 0.
  return mode == GameMode::Board ? 1 : 0;
}

}  // namespace game
