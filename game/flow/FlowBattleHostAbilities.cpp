// What the abilities ask of the main scene: the wave-defence mode's battle
// state, the tutorial's steps and the base's buildings. What they only
// show, their start and their end among it, is played by FlowBattleView.

#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopRow.h"
#include "game/flow/FlowBattleHost.h"
#include "game/flow/FlowBattleView.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/flow/TutorialGuide.h"
#include "game/models/UnitStatsModel.h"

namespace game {

int32_t FlowBattleHost::WaveAbilityLevel() const {
  FlowBattleView::ShowPending();
  return BattleState::Instance().abilityLevel;
}

int32_t FlowBattleHost::WavePhase() const {
  FlowBattleView::ShowPending();
  return BattleState::Instance().GetPhase();
}

bool FlowBattleHost::WaveDefenceBattle() const {
  FlowBattleView::ShowPending();
  return GameFlowController::Instance().IsUnitScreenMode() || BattleState::Instance().IsReplayingStage();
}

void FlowBattleHost::StepBattleMode() {
  FlowBattleView::ShowPending();
  BattleState& state = BattleState::Instance();
  state.StepFight();
  // A replayed run's stage turns that came after this tick when it was
  // fought come after it again.
  if (state.IsReplayingStage()) BattleCommandLog::Instance().RunEarlyStageTurns();
}

void FlowBattleHost::ReplayStageTurn(const std::vector<int64_t>& record) {
  FlowBattleView::ShowPending();
  BattleState::Instance().ReplayStageTurn(record);
}

void FlowBattleHost::CollectReplayedDrop(int32_t dropId) {
  FlowBattleView::ShowPending();
  BattleState::Instance().CollectDrop(dropId, true);
}

void FlowBattleHost::LowerLiveUnitCount(const BattleUnit& unit) {
  FlowBattleView::ShowPending();
  BattleState& state = BattleState::Instance();
  if (!BattleState::IsInBattle() && !state.IsReplayingStage()) return;
  // The count started from the stage's enemy units: the player's own units
  // and the commanders were never in it.
  if (unit.playerSide || dynamic_cast<const CommanderUnit*>(&unit) != nullptr) return;
  state.DecrementEnemiesLeft();
}

// The wave-defence battle state's timed drops double while it is set.
int32_t FlowBattleHost::SpawnDoubling() const {
  FlowBattleView::ShowPending();
  return BattleState::Instance().doubleDrops;
}

void FlowBattleHost::SetSpawnDoubling(int32_t value) {
  FlowBattleView::ShowPending();
  BattleState::Instance().doubleDrops = value;
}

bool FlowBattleHost::SetUpSummonedUnit(BattleUnit& unit, int32_t troopRowId, TroopType unitType, FixedVector point,
                                       int32_t battleId, bool preview, int32_t level) {
  FlowBattleView::ShowPending();
  const std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(troopRowId);
  if (!row) return false;
  // The preview flag takes the side flag's place: the wave-defence mode's
  // own bonus table.
  UnitStatsModel::Instance().SetupBattleUnit(unit, *row, unitType, point, battleId, preview ? 1 : 0, 0, level, false,
                                             false);
  return true;
}

void FlowBattleHost::SetAbilityInProgress(bool inProgress) {
  FlowBattleView::ShowPending();
  BattleState::Instance().abilityInProgress = inProgress;
}

// ---- hand-held weapons with their own view ----

bool FlowBattleHost::InFirstTutorialBattle() const {
  FlowBattleView::ShowPending();
  return GameFlowController::Instance().IsFirstTutorialBattle();
}

int32_t FlowBattleHost::TutorialExpectedAction() const {
  FlowBattleView::ShowPending();
  return TutorialManager::Instance().GetExpectedCode();
}

void FlowBattleHost::RunTutorialUpdates(int32_t times) {
  FlowBattleView::ShowPending();
  TutorialManager& tutorial = TutorialManager::Instance();
  for (int32_t i = 0; i < times; ++i) tutorial.Update();
}

bool FlowBattleHost::BaseBuildingPosition(int32_t type, engine::Vector3& position) const {
  FlowBattleView::ShowPending();
  const Building* building = BaseView::Instance().FindBuildingOfType(type);
  if (building == nullptr) return false;
  position = building->transform()->position();
  return true;
}

void FlowBattleHost::ContinueTutorialAfterStrike() {
  FlowBattleView::ShowPending();
  TutorialGuide::Instance().CompleteAction106Soon();
}

// ---- a weapon's own view: the scene's look ----


}  // namespace game
