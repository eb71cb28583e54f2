#pragma once
// The tutorial: a chain of numbered steps, each a chain of actions, all read
// from the tutorial action table (and, for steps that wait for a player
// action, the tutorial step table). A per-frame machine waits until a step
// may start, plays each action (an overlay sequence, a dialog), waits for
// the player to perform it, waits until the step's completion condition
// holds, reports the step to the server and moves on. Screens ask the gate
// queries what the current step allows and report what the player did.
//
// Machine states: 0 before Start; 1 waiting for the start condition; 2 a
// step was chosen; 3 the step begins; 4 its first action is chosen; 5 the
// actions run (phases 1 begin, 2 sequence playing, 3 sequence finished,
// 4 waiting for the player, 5 next action, 6 no more actions); 7 waiting for
// the completion condition; 8 the step is complete; 9 done.
//
// A step entered by Start is "resumed" (previousStep 0): its actions follow
// the PlayMode rules of a step the player may have half done before.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/core/TutorialProgress.h"

namespace game {

struct TutorialActionRow;
struct TutorialStepRow;
enum class TutorialStepKind : int32_t;
enum class TutorialPointerMode : int32_t;
enum class GuideRewardKind : int32_t;
class GuidedSequencePlayer;

class TutorialManager : public ModelBase {
 public:
  using ActionList = std::vector<std::shared_ptr<const TutorialActionRow>>;

  // The contexts the main scene writes each frame.
  static constexpr int32_t kContextHome = 2;
  static constexpr int32_t kContextBattle = 3;
  // From this step on most screens treat the tutorial as finished.
  static constexpr int32_t kFinishedStep = 140;
  // The first step of the second track.
  static constexpr int32_t kSecondTrackStep = 5000;
  // The dialog text that marks an action whose dialog the sixth gate follows.
  static constexpr const char* kMarkedDialogText = "tut_marked";

  static TutorialManager& Instance() { return InstanceOf<TutorialManager>(); }

  // The model reset of a new sign-in. The index, the step row, the sequence,
  // the frame counter, hudDailyRewardsStepSent and the unit page markers stay.
  void Reset() override;

  // Rebuilds the index of each step's actions in table order, loading the
  // action table first when the registry has none yet. The index is the data
  // registry's (GameDataRegistry::GetTutorialActionIndex), which its preload
  // builds too.
  void LoadActions();
  // The actions of a step; null for a step without actions.
  const ActionList* GetActions(int32_t step) const;

  // ---- driving ----
  // Starts or resumes after the step the server saved (0: none): the step
  // after it, or the table's first step; without one the second track or
  // the end.
  void Start(int32_t confirmed);
  // Enters step 5000 when the level-gated feature is unlocked and the
  // server has not confirmed that track yet; false (nothing changed) else.
  bool TryStartSecondTrack();
  // The per-frame machine.
  void Update();
  // A won battle met the step's completion: report it (unless suppressed),
  // state 8 and one Update at once.
  void CompleteStep();
  // The player performed something: sets actionDone while the current
  // action waits for the player and the code is its action id.
  void ReportAction(int32_t code);
  // The tutorial dialog was tapped: the same, for an action whose dialog a
  // tap continues.
  void ConfirmDialogTap();
  // The action's overlay sequence finished.
  void OnSequenceFinished();

  // ---- queries ----
  // Over, or skipped by the build switch.
  bool IsDone() const;
  // Over for most screens: done, or from step 140 on (later steps still run).
  bool IsFinished() const { return IsDone() || step_ >= kFinishedStep; }
  void SetDone(bool done) { done_ = done; }
  bool HasNoConfirmedStep() const { return confirmedStep_ == 0; }
  int32_t GetStep() const { return step_; }
  int32_t GetExpectedCode() const { return actionId_; }
  int32_t GetConfirmedStep() const { return confirmedStep_; }
  void SetConfirmedStep(int32_t step) { confirmedStep_ = step; }
  // What the server's answer to a reported step set beside the step.
  bool IsConfirmed() const { return confirmed_; }
  void SetConfirmed(bool confirmed) { confirmed_ = confirmed; }
  int32_t GetConfirmedValue() const { return confirmedValue_; }
  void SetConfirmedValue(int32_t value) { confirmedValue_ = value; }
  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  int32_t GetActionPhase() const { return actionPhase_; }
  int32_t GetContext() const { return context_; }
  void SetContext(int32_t context) { context_ = context; }
  int32_t GetPreviousStep() const { return previousStep_; }
  const TutorialActionRow* GetCurrentActionRow() const { return actionRow_.get(); }
  const TutorialStepRow* GetCurrentStepRow() const { return stepRow_.get(); }
  GuidedSequencePlayer* GetSequence() const;

  // The step waits for its completion and its kind is 2 (a player action).
  bool IsAwaitingAction() const;
  bool IsActionPending() const { return IsAwaitingAction(); }
  // Whether the battle's deploy controls act freely.
  bool IsFreePlayAllowed() const;
  bool IsMarkedDialogAction() const;

  // Gates: each false without a step row, then IsAwaitingAction.
  bool IsFirstGateActive() const;
  bool IsSecondGateActive() const;
  bool IsThirdGateActive() const;
  bool IsFourthGateActive() const;
  bool IsFifthGateActive() const;
  bool IsSixthGateActive() const;
  bool IsSeventhGateActive() const;
  // No step row, or its first-gate building type is not this id.
  bool IsFirstGateOther(int32_t id) const;

  // Per-step lookups on the step's first action row; a step not in the index
  // answers 0 (1 for the HUD value and the marker, empty for the HUD text).
  int32_t GetFirstActionId(int32_t step) const;
  TutorialStepKind GetStepKind(int32_t step) const;
  int32_t GetNextStep(int32_t step) const;
  bool IsReportSuppressed(int32_t step) const;
  int32_t GetStartCondition(int32_t step) const;
  int32_t GetCompletionCondition(int32_t step) const;
  int32_t GetConditionParamA(int32_t step) const;
  int32_t GetConditionParamB(int32_t step) const;
  TutorialPointerMode GetHudValue(int32_t step) const;
  std::string GetHudText(int32_t step) const;
  GuideRewardKind GetMarker(int32_t step) const;
  // The first action of the step whose PlayMode is not 1; 0 when none.
  int32_t GetFirstNonResumeActionId(int32_t step) const;
  // The first step of the action table, in table order; 0 for no table.
  int32_t GetFirstStep() const;

  static bool IsResultDetailHidden() { return true; }
  static bool IsDeployHintEnabled() { return false; }

  // ---- step conditions ----
  // The step's start condition, asked every frame in state 1.
  bool CanStartStep();
  // The step's completion condition.
  bool IsStepComplete();

  void SetBattleEndedFlag(bool value) { battleEndedFlag = value; }
  void SetAttackWonFlag(bool value) { attackWonFlag = value; }
  void SetFlagFifteen(bool value) { flagFifteen = value; }

  // Sets the step and its first action; the step row for a step of kind 2.
  void SetStep(int32_t step);

  // Written by the game flow, the base screens, the HUD and the unit pages.
  bool battleEndedFlag = false;
  // Read by completion condition 15; nothing in the client sets it.
  bool flagFifteen = false;
  bool attackWonFlag = false;
  int32_t lastBuildingType = 0;
  bool sceneRequest = false;
  // Also the HUD bubble's highlight request; the HUD's step button clears it.
  bool resumeEnded = false;
  int32_t missionStep = 0;
  // The HUD's one-time markers: the sound is cleared again when a resumed
  // step ends; the daily rewards step is kept for the process.
  bool hudStepSoundPlayed = false;
  bool hudDailyRewardsStepSent = false;
  // First-visit markers of two unit detail pages (true: not seen yet).
  bool unitPageSeenA = false;
  bool unitPageSeenB = false;

  // The reset, the index and every kept field cleared too.
  static void ResetToStart();

  // The screens' parts of the tutorial, given by the main HUD and the unit
  // production window when they register; a step not given does nothing or
  // answers false.
  struct ScreenSteps {
    // On the open HUD: the ended step's pointers go; a new step's progress
    // shows on the HUD's buttons.
    std::function<void()> stepEnded;
    std::function<void()> stepAdvanced;
    // The HUD is open; an overlay of the open HUD shows or it is marked
    // busy; the HUD stands on top (closing what the side-menu steps close).
    std::function<bool()> hudOpen;
    std::function<bool()> hudBusy;
    std::function<bool()> hudOnTop;
    // The unit production window is open.
    std::function<bool()> productionShowing;
  };
  static inline ScreenSteps screenSteps;

 private:
  friend class ModelBase;
  TutorialManager() = default;

  const TutorialActionRow* FirstRow(int32_t step) const;
  void SetAction(int32_t action);
  bool UpdateWaitStart();
  void UpdateBeginStep();
  void UpdateFirstAction();
  void UpdateAction();
  void AdvanceStep();
  void StartActionSequence(const std::string& name);
  void ShowActionDialog(const std::string& text);
  bool IsScreenBusy() const;
  void EndSequenceOverlay();
  void ReportStep();
  bool IsStartConditionMet(int32_t kind);
  bool IsCompleteAnywhere(int32_t kind);
  bool IsCompleteAtHome(int32_t kind) const;

  int32_t confirmedStep_ = 0;
  bool confirmed_ = false;
  int32_t confirmedValue_ = 0;
  // The step and the state live in TutorialProgress, where the log and the
  // kit's windows read them.
  int32_t& step_ = TutorialProgress::step;
  int32_t actionId_ = 0;
  int32_t previousStep_ = 0;
  bool advanced_ = false;
  std::shared_ptr<const TutorialActionRow> actionRow_;
  std::shared_ptr<const TutorialStepRow> stepRow_;
  int32_t& state_ = TutorialProgress::state;
  int32_t actionPhase_ = 0;
  // The overlay whose sequence plays for the current action; empty for none.
  std::string sequenceName_;
  int32_t context_ = kContextHome;
  bool done_ = false;
  bool actionDone_ = false;
  int32_t frameCounter_ = 0;

  static const engine::OrderedMap<int32_t, ActionList>& Index();
};

}  // namespace game
