/*
 * Runs the tutorial as two nested state machines that Update moves on. state_ takes a step from
 * its start condition (2, 1) through its set-up (3, 4), its actions (5) and the wait for its goal
 * (7) to the next step (8) or the end (9). Within state 5, actionPhase_ takes an action through
 * its overlay sequence (1, 2, 3), its dialog (4) and the move to the next action (5), until none
 * is left (6). The rows come from an index, so LoadActions must run before Start. previousStep_ at
 * 0 marks a step entered at the start rather than by finishing another.
 */
#include "game/flow/TutorialManager.h"

#include "engine/text/OrderedMap.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/ClientSession.h"
#include "game/platform/AnalyticsListener.h"
#include "game/core/DebugLog.h"
#include "game/flow/TutorialDialogService.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/rows/TutorialActionRow.h"
#include "game/data/rows/TutorialStepRow.h"
#include "game/models/BattleState.h"
#include "game/flow/TutorialGuide.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/TimedRewardModel.h"
#include "game/models/UnitStatsModel.h"
#include "game/core/BuildConfig.h"
#include "game/scene/GuidedSequencePlayer.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/scene/ScreenFader.h"

namespace game {
namespace {

// The action row's columns by their meaning to the tutorial (the row keeps
// the table's column names).
int32_t NextActionOf(const TutorialActionRow& r) { return r.flagValue; }
// The mode works together with previousStep_. When that is not 0, mode 1 rows cannot open a step.
// When it is 0, a mode 2 row is passed over as a follow-up action, and a mode 3 row ends the
// step's actions. A mode 3 row also allows free play while it is current.
int32_t PlayModeOf(const TutorialActionRow& r) { return r.column8; }
bool TapContinues(const TutorialActionRow& r) { return r.column7 == 1; }

// A text cell names something unless it is empty or the table's placeholder.
bool Names(const std::string& text) { return !text.empty() && text != ResourceNames::kPlaceholderText; }
const std::string& SequenceNameOf(const TutorialActionRow& r) { return r.firstText; }
const std::string& DialogTextOf(const TutorialActionRow& r) { return r.secondText; }

// A column of a step's first row; `absent` for a step not in the index.
template <class T>
T ColumnOf(const TutorialActionRow* row, T TutorialActionRow::*column, T absent) {
  return row != nullptr ? row->*column : absent;
}

constexpr const char* kDesignEvent = "tutorial_step";
constexpr const char* kDesignActionKey = "action";
constexpr const char* kLastStepMilestone = "tutorial_complete";
constexpr int32_t kMilestoneStep = 150;

}  // namespace

// Keeps the loaded action index, so Start can follow directly. The step row stays too, but the
// gate checks still answer false, because state_ 0 and an empty actionRow_ fail their tests.
void TutorialManager::Reset() {
  done_ = false;
  actionDone_ = false;
  battleEndedFlag = false;
  flagFifteen = false;
  attackWonFlag = false;
  sceneRequest = false;
  resumeEnded = false;
  hudStepSoundPlayed = false;
  confirmedStep_ = 0;
  confirmed_ = false;
  confirmedValue_ = 0;
  step_ = 0;
  actionId_ = 0;
  previousStep_ = 0;
  lastBuildingType = 0;
  missionStep = 0;
  actionRow_.reset();
  state_ = 0;
  actionPhase_ = 0;
  context_ = kContextHome;
  MainSceneController::ownBaseBattle = false;
  UnitStatsModel::Instance().Clear();
  TutorialGuide::Instance().ReleaseTouch();
}

// Goes further than Reset: the action index is dropped as well, so LoadActions has to run again
// before the next Start finds any step.
void TutorialManager::ResetToStart() {
  TutorialManager& m = Instance();
  m.Reset();
  GameDataRegistry::ClearTutorialActionIndex();
  m.stepRow_.reset();
  m.sequenceName_.clear();
  m.advanced_ = false;
  m.frameCounter_ = 0;
  m.hudDailyRewardsStepSent = false;
  m.unitPageSeenA = m.unitPageSeenB = false;
}

void TutorialManager::LoadActions() { GameDataRegistry::Instance().BuildTutorialActionIndex(); }

const TutorialManager::ActionList* TutorialManager::GetActions(int32_t step) const { return Index().find(step); }

const engine::OrderedMap<int32_t, TutorialManager::ActionList>& TutorialManager::Index() {
  return GameDataRegistry::GetTutorialActionIndex();
}

// ---- per-step lookups ----

const TutorialActionRow* TutorialManager::FirstRow(int32_t step) const {
  // Settings that belong to a whole step are read from its first row alone; the same columns in
  // its later rows have no effect on the getters below.
  const ActionList* list = Index().find(step);
  return list != nullptr && !list->empty() ? list->front().get() : nullptr;
}

int32_t TutorialManager::GetFirstActionId(int32_t step) const {
  return ColumnOf(FirstRow(step), &TutorialActionRow::position, 0);
}
TutorialStepKind TutorialManager::GetStepKind(int32_t step) const {
  return ColumnOf(FirstRow(step), &TutorialActionRow::column1, TutorialStepKind{});
}
// 0 means that no step follows. A step missing from the index gives 0 too, so it also leads to the
// second track or the end.
int32_t TutorialManager::GetNextStep(int32_t step) const {
  return ColumnOf(FirstRow(step), &TutorialActionRow::column2, 0);
}
bool TutorialManager::IsReportSuppressed(int32_t step) const {
  return ColumnOf(FirstRow(step), &TutorialActionRow::flag12, false);
}
int32_t TutorialManager::GetStartCondition(int32_t step) const {
  return ColumnOf(FirstRow(step), &TutorialActionRow::column9, 0);
}
int32_t TutorialManager::GetCompletionCondition(int32_t step) const {
  return ColumnOf(FirstRow(step), &TutorialActionRow::column10, 0);
}
int32_t TutorialManager::GetConditionParamA(int32_t step) const {
  return ColumnOf(FirstRow(step), &TutorialActionRow::pairFirst, 0);
}
int32_t TutorialManager::GetConditionParamB(int32_t step) const {
  return ColumnOf(FirstRow(step), &TutorialActionRow::pairSecond, 0);
}
TutorialPointerMode TutorialManager::GetHudValue(int32_t step) const {
  return ColumnOf(FirstRow(step), &TutorialActionRow::pointerMode, TutorialPointerMode::Arrow);
}
std::string TutorialManager::GetHudText(int32_t step) const {
  return ColumnOf(FirstRow(step), &TutorialActionRow::column16, std::string());
}
GuideRewardKind TutorialManager::GetMarker(int32_t step) const {
  return ColumnOf(FirstRow(step), &TutorialActionRow::actionKind, GuideRewardKind{1});
}

// Finds the opening action of a step reached by finishing another one, where rows of mode 1 do not
// play. With modes 1, 1, 2 the third row's id is returned; 0 means the step is unknown or has only
// mode 1 rows.
int32_t TutorialManager::GetFirstNonResumeActionId(int32_t step) const {
  const ActionList* list = Index().find(step);
  if (list == nullptr) return 0;
  for (const auto& row : *list) {
    if (PlayModeOf(*row) != 1) return row->position;
  }
  return 0;
}

int32_t TutorialManager::GetFirstStep() const {
  // The index keeps the table's order.
  return Index().empty() ? 0 : Index().begin()->first;
}

// ---- queries ----

bool TutorialManager::IsDone() const { return BuildConfig::SkipTutorial || done_; }

// The player is looked up by name at each call instead of being kept, since its overlay can be
// destroyed while the sequence plays. Callers must expect null.
GuidedSequencePlayer* TutorialManager::GetSequence() const {
  return sequenceName_.empty() ? nullptr : ScreenFader::Instance().GetOverlayPlayer(sequenceName_);
}

bool TutorialManager::IsAwaitingAction() const {
  return !BuildConfig::SkipTutorial && step_ != 0 && GetStepKind(step_) == TutorialStepKind::AwaitsAction && state_ == 7;
}

bool TutorialManager::IsFreePlayAllowed() const {
  if (BuildConfig::SkipTutorial || IsDone()) return true;
  if (actionRow_ && PlayModeOf(*actionRow_) == 3) return true;
  if (step_ < kFinishedStep) return false;
  // A step with start condition 9 goes from state 2 straight to 7, so it already counts while it
  // is still in state 2; otherwise free play would be refused until the next Update.
  return state_ == 7 || (state_ == 2 && GetStartCondition(step_) == 9);
}

bool TutorialManager::IsMarkedDialogAction() const {
  return !BuildConfig::SkipTutorial && actionRow_ && DialogTextOf(*actionRow_) == kMarkedDialogText;
}

bool TutorialManager::IsFirstGateActive() const { return stepRow_ && stepRow_->column3 != 0 && IsAwaitingAction(); }
bool TutorialManager::IsSecondGateActive() const { return stepRow_ && stepRow_->column6 > 0 && IsAwaitingAction(); }
bool TutorialManager::IsThirdGateActive() const { return stepRow_ && stepRow_->column7 > 0 && IsAwaitingAction(); }
bool TutorialManager::IsFourthGateActive() const { return stepRow_ && stepRow_->column8 > 0 && IsAwaitingAction(); }
bool TutorialManager::IsFifthGateActive() const { return stepRow_ && stepRow_->column2 != 0 && IsAwaitingAction(); }
bool TutorialManager::IsSixthGateActive() const {
  if (!stepRow_ || stepRow_->chapterId == 0) return false;
  // Unlike the other gates, this one is also open while the marked dialog's action is current,
  // before the step has reached state 7.
  return IsAwaitingAction() || IsMarkedDialogAction();
}
bool TutorialManager::IsSeventhGateActive() const {
  return stepRow_ && stepRow_->firstGate && PlayerData::GetInfo().workerCount == 1 && IsAwaitingAction();
}
bool TutorialManager::IsFirstGateOther(int32_t id) const { return !stepRow_ || stepRow_->column3 != id; }

// ---- driving ----

void TutorialManager::SetStep(int32_t step) {
  // step_ has to be set first, because SetAction looks up the row under it.
  step_ = step;
  SetAction(GetFirstActionId(step));
  stepRow_.reset();
  // Only steps that await an action get a step row; for the others it stays empty, which keeps
  // every gate check false.
  if (GetStepKind(step) == TutorialStepKind::AwaitsAction) stepRow_ = GameDataRegistry::Instance().GetTutorialStepRow(step);
}

void TutorialManager::SetAction(int32_t action) {
  actionId_ = action;
  // The index holds every step of the table, so a step outside it has no rows.
  actionRow_ = Index().contains(step_) ? GameDataRegistry::Instance().GetTutorialActionRow(step_, action) : nullptr;
}

void TutorialManager::Start(int32_t confirmed) {
  confirmedStep_ = confirmed;
  // Start(0) begins at the table's first step. Start(10), if step 10 names 16 as its next, begins
  // at 16. If nothing follows the confirmed step, step_ becomes 0 and only the second track can
  // still run.
  SetStep(confirmed != 0 ? GetNextStep(confirmed) : GetFirstStep());
  if (step_ != 0) {
    state_ = 2;
  } else if (!TryStartSecondTrack()) {
    done_ = true;
    state_ = 9;
  }
}

bool TutorialManager::TryStartSecondTrack() {
  // Once the confirmed step has reached the second track's step, the track is not offered again.
  if (!BattleState::IsLevelFeatureUnlocked() || confirmedStep_ >= kSecondTrackStep) return false;
  // Entered directly: the step row stays as it was until the next SetStep,
  // and the action is chosen in state 4.
  step_ = kSecondTrackStep;
  state_ = 2;
  done_ = false;
  return true;
}

void TutorialManager::ReportStep() {
  if (!IsReportSuppressed(step_)) ServerApi::ReportTutorialStep(step_);
}

void TutorialManager::CompleteStep() {
  ReportStep();
  state_ = 8;
  // Runs state 8 at once, so the next step is already set when this returns. The report has to
  // come before it, as AdvanceStep changes step_.
  Update();
}

void TutorialManager::ReportAction(int32_t code) {
  // A report counts only while its own action waits in phase 4. With action 109 waiting, a report
  // of 106 is dropped, and so is one of 109 sent before its dialog opened; neither is remembered.
  // The next Update acts on the flag.
  if (state_ == 5 && actionPhase_ == 4 && code == actionId_) actionDone_ = true;
}

void TutorialManager::ConfirmDialogTap() {
  if (state_ == 5 && actionPhase_ == 4 && actionRow_ && TapContinues(*actionRow_)) actionDone_ = true;
}

void TutorialManager::OnSequenceFinished() { actionPhase_ = 3; }

void TutorialManager::Update() {
  if (sceneRequest) {
    // The own base is laid out for a battle; the start condition waits for it.
    // The scene wait covers the rebuild until the new scene's set-up ends it.
    MainSceneController::ShowSceneWait();
    // Cleared even if there is no scene controller; UpdateWaitStart raises it again while the step
    // still needs the own base battle.
    sceneRequest = false;
    if (MainSceneController* scene = SceneRefs::sceneController.Get()) scene->BeginOwnBaseBattle();
  }
  switch (state_) {
    case 1:
      if (UpdateWaitStart()) state_ = 3;
      break;
    case 2:
      // Start condition 9 skips the step's set-up and actions and waits for its completion
      // directly.
      state_ = GetStartCondition(step_) == 9 ? 7 : 1;
      break;
    case 3:
      UpdateBeginStep();
      break;
    case 4:
      UpdateFirstAction();
      // Called after the first action is chosen, so the guide finds the new step's action in
      // place.
      TutorialGuide::Instance().OnStepEntered(step_);
      break;
    case 5: {
      UpdateAction();
      // By the phase the action step left.
      const int32_t phase = actionPhase_;
      if (phase == 4) {
        // The completion test runs on every twelfth Update in this phase: the counter passes 0 to
        // 10, and 11 triggers it. A goal reached while the dialog is open ends the remaining
        // actions too, and state 7 follows on the next Update.
        if (frameCounter_++ > 10) {
          frameCounter_ = 0;
          if (IsStepComplete()) {
            actionPhase_ = 6;
            TutorialDialogService::Instance().Hide();
          }
        }
      } else if (phase == 6) {
        DebugLog::TutorialStep("tutorial step " + std::to_string(step_) + ": actions over");
        state_ = 7;
      }
      break;
    }
    case 7:
      // Here the test runs on every seventh Update, when the counter stands at 6. The counter is
      // shared with the dialog phase and carries over, so the first test may come sooner.
      if (frameCounter_++ >= 6) {
        frameCounter_ = 0;
        if (IsStepComplete()) {
          state_ = 8;
          ReportStep();
        }
      }
      break;
    case 8:
      // The pointers of the step that ended go; the next step puts up its own.
      if (screenSteps.stepEnded) screenSteps.stepEnded();
      AdvanceStep();
      break;
    default:
      break;
  }
}

bool TutorialManager::UpdateWaitStart() {
  if (done_) return false;
  if (step_ == 0 && confirmedStep_ == 0) SetStep(GetFirstStep());
  if (CanStartStep()) {
    DebugLog::TutorialStep("tutorial step " + std::to_string(step_) + " starts");
    return true;
  }
  // Start condition 5 needs the own base set up as a battle. The request is served at the top of
  // the next Update, and this method goes on waiting meanwhile.
  if (GetStartCondition(step_) == 5 && !MainSceneController::ownBaseBattle) sceneRequest = true;
  return false;
}

void TutorialManager::UpdateBeginStep() {
  // A step whose goal is already met is reported and left without playing any action.
  if (IsStepComplete()) {
    ReportStep();
    state_ = 8;
    return;
  }
  advanced_ = previousStep_ != 0;
  state_ = 4;
}

void TutorialManager::UpdateFirstAction() {
  SetAction(advanced_ ? GetFirstNonResumeActionId(step_) : GetFirstActionId(step_));
  state_ = 5;
  actionPhase_ = 1;
}

void TutorialManager::UpdateAction() {
  switch (actionPhase_) {
    case 1: {
      AnalyticsBridge::TrackTutorialStep(actionId_);
      DebugLog::TutorialStep("tutorial action " + std::to_string(actionId_));
      SetAction(actionId_);
      // An action id without a row ends the step's actions instead of leaving the step stuck.
      if (!actionRow_) {
        actionPhase_ = 6;
        return;
      }
      const TutorialActionRow& row = *actionRow_;
      if (previousStep_ == 0 && PlayModeOf(row) == 3) {
        // A resumed step whose player got this far before: its actions end here.
        actionPhase_ = 6;
        // From here on the step no longer counts as resumed.
        previousStep_ = step_;
        resumeEnded = true;
        hudStepSoundPlayed = false;
        return;
      }
      if (IsScreenBusy()) return;
      if (Names(SequenceNameOf(row))) {
        StartActionSequence(SequenceNameOf(row));
        // If the overlay gave no player, the action falls through to its dialog, so a missing
        // sequence does not stop the tutorial.
        if (GuidedSequencePlayer* player = GetSequence()) {
          // Set before the callback is handed over: if the callback ran at once, its phase 3 would
          // otherwise be overwritten.
          actionPhase_ = 2;
          player->SetWaitCallback([] { TutorialManager::Instance().OnSequenceFinished(); });
          return;
        }
      }
      if (Names(DialogTextOf(row))) {
        ShowActionDialog(DialogTextOf(row));
        actionPhase_ = 4;
      }
      return;
    }
    case 2: {
      // An overlay destroyed while it played counts as finished, so the
      // step does not wait for it forever.
      GuidedSequencePlayer* player = GetSequence();
      if (player == nullptr || player->IsFinished()) actionPhase_ = 5;
      return;
    }
    case 3:
      if (actionRow_ && Names(DialogTextOf(*actionRow_))) {
        // Phase 3 is kept, so the dialog is tried again on the next Update.
        if (IsScreenBusy()) return;
        ShowActionDialog(DialogTextOf(*actionRow_));
        actionPhase_ = 4;
      } else {
        if (GuidedSequencePlayer* player = GetSequence()) player->Continue();
        actionPhase_ = 5;
      }
      return;
    case 4:
      if (!actionDone_) return;
      // Cleared here, or the next action's dialog would close as soon as it opened.
      actionDone_ = false;
      actionPhase_ = 5;
      if (GuidedSequencePlayer* player = GetSequence()) player->Continue();
      TutorialDialogService::Instance().Hide();
      TutorialGuide::Instance().ReleaseTouch();
      return;
    case 5:
      TutorialGuide::Instance().ReleaseTouch();
      if (actionRow_ && NextActionOf(*actionRow_) != 0) {
        SetAction(NextActionOf(*actionRow_));
        // A resumed step passes over the actions its player has seen.
        const bool passOver = previousStep_ == 0 && actionRow_ && PlayModeOf(*actionRow_) == 2;
        // When passing over, phase 5 stays and the next Update moves on from the skipped row, one
        // row per Update, without showing its sequence or dialog.
        if (!passOver) actionPhase_ = 1;
      } else {
        SetAction(0);
        actionPhase_ = 6;
        // Recorded when step 150's chain of actions runs out, before the step itself is complete.
        if (step_ == kMilestoneStep) AnalyticsListener::RecordMilestone(kLastStepMilestone);
      }
      // The name still belongs to the action just left. If it stayed, a following action with only
      // a dialog would continue the old sequence's player.
      EndSequenceOverlay();
      return;
    default:
      return;
  }
}

void TutorialManager::EndSequenceOverlay() {
  if (sequenceName_.empty()) return;
  if (GetSequence() != nullptr) ScreenFader::Instance().HideOverlay(sequenceName_);
  sequenceName_.clear();
}

void TutorialManager::StartActionSequence(const std::string& name) {
  TutorialGuide::Instance().BlockTouch();
  ScreenFader& fader = ScreenFader::Instance();
  fader.ShowOverlay(name);
  sequenceName_ = name;
  if (GuidedSequencePlayer* player = fader.GetOverlayPlayer(name)) {
    player->label = name;
    player->Play();
  } else {
    sequenceName_.clear();
  }
}

void TutorialManager::ShowActionDialog(const std::string& text) {
  // Lifts the block that StartActionSequence put on; under it the player could not tap the dialog.
  TutorialGuide::Instance().ReleaseTouchNow();
  const TutorialActionRow* row = actionRow_.get();
  const bool tap = row != nullptr && TapContinues(*row);
  // A local copy, so the view passed to ShowDialog stays valid for the whole call.
  const std::string sound = row != nullptr && Names(row->column14) ? row->column14 : std::string();
  TutorialDialogService::Instance().ShowDialog(
      text, tap, [] { TutorialManager::Instance().ConfirmDialogTap(); },
      sound.empty() ? TutorialDialogService::kNoSound : std::string_view(sound));
  TutorialGuide::Instance().PrepareAction(actionId_);
}

bool TutorialManager::IsScreenBusy() const {
  // Without an open HUD nothing counts as busy, not even a newly added progress record.
  if (!screenSteps.hudOpen || !screenSteps.hudOpen()) return false;
  return (screenSteps.hudBusy && screenSteps.hudBusy()) || ProgressRecordManager::Instance().lastAddedId > 0;
}

void TutorialManager::AdvanceStep() {
  const int32_t next = GetNextStep(step_);
  if (next != 0) {
    // Taken before SetStep replaces step_; being non-zero, it makes the next step open with its
    // first action that is not mode 1.
    previousStep_ = step_;
    SetStep(next);
    SetAction(GetFirstActionId(step_));
    state_ = 2;
    battleEndedFlag = false;
    if (screenSteps.stepAdvanced) screenSteps.stepAdvanced();
    DebugLog::TutorialStep("tutorial step " + std::to_string(step_) + " next");
    if (actionRow_ && actionRow_->actionKind == GuideRewardKind::ShowStepReward) {
      // step_ and actionId_ are the new step's by now, so the event names the step being entered,
      // not the one finished.
      AnalyticsBridge::TrackEvent(kDesignEvent, kDesignActionKey, AnalyticsBridge::kCategoryNumber, step_,
                                  std::to_string(actionId_));
    }
    return;
  }
  // The second track ends with its own step: until the report's reply
  // confirms that step, the confirmed step still lets the track begin, and
  // the step just done would begin and be reported again.
  if (step_ != kSecondTrackStep && TryStartSecondTrack()) return;
  done_ = true;
  state_ = 9;
  // The features that wait for the end of the tutorial.
  TimedRewardModel::Instance().StartIfEligible();
  ModeSlotModel::Instance().RequestSlotStates();
  DebugLog::TutorialStep("tutorial over");
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::TutorialManager, &TutorialManager::ResetToStart);
}  // namespace

}  // namespace game
