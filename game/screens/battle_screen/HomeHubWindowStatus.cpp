// The battle screen's clock, the preparation and battle layouts, the loot
// counters and progress, the attack score, the destruction percent, the
// stars and the optional buttons. Nothing here sends a request.
#include <string>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "game/models/ClanWarModel.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/data/rows/MainBuildingLevelRow.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

using battle_screen::SetShown;
using battle_screen::Text;
using battle_screen::TextWith;

// The tutorial step from which the optional buttons follow their offers.
constexpr int32_t kOptionalButtonsStep = 10;
// At this tutorial step the first star tells the tutorial.
constexpr int32_t kFirstStarTutorialStep = 100;

// Null without a clock and also for a clock without the component, so callers test it before they
// play or stop the clip.
TimescaleIndependentAnimation* ClockAnimation(const engine::Ref<Label2D>& clock) {
  return clock ? clock->gameObject()->GetComponent<TimescaleIndependentAnimation>() : nullptr;
}

// True for a challenge. The third loot frame, the attack score and the star notices are held back
// by it.
bool GivenOpponent() { return GameFlowController::Instance().GetOpponent().isChallenge; }

}  // namespace

// A limit of 0 or less hides the clock and keeps the former duration; a positive one is stored and
// shows it. Either way the preparation layout is drawn again and the warning is armed anew.
void HomeHubWindow::SetBattleTimeLimit(int32_t seconds) {
  if (seconds <= 0) {
    timerHidden = true;
  } else {
    battleDurationSeconds = seconds;
    timerHidden = false;
  }
  // Comes after the flag is set, because ShowBattlePhase reads timerHidden to decide whether the
  // clock shows.
  ShowBattlePhase(false);
  timerWarningPlayed = false;
}

void HomeHubWindow::ShowBattlePhase(bool battleStarted) {
  GameFlowController& flow = GameFlowController::Instance();
  if (!battleStarted) {
    if (preparationPanel) {
      // Campaign and lobby battles have no preparation, so their counter starts at 0 percent at
      // once. An attack shows the panel in its place, and modes not named here keep both as they
      // are.
      const GameMode mode = flow.GetMode();
      if (mode == GameMode::Campaign || mode == GameMode::Lobby) {
        SetShown(activeCounterLabel, true);
        ShowPercent(0);
        preparationPanel->SetVisible(false);
      } else if (mode == GameMode::Attack) {
        preparationPanel->SetVisible(true);
        SetShown(activeCounterLabel, false);
        if (ClanWarModel::Instance().IsNoticePending()) preparationPanel->SetVisible(false);
      }
    }
    if (battleTimerLabel) {
      battleTimerLabel->SetVisible(!timerHidden);
      // While preparing, the clock shows the seconds left in the flow's timers; the battle layout
      // below starts from the full duration set by SetBattleTimeLimit.
      battleTimerLabel->SetText(DurationFormatter::FormatClock(flow.GetTimers().secondsLeft));
    }
    for (const auto& star : starIcons) SetShown(star, false);
    if (endBattleButton) {
      // The phase is kept on the button itself, 1 while preparing and 0 in battle, and changes
      // together with the caption.
      endBattleButton->SetData(kEndButtonPhaseKey, int32_t{1});
      endBattleButton->SetTextById(kPrepareEndText);
    }
    return;
  }
  SetShown(preparationPanel, false);
  if (battleTimerLabel) {
    battleTimerLabel->SetVisible(!timerHidden);
    // A warning still playing on the preparation clock is stopped, so that it does not run on over
    // the fresh battle time.
    if (TimescaleIndependentAnimation* clip = ClockAnimation(battleTimerLabel)) clip->Stop();
    battleTimerLabel->SetText(DurationFormatter::FormatClock(battleDurationSeconds));
  }
  if (Require(boostPanel && attackMark, "boost panel and attack mark")) {
    boostPanel->SetVisible(false);
    attackMark->SetVisible(false);
  }
  SetShown(activeCounterLabel, true);
  ShowPercent(0);
  for (const auto& star : starIcons) SetShown(star, false);
  if (endBattleButton) {
    endBattleButton->SetData(kEndButtonPhaseKey, int32_t{0});
    endBattleButton->SetTextById(kBattleEndText);
  }
}

// The text changes on every call, the warning plays once: 11 starts nothing, 10 plays the clip,
// and 9 finds the flag set. SetBattleTimeLimit clears the flag.
void HomeHubWindow::UpdateClock(int32_t seconds) {
  if (battleTimerLabel) battleTimerLabel->SetText(DurationFormatter::FormatClock(seconds));
  if (seconds > 10 || timerWarningPlayed) return;
  timerWarningPlayed = true;
  if (TimescaleIndependentAnimation* clip = ClockAnimation(battleTimerLabel)) clip->Play(kClockWarningClip);
}

void HomeHubWindow::HidePreparationPanel() { SetShown(preparationPanel, false); }

void HomeHubWindow::HidePreparationGroup() {
  // The group is hidden as a whole or left alone: with one part missing, the other two are not
  // touched either.
  if (!Require(preparationPanel && preparationExtraA && preparationExtraB, "preparation group")) return;
  preparationPanel->SetVisible(false);
  preparationExtraA->SetVisible(false);
  preparationExtraB->SetVisible(false);
}

void HomeHubWindow::HideLootPanels() {
  SetShown(preparationPanel, false);
  SetShown(squadTabButton, false);
  HideLootCounters(false);
  // Forcing has its own effect: the frame and button D are shown, while A, B and C are hidden
  // unless this is a board battle.
  SetOptionalButtons(false, false, false, true);
}

void HomeHubWindow::SetOptionalButtons(bool a, bool b, bool c, bool force) {
  // Strictly above the step, so step 10 still offers nothing and 11 is the first that does.
  const bool late = TutorialManager::Instance().GetStep() > kOptionalButtonsStep;
  const GameFlowController& flow = GameFlowController::Instance();
  const bool board = flow.IsBoardBattleMode();
  // The frame is switched on here but not off: a call without offers leaves it as it stands,
  // though the buttons inside it are set each time.
  if (force || (late && (a || b || c))) SetShown(optionalButtonsFrame, true);
  SetShown(lobbyOnlyElement, flow.IsLobbyBattleMode());
  // A board battle shows these three whatever is offered and at whatever tutorial step.
  SetShown(optionalButtonA, board || (a && late));
  SetShown(optionalButtonB, board || (b && late));
  SetShown(optionalButtonC, board || (c && late));
  SetShown(optionalButtonD, force);
}

void HomeHubWindow::FinishBattle() { GameFlowController::Instance().OnBattleFinished(); }

void HomeHubWindow::SetInfoCount(int32_t value) {
  if (infoCountLabel) infoCountLabel->SetText(TextWith(kInfoCountText, std::to_string(value)));
}

void HomeHubWindow::SetLoot1(int32_t amount) {
  if (loot1Label) loot1Label->SetText(DeviceUtil::FormatCount(amount));
}

void HomeHubWindow::SetLoot2(int32_t amount) {
  if (loot2Label) loot2Label->SetText(DeviceUtil::FormatCount(amount));
}

void HomeHubWindow::SetLoot3Text(int32_t amount) {
  if (loot3Label) loot3Label->SetText(DeviceUtil::FormatCount(amount));
}

void HomeHubWindow::SetLoot3(int32_t amount) {
  // The challenge is asked first, so its third frame stays as it is and a missing one is not
  // reported. Otherwise 0 or less hides the frame and leaves the old text in it.
  if (GivenOpponent() || !Require(loot3Panel, "third loot frame")) return;
  loot3Panel->SetVisible(amount > 0);
  if (amount > 0) SetLoot3Text(amount);
}

void HomeHubWindow::SetLootProgress(float fraction) {
  if (lootPercentLabel) {
    // The fraction is cut and not rounded: 0.999 gives 99 percent, so 100 does not appear before
    // the whole share is there.
    const int32_t percent = engine::SaturateToInt32(fraction * 100.0f);
    lootPercentLabel->SetText(TextWith(kLootPercentText, std::to_string(percent)) + kPercentSuffix);
  }
  if (lootProgressBar) lootProgressBar->SetValue(fraction);
  // A lobby battle replaces what was just written, so this part has to stay last: the bar is
  // hidden and the label takes a fixed text.
  if (!GameFlowController::Instance().IsLobbyBattleMode()) return;
  SetShown(lootProgressBar, false);
  if (lootPercentLabel) lootPercentLabel->SetTextById(kLobbyLootText);
}

void HomeHubWindow::SetAttackScore(int32_t first, int32_t second) {
  const GameFlowController& flow = GameFlowController::Instance();
  if (flow.IsAttackMode() && !GivenOpponent()) {
    if (!Require(attackScorePanel && attackScoreLabelA && attackScoreLabelB, "attack score")) return;
    attackScorePanel->SetVisible(true);
    attackScoreLabelA->SetText(kScorePrefixA + std::to_string(first));
    attackScoreLabelB->SetText(kScorePrefixB + std::to_string(second));
  } else if (flow.IsCampaignMode()) {
    SetShown(attackScorePanel, false);
  }
}

// Shows the active counter as well as setting it, so a call in a layout that hides the counter
// brings it back.
void HomeHubWindow::ShowPercent(int32_t percent) {
  if (!activeCounterLabel) return;
  activeCounterLabel->SetVisible(true);
  activeCounterLabel->SetText(TextWith(kPercentText, std::to_string(percent)) + kPercentSuffix);
}

void HomeHubWindow::ReachStars(int32_t n) {
  // Three stars; a count outside 1..3 marks none.
  if (n < 1 || n > static_cast<int32_t>(starFlags.size())) return;
  const size_t star = static_cast<size_t>(n - 1);
  if (starFlags[star]) return;
  // Recorded before the popups are checked. A star reached while they are suppressed therefore
  // counts as reached and is not announced later.
  starFlags[star] = true;
  TutorialManager& tutorial = TutorialManager::Instance();
  if (n == 1 && tutorial.GetStep() == kFirstStarTutorialStep) tutorial.SetBattleEndedFlag(true);
  if (starPopupsSuppressed) return;
  ShowStars(n);
  const GameFlowController& flow = GameFlowController::Instance();
  if (!flow.IsMarked() && flow.IsAttackMode() && !GivenOpponent() && currentBaseLevelRow) {
    // Stars count from 1 and the row's values from 0: the second star reads entry 1. Without a
    // level row the marks still show and the notice is left out.
    PopupManager::Instance().ShowNotice(TextWith(kStarNoticeText, currentBaseLevelRow->values16to18[star]));
  }
}

// Draws the state for exactly n stars: 2 shows the first two marks and hides the third, and a
// smaller n later hides marks again. With 0 or less none remains.
void HomeHubWindow::ShowStars(int32_t n) {
  for (size_t i = 0; i < starIcons.size(); ++i) {
    Element2D* mark = starIcons[i].Get();
    if (mark == nullptr) continue;
    const int32_t needed = static_cast<int32_t>(i) + 1;
    if (n < 0 || n < needed) {
      mark->SetVisible(false);
    } else if (!mark->IsVisible()) {
      mark->SetVisible(true);
    }
  }
}

}  // namespace game
