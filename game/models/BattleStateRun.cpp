// The end of a wave-defence stage: the tests that decide it, the result
// report and the wait for its reply, and the share of the base destroyed.

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Screen.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/models/SceneLink.h"
#include "game/models/ModelRequests.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/ControlLink.h"
#include "game/models/FlowLink.h"
#include "game/models/InventoryCounts.h"
#include "game/models/BaseLayout.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/SquadPresets.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/CurrentEntryManager.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/rows/TroopType.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/models/BattleScreenLink.h"
#include "game/ui/kit/Button2D.h"
#include "game/models/BattleState.h"
#include "game/models/PlacedObject.h"
#include "game/models/StageRankingModel.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/PathLineRenderer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/models/PickupRegistry.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/models/BattleStatsModel.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {

BattleScreenLink* OpenScreen() { return BattleScreenLink::Made(); }

// Troop type 8 never counts as a fighting enemy, nor do units in attack
// modes 3 and 4.
constexpr TroopType kUncountedUnitType = TroopType::Heavy8;

}  // namespace

void BattleState::SetPhase(int32_t value) {
  switch (value) {
    case kEnteredPhase:
      OpenRunStart();
      break;
    case kLoadingPhase:
      RequestStageData();
      break;
    case kWonPhase:
      ReportVictory();
      break;
    case kLostPhase:
    case kLeavingPhase:
      ReportDefeat();
      break;
    default:
      break;
  }
  phase = value;
}

namespace {

// The steps the victory and the defeat share: the stage's drops and enemies
// go, what was collected is sent, then the result.
void ReportStageResult(BattleState& state, int32_t result, int32_t enemies, int32_t waves) {
  state.stageActive = false;
  if (state.IsReplayingStage()) {
    // The map's side of the stage's end, as the battle had it; the report
    // went out when it was fought.
    PickupRegistry::Instance().ClearDrops();
    BattleState::RemoveEnemyUnits();
    state.FlushCollectedAmounts();
    return;
  }
  PopupManager& popups = PopupManager::Instance();
  popups.CloseMessageBox();
  popups.ShowWaitIndicator();
  PickupRegistry::Instance().ClearDrops();
  BattleState::RemoveEnemyUnits();
  state.FlushCollectedAmounts();
  state.resultReceived = false;
  ModelRequests::Get().ReportBattleResult(result, state.destructionPercent, state.stage, enemies, waves);
  AnalyticsBridge::TrackCustomEvent(
      BattleState::kStageEndEvent,
      {{std::string(BattleState::kStageKey), std::to_string(state.stage)},
       {std::string(BattleState::kDestructionKey), std::to_string(state.destructionPercent)}});
}

}  // namespace

void BattleState::ReportVictory() { ReportStageResult(*this, kResultWon, enemiesTotal, 0); }

// The enemies removed so far and the waves started.
void BattleState::ReportDefeat() { ReportStageResult(*this, kResultLost, enemiesTotal - enemiesLeft, wavesStarted); }

void BattleState::StepWon() {
  if (!resultReceived) return;
  resultReceived = false;
  PopupManager::Instance().HideWaitIndicator();
  if (BattleScreenLink* screen = OpenScreen()) {
    screen->RefreshResourceBar();
    screen->ShowVictory();
  }
  if (IsCheckpointStage()) checkpointStage = stage;
  if (stage <= bestStage) return;
  bestStage = stage;
  // A best stage past the last listed entry is not in the list the lobby
  // holds, so the lobby asks for it again.
  StageRankingModel& ranking = StageRankingModel::Instance();
  if (ranking.rankingThreshold < bestStage) ranking.listReceived = false;
  BattleStatsModel::Instance().Set(kBestStageStatsKey, std::to_string(stage));
}

void BattleState::StepLost() {
  if (!resultReceived) return;
  resultReceived = false;
  PopupManager::Instance().HideWaitIndicator();
  if (BattleScreenLink* screen = OpenScreen()) {
    screen->RefreshResourceBar();
    screen->ShowDefeat();
  }
}

bool BattleState::IsCheckpointStage() const {
  return checkpointInterval != 0 && stage % checkpointInterval == 1 && stage > checkpointStage &&
         destructionPercent <= GetCheckpointDamageLimit();
}

bool BattleState::AreEnemyUnitsCleared() const {
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(3)) {
    const BattleUnit* unit = engine::ComponentOf<BattleUnit>(object.Get());
    // A fallen unit's object stays on the map, but it fights no more.
    if (!BattleEntity::Present(unit) || unit->playerSide || unit->GetState() == CombatEntity::kStateDead) continue;
    if (unit->attackMode == 3 || unit->attackMode == 4 || unit->GetTroopType() == kUncountedUnitType) continue;
    return false;
  }
  return waveSchedule.empty();
}

bool BattleState::AreEnemyCommandersCleared() {
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(4)) {
    if (!object) continue;
    const BattleUnit* commander = engine::ComponentOf<BattleUnit>(object.Get());
    if (commander != nullptr && commander->GetState() == CombatEntity::kStateDead) continue;
    if (commander == nullptr || !commander->playerSide) return false;
  }
  return true;
}

bool BattleState::AreBuildingsDestroyed() {
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(1)) {
    const CombatEntity* entity = engine::ComponentOf<CombatEntity>(object.Get());
    if (entity == nullptr || entity->GetState() == CombatEntity::kStateDead) continue;
    // Objects placed from the map file and objects that are no target do
    // not have to fall.
    const auto* structure = dynamic_cast<const MapStructure*>(entity);
    if (structure != nullptr && (structure->inert || structure->unlisted)) continue;
    return false;
  }
  return true;
}

bool BattleState::AreDefencesDestroyed() {
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(2)) {
    const CombatEntity* entity = engine::ComponentOf<CombatEntity>(object.Get());
    if (entity != nullptr && entity->GetState() != CombatEntity::kStateDead) return false;
  }
  return true;
}

void BattleState::RemoveEnemyUnits() {
  // A copy: the destroyed objects leave the list at the frame's end, but
  // stay safe should one leave it sooner.
  const PrefabSpawner::ObjectList units = PrefabSpawner::SpawnedList(3);
  for (const engine::Ref<engine::GameObject>& object : units) {
    const BattleUnit* unit = engine::ComponentOf<BattleUnit>(object.Get());
    if (BattleEntity::Present(unit) && !unit->playerSide) engine::Object::Destroy(object.Get());
  }
}

void BattleState::OnBuildingDestroyed(CombatEntity& entity) {
  engine::GameObject* object = entity.gameObject();
  const PlacedObject* mapObject = object != nullptr ? object->GetComponent<PlacedObject>() : nullptr;
  if (mapObject == nullptr) return;
  const int32_t id = mapObject->GetDataId();
  // A building counts once, however often its fall is reported: a second
  // report must not destroy more of the base than it has.
  if (std::find(destroyedBuildingIds.begin(), destroyedBuildingIds.end(), id) != destroyedBuildingIds.end()) return;
  destroyedBuildingIds.push_back(id);
  const MapObjectData* record = mapObject->GetRecord();
  if (record != nullptr && record->typeId == kRebuiltWeaponType) destroyedIdsOfType69.push_back(id);
  if (record != nullptr && FlowLink::Get().IsScoredBuildingKind(record->kind)) {
    if (const CombatEntity* counted = mapObject->GetBattleEntity()) {
      destroyedHealth = destroyedHealth + counted->GetMaxHealth();
      RecomputeDestruction();
    }
  }
  if (record != nullptr && record->kind == BuildingKind::ItemSlots) ReleaseGarrison(entity.GetId());
}

void BattleState::ReleaseGarrison(int32_t buildingId) {
  const std::vector<engine::Ref<BattleUnit>>* list = garrisonUnits.find(buildingId);
  if (list == nullptr) return;
  // A copy: a unit leaving may end up changing the lists.
  const std::vector<engine::Ref<BattleUnit>> units = *list;
  for (const engine::Ref<BattleUnit>& ref : units) {
    BattleUnit* unit = ref.Get();
    if (!BattleEntity::Present(unit)) continue;
    try {
      unit->ExitGarrison(nullptr);
    } catch (const std::exception& e) {
      // One unit that cannot leave keeps none of the others inside.
      DebugLog::Error(std::string("garrison release: ") + e.what());
    }
  }
}

void BattleState::ClearBuildingDamage(CombatEntity& entity) {
  const PlacedObject* mapObject = entity.gameObject()->GetComponent<PlacedObject>();
  if (mapObject == nullptr) return;
  Fixed* damage = damageByBuilding.find(mapObject->GetDataId());
  if (damage == nullptr) return;
  destroyedHealth = destroyedHealth - *damage;
  *damage = Fixed::Zero;
  RecomputeDestruction();
}

void BattleState::RecomputeDestruction() {
  if (totalBuildingHealth != Fixed::Zero) {
    const Fixed share = Fixed::MultiplyByFloat(Fixed::Divide(destroyedHealth, totalBuildingHealth), 100.0f);
    // A share of the base: never below none or above all of it, whatever
    // the tallies (a bonus that changed since the total was taken).
    destructionPercent = std::clamp(engine::SaturateToInt32(std::trunc(share.ToFloat())), 0, 100);
  }
  if (BattleScreenLink* screen = OpenScreen()) screen->ShowBaseHealth(destructionPercent);
}

// ---- the run's course ----

namespace {

// A run's recording begins with its first stage, as the other modes' battles
// are recorded: its spawns and drops draw from the seed the log chooses, not
// from what earlier battles left in the generator, and its start record
// keeps the base the run is fought on for the replay. The later stages are
// turns of the same recording; one begins anew only where a restart of the
// game cut the run's.
void StartStageRecording(BattleState& state, bool carriedState) {
  BattleCommandLog::Instance().StartRecording();
  WaveStageStart start;
  start.stage = state.stage;
  start.carriedState = carriedState;
  start.firstUnitId = UnitStatsModel::Instance().GetNextUnitId();
  if (const BaseLayout::Placements* placements = BaseLayout::Instance().placements) {
    for (const auto& [id, record] : *placements) {
      if (!record) continue;
      start.layout.push_back(ReportBuildingOf(*record));
      start.layoutStates.push_back(record->state);
    }
  }
  for (const auto& [id, entry] : CurrentEntryManager::Instance().ownEntries) {
    WaveStageStart::Garrison garrison{id, entry.usedSpace, entry.capacity, {}};
    for (const UnitEntry& unit : entry.composition) {
      garrison.units.push_back(UnitEntry{unit.unitId, unit.count, unit.GetLevel()});
    }
    start.garrisons.push_back(std::move(garrison));
  }
  const SquadPresets& presets = SquadPresets::Instance();
  for (const auto& [id, composition] : presets.compositions) {
    WaveStageStart::Garrison preset{id, 0, 0, {}};
    if (composition) {
      for (const UnitEntry& unit : composition->units) {
        preset.units.push_back(UnitEntry{unit.unitId, unit.count, unit.GetLevel()});
      }
    }
    start.presets.push_back(std::move(preset));
  }
  if (presets.queuedBuildingIds) start.queuedPresets = *presets.queuedBuildingIds;
  for (const auto& [key, entry] : PickupRegistry::Instance().Entries()) {
    start.pickups.push_back({key, entry.kind, entry.type, entry.values});
  }
  state.recordedStart = std::move(start);
}

}  // namespace

void BattleState::EnterMode() {
  GameDataRegistry::Instance().PreloadBattleTables();
  SetPhase(kEnteredPhase);
  modeEntered = true;
}

void BattleState::OpenRunStart() {
  ConsumeEntry();
  if (openResultSubmitWaitStep != nullptr) openResultSubmitWaitStep();
  AnalyticsBridge::TrackCustomEvent(kModeStartEvent, {{std::string(kStageKey), std::to_string(checkpointStage)}});
}

int32_t BattleState::GetLastStage() {
  const std::shared_ptr<const BattleTable> table = GameDataRegistry::Instance().GetBattleTable();
  return table ? table->maxId() : 0;
}

void BattleState::SetupBattle() {
  stage = checkpointStage;
  focusedStage = 0;
  wavesStarted = 0;
  enemiesLeft = 0;
  stage = std::min(stage, GetLastStage());
  BaseLayout::Instance().Load(false);
  BeginRun();
  ResetStageValues();
  CaptureStageSnapshot(true);
  StartStageRecording(*this, false);
  LoadStageForces();
  if (BattleScreenLink::openStep != nullptr) BattleScreenLink::openStep(destructionPercent);
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  BattleStatsModel& stats = BattleStatsModel::Instance();
  if (stats.GetValue(kFirstStatsKey) == 0) stats.Add(kFirstStatsKey, 1);
}

void BattleState::EnterStageReplay() {
  if (!replayStart) return;
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.targetPlacements = {};
  const std::vector<int32_t>& states = replayStart->layoutStates;
  for (size_t i = 0; i < replayStart->layout.size(); ++i) {
    std::shared_ptr<MapObjectData> record = MapObjectDataOf(replayStart->layout[i]);
    if (i < states.size()) record->state = states[i];
    loader.targetPlacements.insert_or_assign(record->id, std::move(record));
  }
  replayingStage = true;
  stage = replayStart->stage;
  phase = kFightPhase;
}

void BattleState::BeginStageReplay() {
  if (!replayingStage) return;
  // The live set-up's order on the replay's seed: the stage's values, the
  // base's health recorded, then its forces from the stage data, which draw
  // on the battle's generator as they did when it was fought.
  focusedStage = 0;
  if (replayStart) {
    UnitStatsModel::Instance().SetNextUnitId(replayStart->firstUnitId);
    // The garrisons the buildings release are the ones the stage began with.
    auto& own = CurrentEntryManager::Instance().ownEntries;
    keptGarrisons = own;
    own.clear();
    for (const WaveStageStart::Garrison& g : replayStart->garrisons) {
      own.insert_or_assign(g.buildingId, GarrisonEntry{g.buildingId, g.usedSpace, g.capacity, g.units});
    }
    // So are the presets, and the order their buildings begin letting
    // them out in (a building queued again starts its timer again).
    SquadPresets& presets = SquadPresets::Instance();
    keptPresets = KeptPresets{presets.compositions, presets.unitListCopies, presets.queuedBuildingIds};
    presets.compositions.clear();
    presets.unitListCopies.clear();
    for (const WaveStageStart::Garrison& g : replayStart->presets) {
      auto composition = std::make_shared<UnitComposition>();
      composition->units = g.units;
      presets.unitListCopies.insert_or_assign(g.buildingId, composition->CopyEntries());
      presets.compositions.insert_or_assign(g.buildingId, std::move(composition));
    }
    presets.queuedBuildingIds = replayStart->queuedPresets;
  }
  BeginRun();
  // The fought stage emptied the pickups before its set-up reply registered
  // the ones its drops show; the run's later entries would give the
  // replay's drops kinds its battle's never had.
  ResetStageState();
  if (replayStart) {
    for (const WaveStageStart::Pickup& p : replayStart->pickups) {
      PickupEntry entry;
      entry.kind = p.kind;
      entry.type = p.type;
      entry.values = p.values;
      PickupRegistry::Instance().Put(p.key, std::move(entry));
    }
  }
  CaptureStageSnapshot(true);
  LoadStageForces();
  replayFightBegun = false;
  // Until the recorded fight's first tick, the run's start as the fought
  // stage stood while its loadout was chosen.
  phase = kEnteredPhase;
  replayHeld = true;
  BattleWorld::Instance().stopped = true;
}

void BattleState::EndStageReplay() {
  if (!replayingStage) return;
  replayingStage = false;
  replayHeld = false;
  replayFightBegun = false;
  replayStart.reset();
  if (keptGarrisons) CurrentEntryManager::Instance().ownEntries = std::move(*keptGarrisons);
  keptGarrisons.reset();
  if (keptPresets) {
    SquadPresets& presets = SquadPresets::Instance();
    presets.compositions = std::move(keptPresets->compositions);
    presets.unitListCopies = std::move(keptPresets->copies);
    presets.queuedBuildingIds = std::move(keptPresets->queued);
  }
  keptPresets.reset();
  stageActive = false;
  phase = 0;
}

void BattleState::BeginRun() {
  ComputeTotalBuildingHealth();
  destroyedHealth = Fixed::Zero;
  stageStartDamage = Fixed::Zero;
  destructionPercent = 0;
  damageByBuilding.clear();
  stageStartDamageByBuilding.clear();
  pendingUnitSpawns.clear();
  pendingCommanderSpawns.clear();
  commanderPostRecords.clear();
  buildingHealthSnapshot.clear();
  destroyedBuildingIds.clear();
  destroyedIdsOfType69.clear();
  stageActive = true;
  runStartReceived = false;
  ControlLink::ResetBattleItems();
}

Fixed BattleState::WithHealthBonus(Fixed health, int32_t bonus) {
  // In 128 bits: a large bonus on a large health must not wrap the product.
  const __int128 raw = static_cast<__int128>(health.Raw()) * (int64_t{bonus} + 100) / 100;
  const __int128 top = std::numeric_limits<int64_t>::max();
  const __int128 bottom = std::numeric_limits<int64_t>::min();
  return Fixed::FromRaw(static_cast<int64_t>(std::clamp(raw, bottom, top)));
}

void BattleState::ComputeTotalBuildingHealth() {
  // Anew at every run: the base may have grown since the last one.
  totalBuildingHealth = Fixed::Zero;
  const int32_t bonus = InventoryCounts::Instance().GetOwnValue(kHealthBonusGroup);
  const BaseLayout::Placements* placements = BaseLayout::Instance().placements;
  if (placements == nullptr) return;
  const BaseView& view = BaseView::Instance();
  for (const auto& [id, record] : *placements) {
    if (!record || !FlowLink::Get().IsScoredBuildingKind(record->kind)) continue;
    const Building* building = view.FindBuildingById(record->id);
    if (building == nullptr || building->GetLevel() <= 0) continue;
    if (const CombatEntity* entity = building->GetBattleEntity()) {
      totalBuildingHealth = totalBuildingHealth + WithHealthBonus(entity->GetMaxHealth(), bonus);
    }
  }
}

void BattleState::RequestStageData() {
  ResetStageState();
  // A replay's stage data come as its recorded turns.
  if (replayingStage) return;
  PopupManager& popups = PopupManager::Instance();
  popups.CloseMessageBox();
  popups.ShowWaitIndicator();
  ModelRequests::Get().RequestBattleSetup(stage);
}

void BattleState::StepLoading() {
  if (!stageDataReceived) return;
  stageDataReceived = false;
  PopupManager::Instance().HideWaitIndicator();
  if (RecordsWholeRun()) {
    // The reply's pickups, then the stage's turn: its replay registers
    // them as this stage did before it loads.
    BattleCommandLog& log = BattleCommandLog::Instance();
    for (const auto& [key, entry] : PickupRegistry::Instance().Entries()) {
      log.RecordStagePickup(key, Code(entry.kind), Code(entry.type), entry.values);
    }
    log.RecordStageLoaded(stage);
  } else {
    StartStageRecording(*this, true);
  }
  LoadStage();
  if (BattleScreenLink* screen = OpenScreen()) {
    screen->RefreshResourceBar();
    screen->ShowBattleStart();
  }
  SetPhase(kFightPhase);
}

void BattleState::StepLeaving() {
  if (!resultReceived) return;
  resultReceived = false;
  PopupManager::Instance().HideWaitIndicator();
  EndRun();
}

void BattleState::LoadStage() {
  if (restorePending) RestoreCapturedForces();
  restorePending = false;
  LoadStageForces();
}

bool BattleState::RecordsWholeRun() const {
  return !replayingStage && recordedStart && !recordedStart->carriedState && BattleCommandLog::Instance().IsRecording();
}

void BattleState::ReplayStageTurn(const std::vector<int64_t>& record) {
  if (!replayingStage || record.size() < 3) return;
  switch (static_cast<CommandCode>(record[1])) {
    case CommandCode::StageAdvance:
      AdvanceStage();
      break;
    case CommandCode::StagePickup: {
      if (record.size() != 10) return;
      PickupEntry entry;
      entry.kind = static_cast<PickupType>(record[3]);
      entry.type = static_cast<PickupType>(record[4]);
      for (size_t i = 0; i < entry.values.size(); ++i) entry.values[i] = static_cast<int32_t>(record[5 + i]);
      PickupRegistry::Instance().Put(static_cast<int32_t>(record[2]), std::move(entry));
      break;
    }
    case CommandCode::StageLoaded:
      LoadStage();
      SetPhase(kFightPhase);
      break;
    case CommandCode::StageRetry:
      // With what the restart's box clears beside the stage: the shots in
      // flight and the abilities at work.
      RetryStage();
      Battle::Current().projectiles().Clear();
      AbilityRegistry::Instance().Reset();
      break;
    default:
      break;
  }
}

void BattleState::AdvanceStage() {
  // A replay ends with the recording's last stage; it never leaves the run.
  if (replayingStage && stage + 1 > GetLastStage()) return;
  if (!replayingStage) BattleCommandLog::Instance().RecordStageAdvance(stage + 1);
  PathLineRenderer::Instance().ClearAll();
  CaptureStageSnapshot(false);
  ++stage;
  if (stage > GetLastStage()) {
    LeaveRun();
  } else {
    SetPhase(kLoadingPhase);
  }
}

void BattleState::RetryStage() {
  if (!replayingStage) BattleCommandLog::Instance().RecordStageRetry(stage);
  focusedStage = 0;
  ControlLink::ResetBattleItems();
  RemoveEnemyUnits();
  RestoreStageSnapshot();
  SetPhase(kLoadingPhase);
}

void BattleState::RestoreStageSnapshot() {
  destroyedHealth = stageStartDamage;
  damageByBuilding = stageStartDamageByBuilding;
  RecomputeDestruction();
  ClearLiveForces();
  RestoreBuildings();
}

void BattleState::LeaveRun() {
  BattleStatsModel& stats = BattleStatsModel::Instance();
  for (const std::string_view key : {kFirstStatsKey, kBestStageStatsKey}) {
    if (stats.GetValue(key) == 0) stats.Add(key, 1);
  }
  PathLineRenderer::Instance().ClearAll();
  if (phase == kWonPhase || phase == kLostPhase) {
    EndRun();
  } else if (phase == kFightPhase) {
    SetPhase(kLeavingPhase);
  } else if (int64_t{loadoutEndTime} - GameClock::NowSeconds() <= 0) {
    SetPhase(kLeavingPhase);
  } else if (const BattleScreenLink* screen = OpenScreen(); screen != nullptr && screen->IsLeaveShown()) {
    SetPhase(kLeavingPhase);
  }
  if (FlowLink::Get().IsUnitScreenMode()) {
    AbilityRegistry::Instance().Reset();
    FlowLink::Get().ShowPendingBattleViews();
  }
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
}

void BattleState::EndRun() {
  BattleWorld::Instance().stopped = true;
  ClearRunState();
  if (BattleScreenLink* screen = OpenScreen()) screen->Close();
  if (openBoardSyncWaitStep != nullptr) openBoardSyncWaitStep();
  // The main scene rebuilds the home base under the wait.
  SceneLink::Get().BeginReturnHome();
}

// ---- casting ----

std::shared_ptr<const BattleFlowRow> BattleState::FindAbilityRow(int32_t abilityType) {
  return GameDataRegistry::Instance().GetBattleFlowRow(abilityType);
}

void BattleState::HoldGameSpeed() {
  speedBeforeAbility = gameSpeed;
  if (BattleScreenLink* screen = OpenScreen()) screen->SetGameSpeed(1.0f);
}

namespace {

bool IsAnyOf(SlotAbility type, std::initializer_list<SlotAbility> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

void BattleState::AddOwnedAbility(int32_t abilityType) {
  if (std::find(ownedAbilities.begin(), ownedAbilities.end(), abilityType) == ownedAbilities.end()) {
    ownedAbilities.push_back(abilityType);
  }
}

void BattleState::EndAbilityTargeting() {
  ControlLink::ClearBattleItemKind();
  targetedAbilityType = 0;
}

void BattleState::CastAbility(SlotAbility abilityType) {
  ModelRequests::Get().ReportBattleClosed();
  // The type is also the id of its battle flow row and of its ability in the registry.
  const int32_t typeId = Code(abilityType);
  const std::shared_ptr<const BattleFlowRow> row = FindAbilityRow(typeId);
  // A type outside the table has no level or power to cast with: the use is
  // reported, nothing is cast.
  if (!row) return;
  abilityLevel = row->column6;
  abilityPower = row->battleValue;
  AnalyticsBridge::TrackCustomEvent(
      kAbilityUseEvent, {{std::string(kStageKey), std::to_string(stage)},
                         {std::string(kAbilityKey), LocalizedStringTable::Instance().GetTextByKey(row->nameKey)}});
  AbilityRegistry& registry = AbilityRegistry::Instance();
  // The mode's abilities have no caster on the map: the record carries none.
  const auto activate = [&registry, this](int32_t type) {
    registry.Activate(type, abilityLevel, FixedVector{}, nullptr);
    FlowLink::Get().ShowPendingBattleViews();
  };
  using T = SlotAbility;
  if (IsAnyOf(abilityType, {T::HeldSpeedA, T::HeldSpeedB, T::HeldSpeedC})) {
    HoldGameSpeed();
    activate(typeId);
  } else if (abilityType == T::FreeSpeed) {
    activate(typeId);
  } else if (IsAnyOf(abilityType, {T::CompositeFirst, T::CompositeSecond, T::CompositeThird})) {
    HoldGameSpeed();
    registry.modeValue = typeId - Code(T::CompositeFirst);
    activate(Code(T::Composite));
  } else if (IsAnyOf(abilityType, {T::TargetA, T::TargetB, T::TargetC, T::TargetD, T::TargetE, T::TargetF, T::TargetG,
                                    T::TargetH, T::TargetI, T::TargetJ, T::TargetK})) {
    targetedAbilityType = typeId;
  } else if (abilityType == T::ItemPick) {
    if (BattleScreenLink* screen = OpenScreen()) screen->EnterPickMode();
  }
}

}  // namespace game
