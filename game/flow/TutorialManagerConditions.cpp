// The tutorial's step conditions: when a step may start and when it is
// complete, read from the step's first action row (its start and completion
// kinds and the two parameters a and b) against the rest of the game.

#include <algorithm>

#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/CampaignProgressModel.h"
#include "game/base/PlayerProfile.h"
#include "game/models/BattleState.h"
#include "game/core/GameClock.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/TutorialActionRow.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/data/rows/BuildingKind.h"

namespace game {
namespace {

// The unit production window is open (it answers when it registered).
bool ProductionShowing() {
  const auto& showing = TutorialManager::screenSteps.productionShowing;
  return showing && showing();
}

// This step is special twice: CanStartStep holds it back while the production window is open, and
// completion kind 18 fills resource 1 for it.
constexpr int32_t kArmyStep = 100;
constexpr const char* kTopUpOwner = "tutorial_top_up";

// The campaign has stage b of chapter a with at least one star.
bool HasStageStar(int32_t chapter, int32_t stage) {
  const CampaignProgressModel::ChapterRecord* record = CampaignProgressModel::Instance().chapters.find(chapter);
  if (record == nullptr) return false;
  const CampaignProgressModel::StageRecord* stageRecord = record->stages.find(stage);
  return stageRecord != nullptr && stageRecord->stars >= 1;
}

// Fills resource 1 to its storage limit.
void TopUpFirstResource() {
  // The bundle carries the missing amount, not the capacity: with 300 held and room for 1000 it
  // adds 700.
  ResourceBundle bundle{std::string(kTopUpOwner)};
  bundle.SetResource1(PlayerData::GetCapacity1() - MainSceneController::GetWallet().GetResource1());
  ResourceOps::AddBundle(bundle);
}

}  // namespace

// Asking also changes state: a campaign or attack battle switches context_ to battle, and that
// stays after the call, so a later IsStepComplete skips the home-only kinds.
bool TutorialManager::CanStartStep() {
  const int32_t kind = GetStartCondition(step_);
  GameFlowController& flow = GameFlowController::Instance();
  // This has to come before IsStartConditionMet, which reads context_; otherwise a step of kind 2
  // could start during a battle on a home context left from before.
  if (flow.IsCampaignMode() || flow.IsAttackMode()) context_ = kContextBattle;
  if (flow.GetState() == FlowState::OpponentSearch) return false;
  const ScreenSteps& screens = screenSteps;
  // An open HUD must be on top and idle, with no record id pending in lastAddedId. Without a
  // hudOpen callback these checks are skipped, but an open HUD without hudOnTop blocks the step.
  if (screens.hudOpen && screens.hudOpen()) {
    if (!screens.hudOnTop || !screens.hudOnTop()) return false;
    if ((screens.hudBusy && screens.hudBusy()) || ProgressRecordManager::Instance().lastAddedId > 0) return false;
  }
  bool holds = IsStartConditionMet(kind);
  // The open production window overrides even kind 1, which otherwise holds unconditionally.
  const bool waitsForProduction =
      step_ == kArmyStep || (actionRow_ && actionRow_->actionKind == GuideRewardKind::ClaimCurrentReward);
  if (waitsForProduction && ProductionShowing()) holds = false;
  return holds;
}

bool TutorialManager::IsStartConditionMet(int32_t kind) {
  const bool home = context_ == kContextHome;
  switch (kind) {
    case 1:
      return true;
    case 2:
    case 6:
    case 9:
      return home;
    case 3:
      return context_ == kContextBattle;
    case 4:
      return home && ProgressRecordManager::Instance().HasAnyUnlocked();
    case 5:
      return GameFlowController::Instance().GetState() == FlowState::OwnBaseLoading;
    case 7: {
      const int64_t end = PlayerData::GetInfo().timedEndA;
      // An end of 0 means nothing is running, and the end second itself already counts as over:
      // with an end of 1000, the step waits at 999 and may start at 1000.
      return home && (end == 0 || GameClock::NowSeconds() >= end);
    }
    case 8:
      return home && PlayerProfile::Instance().GetValue(1) > 2;
    // Kind 0, the answer for a step that is not in the index, lands here, so such a step does not
    // start.
    default:
      return false;
  }
}

// The two helpers handle separate kinds, so a home kind falls through the first as false and is
// then refused outside the home context. Kind 18 can also add resources, so call this only where
// that effect is wanted.
bool TutorialManager::IsStepComplete() {
  const int32_t kind = GetCompletionCondition(step_);
  if (IsCompleteAnywhere(kind)) return true;
  if (context_ != kContextHome) return false;
  return IsCompleteAtHome(kind);
}

bool TutorialManager::IsCompleteAnywhere(int32_t kind) {
  const int32_t a = GetConditionParamA(step_);
  const int32_t b = GetConditionParamB(step_);
  GameFlowController& flow = GameFlowController::Instance();
  switch (kind) {
    case 1:
      // Requiring state 7 keeps this kind from holding as the step begins, which would report the
      // step without playing its actions.
      return (!actionRow_ || actionRow_->flagValue == 0) && state_ == 7;
    case 4:
      return battleEndedFlag;
    case 8:
      // The end of the battle counts too, so a player who never used the skill is not stuck on the
      // step.
      return flow.GetSkillReportFlags().commanderSkillUsed || battleEndedFlag;
    case 10: {
      const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
      const bool homeShown = MainSceneController::baseView && !MainSceneController::visitView;
      return !homeShown && flow.IsCampaignMode() && campaign.currentChapter == a &&
             campaign.currentStage == b;
    }
    case 11:
      return flow.GetResultAndHome().ownBaseBattleEnded;
    case 14: {
      const auto records = ProgressRecordManager::Instance().GetAllRecords();
      // Only the first record counts; commander 1 further down the list does not complete the
      // step.
      return !records.empty() && records.front() && records.front()->commanderId == 1;
    }
    case 15:
      return flagFifteen;
    case 16:
      return attackWonFlag;
    case 18:
      if (!HasStageStar(a, b)) return false;
      // The army step keeps resource 1 full while it waits.
      if (step_ == kArmyStep) TopUpFirstResource();
      return true;
    default:
      return false;
  }
}

bool TutorialManager::IsCompleteAtHome(int32_t kind) const {
  const int32_t a = GetConditionParamA(step_);
  const int32_t b = GetConditionParamB(step_);
  BaseView& base = BaseView::Instance();
  UnitStatsModel& army = UnitStatsModel::Instance();
  switch (kind) {
    case 2:
      return base.FindBuildingOfType(a) != nullptr;
    case 3: {
      int32_t built = 0;
      for (const auto& ref : base.GetBuildings()) {
        if (ref && ref->GetTypeId() == a && ref->GetLevel() > 0) ++built;
      }
      // At least one building is required even when b is 0, since a count of 0 would otherwise
      // pass. Buildings at level 0 are not counted.
      return built >= std::max(b, 1);
    }
    case 5:
      return PlayerData::GetInfo().workerCount > 1;
    case 6:
      return !ProductionShowing() && army.GetArmySize() >= 15;
    case 7: {
      // A matching lastBuildingType completes the step without looking at the base.
      if (lastBuildingType == a) return true;
      const Building* building = base.FindBuildingOfType(a);
      if (building == nullptr) return false;
      // Being in the work list stands in for the missing level: with b = 1, level 2 passes, level
      // 1 passes only while listed, and level 0 fails.
      return building->GetLevel() > b ||
             (building->GetLevel() >= b && PlayerProfile::Instance().IsInWorkList(*building));
    }
    case 9:
      return !ProductionShowing() && army.GetUnitCount(TroopTypeOf(2)) >= 7;
    case 12: {
      if (a != 8) return base.GetHighestLevelOfType(a) >= b;
      // Type 8 is measured on the first clan building.
      const std::vector<Building*> kindTen = base.GetBuildingsOfKind(BuildingKind::Clan);
      return !kindTen.empty() && kindTen.front() != nullptr && kindTen.front()->GetLevel() >= b;
    }
    case 17:
      // Unlike kinds 6 and 9, this one can hold while the production window is still open.
      return army.GetUnitCount(TroopTypeOf(a)) >= b;
    case 19:
      // Comparing with the step itself keeps a value left by an earlier step from completing this
      // one.
      return missionStep == step_;
    case 20:
      return MainSceneController::GetPlayerLevel() >= a;
    case 21:
      return BattleState::Instance().featureDataLoaded;
    default:
      return false;
  }
}

}  // namespace game
