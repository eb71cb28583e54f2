// The end of a wave-defence stage: the tests that decide it, the result
// report and the wait for its reply, and the share of the base destroyed.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/api/ServerApiBattle.h"
#include "game/data/rows/TroopType.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/battle/control/BattleState.h"
#include "game/battle/control/MapObject.h"
#include "game/battle/control/StageRankingModel.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MapStructure.h"
#include "game/core/AnalyticsBridge.h"
#include "game/models/PickupRegistry.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/BattleStatsModel.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

BattleScreenWindow* OpenScreen() { return WindowManager::Instance().Get<BattleScreenWindow>(); }

template <class T>
T* ComponentOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* go = object.Get();
  return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// Troop type 8 never counts as a fighting enemy, nor do units in attack
// modes 3 and 4.
constexpr int32_t kUncountedUnitType = Code(TroopType::Heavy8);

}  // namespace

void BattleState::ResetRun() {
  stageActive = false;
  checkpointStage = 0;
  bestStage = 0;
  totalBuildingHealth = Fixed::Zero;
  destroyedHealth = Fixed::Zero;
  destructionPercent = 0;
  damageByBuilding.clear();
}

void BattleState::SetPhase(int32_t value) {
  if (value == kWonPhase) {
    ReportVictory();
  } else if (value == kLostPhase) {
    ReportDefeat();
  }
  phase = value;
}

namespace {

// The steps the victory and the defeat share: the stage's drops and enemies
// go, what was collected is sent, then the result.
void ReportStageResult(BattleState& state, int32_t result, int32_t enemies, int32_t waves) {
  state.stageActive = false;
  PopupManager& popups = PopupManager::Instance();
  popups.CloseMessageBox();
  popups.ShowWaitIndicator();
  PickupRegistry::Instance().ClearSpawned();
  BattleState::RemoveEnemyUnits();
  state.FlushCollectedAmounts();
  state.resultReceived = false;
  ServerApi::ReportBattleResult(result, state.destructionPercent, state.stage, enemies, waves);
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
  if (BattleScreenWindow* screen = OpenScreen()) {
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
  if (BattleScreenWindow* screen = OpenScreen()) {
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
    const BattleUnit* unit = ComponentOf<BattleUnit>(object);
    if (!BattleEntity::Present(unit) || unit->playerSide) continue;
    if (unit->attackMode == 3 || unit->attackMode == 4 || unit->GetTypeId() == kUncountedUnitType) continue;
    return false;
  }
  return waveSchedule.empty();
}

bool BattleState::AreEnemyCommandersCleared() {
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(4)) {
    if (!object) continue;
    const BattleUnit* commander = ComponentOf<BattleUnit>(object);
    if (commander == nullptr || !commander->playerSide) return false;
  }
  return true;
}

bool BattleState::AreBuildingsDestroyed() {
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(1)) {
    const CombatEntity* entity = ComponentOf<CombatEntity>(object);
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
    const CombatEntity* entity = ComponentOf<CombatEntity>(object);
    if (entity != nullptr && entity->GetState() != CombatEntity::kStateDead) return false;
  }
  return true;
}

void BattleState::RemoveEnemyUnits() {
  // A copy: the destroyed objects leave the list at the frame's end, but
  // stay safe should one leave it sooner.
  const PrefabSpawner::ObjectList units = PrefabSpawner::SpawnedList(3);
  for (const engine::Ref<engine::GameObject>& object : units) {
    const BattleUnit* unit = ComponentOf<BattleUnit>(object);
    if (BattleEntity::Present(unit) && !unit->playerSide) engine::Object::Destroy(object.Get());
  }
}

void BattleState::ClearBuildingDamage(CombatEntity& entity) {
  const MapObject* mapObject = entity.gameObject()->GetComponent<MapObject>();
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
    destructionPercent = engine::SaturateToInt32(std::trunc(share.ToFloat()));
  }
  if (BattleScreenWindow* screen = OpenScreen()) screen->ShowBaseHealth(destructionPercent);
}

// The run's course comes with pending(BattleState::BeginRun); until then the
// lobby and the battle screen call these and nothing happens.
void BattleState::EnterMode() { modeEntered = true; }
void BattleState::AdvanceStage() {}
void BattleState::RetryStage() {}
void BattleState::LeaveRun() {}
void BattleState::EndRun() {}
// The casting comes with pending(BattleState::FindAbilityRow).
void BattleState::CastAbility(int32_t) {}
void BattleState::HoldGameSpeed() { speedBeforeAbility = gameSpeed; }

}  // namespace game
