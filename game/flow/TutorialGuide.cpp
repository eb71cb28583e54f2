/*
 * Carries out the scripted side of the tutorial: it freezes and resumes the battle, locks input
 * and touch, and shows or hides HUD and hub elements by the tutorial's step and expected action
 * code. PrepareAction sets the scene for one action code, while ApplyHudProgress and
 * PlaceBattlePointers derive visibility from current progress and hand it to the caller's
 * callbacks. Screens are reached through screenSteps, whose members may be unset, so an absent
 * screen turns its step into a no-op. Timed changes run as coroutines on DeferredCallRunner.
 */
#include "game/flow/TutorialGuide.h"

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/core/ClientSession.h"
#include "game/models/CampaignProgressModel.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/models/DeployBarLink.h"
#include "game/battle/control/TutorialHintMarker.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/DeferredCallRunner.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceCache.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialDialogService.h"
#include "game/flow/TutorialManager.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/core/BuildConfig.h"
#include "game/flow/FlowBattleView.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/Button2D.h"
#include "game/tween/TweenEngine.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {
namespace {

// Build switch 77: the HUD's option button once the tutorial is finished.
constexpr size_t kOptionButtonSwitch = 77;
// Where action 109's hint marker stands, in the world root's space.
constexpr engine::Vector3 kHintPoint{17.0f, 0.1f, 24.0f};

template <class T>
void SetShown(const engine::Ref<T>& element, bool visible) {
  if (element) element->SetVisible(visible);
}

BattleInputController* InputController() { return SceneRefs::inputController.Get(); }

CameraMover* Mover() {
  BattleInputController* input = InputController();
  return input != nullptr ? input->cameraMover.Get() : nullptr;
}

void LockInput(bool locked) {
  if (BattleInputController* input = InputController()) input->SetLocked(locked);
}

// Separate from the battle's stopped flag: actions 113 and 114 have to change both.
void PauseAbilityTweens(bool pause) {
  for (const auto& ability : AbilityRegistry::Instance().GetActive()) {
    if (!ability) continue;
    if (pause) {
      TweenEngine::PauseTweens(ability->gameObject(), true);
    } else {
      TweenEngine::ResumeTweens(ability->gameObject(), true);
    }
  }
}

int32_t TutorialCappedPoints() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  return constants != nullptr ? constants->TutorialCappedPoints : GameConstants().TutorialCappedPoints;
}

engine::IEnumerator PauseAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  TutorialGuide::PauseBattle();
}

// The code is read after the wait, not before: if the tutorial has moved past 109 in the meantime,
// the battle runs on instead of freezing.
engine::IEnumerator ToggleFor109After(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (TutorialManager::Instance().GetExpectedCode() == 109) {
    TutorialGuide::PauseBattle();
  } else {
    TutorialGuide::ResumeBattle();
  }
}

// The report goes through CompleteAction's checks and may be refused, but a requested pause
// follows regardless. It comes last, so it wins over any resume the report sets off.
engine::IEnumerator CompleteAfter(int32_t actionId, float seconds, bool pauseAfter) {
  co_await engine::WaitForSeconds{seconds};
  TutorialGuide::CompleteAction(actionId);
  if (pauseAfter) TutorialGuide::PauseBattle();
}

}  // namespace

TutorialGuide& TutorialGuide::Instance() {
  std::unique_ptr<TutorialGuide>& held = ClientSession::Held<TutorialGuide>();
  if (!held) held.reset(new TutorialGuide());
  return *held;
}

// ---- touch restriction ----

void TutorialGuide::RestrictTouchTo(Element2D* element, bool keep) {
  // Gives one element exclusive touch; BlockTouch makes the same call with an empty list, so no
  // element is let through until ReleaseTouch ends it.
  if (VeskerUI* kit = VeskerUI::Find()) kit->BeginExclusive({element}, keep);
}

void TutorialGuide::BlockTouch() {
  if (VeskerUI* kit = VeskerUI::Find()) kit->BeginExclusive({}, false);
}

void TutorialGuide::ReleaseTouch() {
  if (VeskerUI* kit = VeskerUI::Find()) kit->EndExclusive();
}

void TutorialGuide::ReleaseTouchNow() {
  // Without the kit there is no restriction to lift either.
  ReleaseTouch();
}

// ---- actions and steps ----

void TutorialGuide::PauseBattle() { BattleWorld::Instance().stopped = true; }
void TutorialGuide::ResumeBattle() { BattleWorld::Instance().stopped = false; }

namespace {

// The hub's steps: each acts on the open hub and answers whether it was open.
bool OfferHubTabs(bool first, bool second, bool third) {
  // False both when no step is registered and when the hub is not open, so PrepareAction can use
  // the answer as its hub check.
  const auto& step = TutorialGuide::screenSteps.offerHubTabs;
  return step && step(first, second, third);
}

bool AnimateHubPanels(bool first, bool second, bool third) {
  const auto& step = TutorialGuide::screenSteps.animateHubPanels;
  return step && step(first, second, third);
}

bool ShowHubElement(TutorialGuide::HubElement element, bool shown) {
  const auto& step = TutorialGuide::screenSteps.showHubElement;
  return step && step(element, shown);
}

}  // namespace

// Runs the side effects that go with an action; codes without a case change nothing. The cases
// lean on each other: input locked by 101 or 102 is freed by 104, the camera pose saved in 102
// comes back in 106, and tweens paused in 113 resume in 114.
void TutorialGuide::PrepareAction(int32_t actionId) {
  using Hub = HubElement;
  switch (actionId) {
    case 101:
      // Input is locked only when the hub is open, but the resource cache is reset and given its
      // defaults either way.
      if (OfferHubTabs(false, false, false)) LockInput(true);
      ResourceCache::Instance().Reset();
      ResourceCache::Instance().RegisterDefaults();
      return;
    case 102:
      if (!OfferHubTabs(true, false, false)) return;
      ShowHubElement(Hub::BoardPartC, true);
      LockInput(true);
      if (CameraMover* mover = Mover()) mover->SavePose();
      return;
    case 103:
    case 105:
    case 111:
      PauseBattle();
      return;
    case 104:
      LockInput(false);
      ResumeBattle();
      return;
    case 27001:
    case 27011:
      // These dialogs show the player's own avatar.
      if (const auto& show = TutorialDialogService::screenSteps.showPlayerAvatar) show();
      return;
    case 106:
      AbilityRegistry::Instance().Activate(104, 1, FixedVector{}, nullptr);
      // What the cast shows comes before the camera's own pose.
      FlowBattleView::ShowPending();
      if (CameraMover* mover = Mover()) mover->RestorePose();
      return;
    case 107: {
      PauseBattle();
      ProgressRecordManager& roster = ProgressRecordManager::Instance();
      roster.ResetToFirstCommander();
      if (OfferHubTabs(true, true, false)) AnimateHubPanels(false, true, false);
      return;
    }
    case 108:
      AnimateHubPanels(false, true, false);
      return;
    case 109:
      ResumeBattle();
      // The battle runs for 0.5 s and then freezes again if 109 is still the expected action; the
      // marker and panels do not wait for that.
      ToggleBattleForAction109();
      TutorialHintMarker::Show(kHintPoint.x, kHintPoint.y, kHintPoint.z);
      AnimateHubPanels(false, true, false);
      return;
    case 110:
      AnimateHubPanels(false, true, true);
      ResumeBattle();
      return;
    case 112:
      ShowHubElement(Hub::SkillLock, true);
      // The player is led to the skill: the tabs take no touches meanwhile.
      if (DeployBarLink* bar = DeployBarLink::Open()) bar->SetTabsEnabled(false, false, false);
      PauseBattle();
      return;
    case 113:
      ShowHubElement(Hub::SkillLock, false);
      PauseAbilityTweens(true);
      PauseBattle();
      return;
    case 114:
      MainSceneController::chatBadgesHeld = true;
      PauseAbilityTweens(false);
      ResumeBattle();
      AnimateHubPanels(true, true, true);
      if (DeployBarLink* bar = DeployBarLink::Open()) bar->SetTabsEnabled(true, true, true);
      return;
    case 151:
    case 152:
    case 153:
      SetHudButtonsHidden(true);
      PlayerData::SetCappedPoints(TutorialCappedPoints());
      return;
    case 201:
      SetHudButtonsHidden(false);
      return;
    case 1004:
      LockInput(true);
      return;
    default:
      return;
  }
}

void TutorialGuide::OnStepEntered(int32_t step) {
  if (step != 10) return;
  if (screenSteps.clearArmedUnit) screenSteps.clearArmedUnit();
}

// ---- progression rules ----

void TutorialGuide::SetHudButtonsHidden(bool hidden) {
  if (screenSteps.hudButtonsHidden) screenSteps.hudButtonsHidden(hidden);
}

// Step 10 still counts as early, 11 does not; with the tutorial skipped or done the answer is
// false at any step.
bool TutorialGuide::IsEarlyTutorial() const {
  const TutorialManager& tutorial = TutorialManager::Instance();
  return !BuildConfig::SkipTutorial && !tutorial.IsDone() && tutorial.GetStep() <= 10;
}

// Visibility goes out through show, which is called unchecked and so must be set. An element that
// the taken branches do not name keeps its state.
void TutorialGuide::ApplyHudProgress(bool renamePaid, const ShowElement<HudElement>& show) {
  if (BuildConfig::SkipTutorial) return;
  using Hud = HudElement;
  const TutorialManager& tutorial = TutorialManager::Instance();
  const int32_t step = tutorial.GetStep();
  const bool finished = tutorial.IsFinished();
  // From step 16 on, UnitButton is shown just while code 1403 is expected and hidden otherwise; up
  // to 15 MainGroups is hidden instead and UnitButton is left alone.
  if (step > 15) {
    show(Hud::UnitButton, tutorial.GetExpectedCode() == 1403);
  } else {
    show(Hud::MainGroups, false);
  }
  if (finished) {
    if (BaseView::Instance().achievementPending) BaseView::Instance().ReportFirstKind10Building();
    for (Hud element : {Hud::SideToggle, Hud::CommanderButton, Hud::ResetNoticeButton, Hud::PlayerRowsButton}) {
      show(element, true);
    }
    // With renamePaid true, neither branch touches MainGroupE, so its earlier visibility stands.
    if (!renamePaid) show(Hud::MainGroupE, true);
    show(Hud::OwnBaseElementE, true);
    show(Hud::CommanderAnimation, true);
    show(Hud::OwnBasePanel, BuildConfig::switches[kOptionButtonSwitch]);
  } else {
    for (Hud element : {Hud::Kind13Button, Hud::CommanderButton, Hud::ResetNoticeButton, Hud::PlayerRowsButton,
                        Hud::RewardInboxButton, Hud::OwnBaseElementE}) {
      show(element, false);
    }
    if (step > 15) {
      if (!renamePaid) show(Hud::MainGroupE, true);
      show(Hud::SideToggle, false);
    }
    show(Hud::CommanderAnimation, false);
    show(Hud::OwnBasePanel, false);
  }
  // Independent of the finished test above: step 99 hides it, step 100 shows it, and a done
  // tutorial shows it at any step.
  show(Hud::StepGatedElement, tutorial.IsDone() || step >= 100);
}

// The rules run top to bottom and a later call overrides an earlier one, so their order matters.
// At step 100 in attack mode with firstAttackBonus set, GuideElementA is shown first and then
// hidden in favour of GuideElementB. show must be set; setText may be empty, and then the labels
// keep their text.
void TutorialGuide::PlaceBattlePointers(const ShowElement<HubElement>& show,
                                        const SetElementText<HubElement>& setText) {
  if (BuildConfig::SkipTutorial) return;
  using Hub = HubElement;
  const TutorialManager& tutorial = TutorialManager::Instance();
  const GameFlowController& flow = GameFlowController::Instance();
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  const int32_t step = tutorial.GetStep();
  const bool done = tutorial.IsDone();
  const bool inDelay = flow.IsResultDelayActive();
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // The member pointer picks which constant fills the text, so both guide labels share one path;
  // without loaded constants the struct's default value is used.
  const auto bonusText = [&](HubElement label, int32_t GameConstants::*value) {
    if (!setText) return;
    const int32_t bonus = constants != nullptr ? constants->*value : GameConstants{}.*value;
    setText(label, SafeFormat::Format(LocalizedStringTable::Instance().GetText(kGuideBonusText), bonus));
  };
  if (!done && step < TutorialManager::kFinishedStep) {
    // The step's two condition parameters are matched against the current chapter and stage.
    // EndBattleButton is hidden on a match, and during the result delay at any stage.
    const bool atStage = campaign.currentChapter == tutorial.GetConditionParamA(step) &&
                         campaign.currentStage == tutorial.GetConditionParamB(step);
    if (inDelay || atStage) show(Hub::EndBattleButton, false);
    show(Hub::CommanderSlotsPanel, step == 130 && campaign.currentStage == 2);
    if (inDelay) {
      show(Hub::BoardPartA, false);
      show(Hub::OptionalButtonsFrame, false);
    }
  }
  if (!done && step == 10) {
    show(Hub::BoardPartC, false);
    if (tutorial.GetExpectedCode() == 102) show(Hub::DeployPanel, true);
  }
  if (!done && !ProgressRecordManager::Instance().HasAnyUnlocked()) show(Hub::CommanderListButton, false);
  if (!done && step == 100) {
    show(Hub::GuideObject, true);
    show(Hub::GuideElementB, false);
    show(Hub::GuideElementA, true);
    bonusText(Hub::GuideLabel, &GameConstants::GuideBonusValueA);
  }
  if (!done && step < TutorialManager::kFinishedStep) {
    show(Hub::TutorialShownElement, true);
    show(Hub::TutorialHiddenElementA, false);
    show(Hub::TutorialHiddenElementB, false);
    show(Hub::TutorialHiddenElementC, false);
  }
  // Not tied to tutorial progress: this guide also appears once the tutorial is done.
  if (flow.IsAttackMode() && BattleStatsModel::Instance().firstAttackBonus) {
    show(Hub::GuideObject, true);
    show(Hub::GuideElementA, false);
    show(Hub::GuideElementB, true);
    bonusText(Hub::GuideLabelB, &GameConstants::GuideBonusValueB);
  }
}

// ---- timed routines ----

void TutorialGuide::CompleteAction(int32_t actionId) {
  // Late timers land here, so the report counts only in state 5, phase 4, with this same code
  // still expected. If 106 was scheduled and the tutorial expects 107 half a second later, nothing
  // is reported.
  TutorialManager& tutorial = TutorialManager::Instance();
  if (tutorial.GetState() == 5 && tutorial.GetActionPhase() == 4 && tutorial.GetExpectedCode() == actionId) {
    tutorial.ReportAction(actionId);
  }
}

void TutorialGuide::RunCoroutine(engine::IEnumerator routine) {
  // EnsureExists comes first so that Instance has a runner to return. If there is still none, the
  // routine is dropped.
  DeferredCallRunner::EnsureExists();
  if (engine::Ref<DeferredCallRunner> runner = DeferredCallRunner::Instance()) {
    runner->StartCoroutine(std::move(routine));
  }
}

void TutorialGuide::PauseBattleSoon() { RunCoroutine(PauseAfter(0.5f)); }
void TutorialGuide::ToggleBattleForAction109() { RunCoroutine(ToggleFor109After(0.5f)); }
void TutorialGuide::CompleteAction106Soon() { RunCoroutine(CompleteAfter(106, 0.5f, false)); }

void TutorialGuide::CompleteAction112AndPause() {
  // Resumed first so the battle moves on during the 0.01 s wait; the coroutine then tries to
  // report 112 and stops the battle again.
  ResumeBattle();
  RunCoroutine(CompleteAfter(112, 0.01f, true));
}

}  // namespace game
