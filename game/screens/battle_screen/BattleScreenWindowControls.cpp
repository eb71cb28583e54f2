// The battle screen's controls and the way a stage moves through it: the
// game speed, the pause, the six timers' starters, the intro and summary,
// the wave countdown, the fight's start, the loadout, the next stage, the
// premium restart and leaving.
#include <string>
#include <string_view>

#include "engine/runtime/Time.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/models/BattleState.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/core/AnalyticsBridge.h"
#include "game/data/ResourceBundle.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/FlowBattleView.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

using battle_screen::Visible;
using battle_screen::SetText;
using battle_screen::SetShown;
using battle_screen::Text;
using battle_screen::TextWith;

namespace {

// Moves a stage from its intro through summary, loadout and fight to the next stage, a restart or
// leaving. Most steps don't call each other: they start a DelayTimer, which the window's frame
// step counts in scaled time, or change BattleState. Two separate switches hold the battle still,
// the engine's time scale and the world's stopped flag. StartFight releases both for the fight
// phase, while a confirmed restart stops the world again. The flags stageRestarted and
// pauseToggled carry what happened earlier to OnStageIntroFinished.
constexpr std::string_view kSummaryEvents[4] = {"battle_mode_start_resource1", "battle_mode_start_resource2",
                                                "battle_mode_start_counter", "battle_mode_start_capped"};
constexpr std::string_view kAnalyticsLabel = "battle_mode";
constexpr std::string_view kAnalyticsCategory = "start";
constexpr std::string_view kSummaryStatsKey = "battle_mode_start_counter";
// The event of a premium spend in the mode (restart and ability purchase).
constexpr std::string_view kPremiumSpendEvent = "premium_spend";
constexpr std::string_view kRestartLabel = "battle_mode_restart";

// The state of a stage bonus record before it is claimed.
constexpr RunState kBonusUnclaimed = RunState::None;

bool WorldStopped() { return BattleWorld::Instance().stopped; }
void SetWorldStopped(bool stopped) { BattleWorld::Instance().stopped = stopped; }

}  // namespace

// ---- speed and pause ----

void BattleScreenWindow::ToggleGameSpeed(const UiEvent& /*event*/) {
  BattleState& battle = BattleState::Instance();
  // Any other speed (set elsewhere) stays as it is.
  int32_t literal = -1;
  // The cycle is 1, 2, 4 and back to 1. These values are exact as floats, so comparing with == is
  // reliable. The literal indexes kSpeedLiterals: going from 1 to 2 gives index 1, "x2".
  if (battle.gameSpeed == 1.0f) {
    battle.gameSpeed = 2.0f;
    literal = 1;
  } else if (battle.gameSpeed == 2.0f) {
    battle.gameSpeed = 4.0f;
    literal = 2;
  } else if (battle.gameSpeed == 4.0f) {
    battle.gameSpeed = 1.0f;
    literal = 0;
  }
  if (literal >= 0) SetText(speedLabel, TextWith(kSpeedText, std::string(kSpeedLiterals[literal])));
  // Applied even when no step of the cycle matched, so the engine's scale agrees with the state's
  // speed afterwards.
  engine::Time::SetTimeScale(battle.gameSpeed);
}

// Leaves the speed label as it is; ToggleGameSpeed writes its text.
void BattleScreenWindow::SetGameSpeed(float speed) {
  if (Visible(resultPanel)) return;
  BattleState::Instance().gameSpeed = speed;
  engine::Time::SetTimeScale(speed);
}

void BattleScreenWindow::TogglePause(const UiEvent& /*event*/) {
  // Read before the flag is written below: the world's own state decides the direction, so one
  // handler serves both pausing and resuming.
  const bool resume = WorldStopped();
  // A pause never touches gameSpeed, which is how the speed survives it: paused at 4, the scale
  // goes to 0 and a resume puts 4 back.
  engine::Time::SetTimeScale(resume ? BattleState::Instance().gameSpeed : 0.0f);
  SetWorldStopped(!resume);
  SetShown(battleControlsPanel, resume);
  SetShown(pauseOverlay, !resume);
  // Set in both directions. It tells OnStageIntroFinished that the player's pause may be what
  // stopped the world.
  pauseToggled = true;
}

// ---- timers ----

void BattleScreenWindow::StartBonusTimer(float seconds) {
  const auto& record = BattleState::Instance().timedRun;
  // Without an unclaimed record the timer is left as it was. OnStageIntroFinished reads
  // bonusTimer.running right after this call to choose its next delay.
  if (record && record->state == kBonusUnclaimed) bonusTimer.Start(seconds);
}

void BattleScreenWindow::StartLoadoutReturnTimer(float seconds) { loadoutReturnTimer.Start(seconds); }

void BattleScreenWindow::StartRollNoticeTimer(float seconds) {
  // The timer counts scaled time and would stand still at scale 0, so the speed is restored first.
  // While the results show, the scale is left alone.
  if (!Visible(resultPanel)) engine::Time::SetTimeScale(BattleState::Instance().gameSpeed);
  rollNoticeTimer.Start(seconds);
  battle_screen::PlaySound(kNoticeSound);
}

void BattleScreenWindow::StartUnlockNoticeTimer(float seconds) {
  if (!Visible(resultPanel)) engine::Time::SetTimeScale(BattleState::Instance().gameSpeed);
  unlockNoticeTimer.Start(seconds);
  battle_screen::PlaySound(kNoticeSound);
}

void BattleScreenWindow::StartWaveBannerTimer(float seconds) { waveBannerTimer.Start(seconds); }

void BattleScreenWindow::StartNextStageTimer(float seconds) { nextStageTimer.Start(seconds); }

// ---- the stage's flow ----

void BattleScreenWindow::OnStageIntroFinished(const UiEvent& /*event*/) {
  SetShown(stageIntroPanel, false);
  const BattleState& battle = BattleState::Instance();
  if (battle.IsStageActive()) {
    if (battle.HasStartCounters()) {
      // A restarted stage skips the summary and the bonus and goes on to the loadout after 0.1
      // seconds.
      if (stageRestarted) {
        StartLoadoutReturnTimer(0.1f);
        return;
      }
      ShowStageSummary();
      StartBonusTimer(4.6f);
      // The bonus timer has to be started first, since its running flag picks the delay. With a
      // bonus the loadout waits 7.4 seconds, 2.8 after the bonus fires at 4.6; without one it
      // waits 4.8.
      StartLoadoutReturnTimer(bonusTimer.running ? 7.4f : 4.8f);
    } else {
      StartBonusTimer(0.1f);
      StartLoadoutReturnTimer(bonusTimer.running ? 2.8f : 0.1f);
    }
    return;
  }
  // Outside an active stage, a stopped world leads back to the loadout, unless the pause button
  // was used since the flag was last cleared.
  if (WorldStopped() && !pauseToggled) StartLoadoutReturnTimer(0.1f);
  pauseToggled = false;
}

void BattleScreenWindow::ShowStageSummary() {
  const BattleState& battle = BattleState::Instance();
  const auto& counters = battle.battleAmounts;
  SetShown(summaryPanel, true);
  const auto track = [](size_t index, int32_t value) {
    AnalyticsBridge::TrackEvent(kSummaryEvents[index], kAnalyticsLabel, kAnalyticsCategory, value, "");
  };
  SetText(summaryFirstLabel, std::to_string(counters[0]));
  track(0, counters[0]);
  SetText(summarySecondLabel, std::to_string(counters[1]));
  track(1, counters[1]);
  // The third and fourth amounts hide their row when below 1 and then send no event. The first two
  // are shown and reported even at zero.
  if (counters[2] < 1) {
    SetShown(summaryThirdRow, false);
  } else {
    SetText(summaryThirdLabel, std::to_string(counters[2]));
    track(2, counters[2]);
    BattleStatsModel::Instance().Add(kSummaryStatsKey, counters[2]);
  }
  if (counters[3] < 1) {
    SetShown(summaryFourthRow, false);
  } else {
    SetText(summaryFourthLabel, std::to_string(counters[3]));
    track(3, counters[3]);
  }
  // The title takes the stage itself and the subtitle the one before it: at stage 5 they read 5
  // and 4.
  const int32_t stage = battle.GetStage();
  if (summaryTitleLabel) {
    summaryTitleLabel->SetVisible(true);
    summaryTitleLabel->SetText(TextWith(kSummaryTitleText, stage));
  }
  if (summarySubtitleLabel) {
    summarySubtitleLabel->SetVisible(true);
    summarySubtitleLabel->SetText(TextWith(kSummarySubtitleText, stage - 1));
  }
}

void BattleScreenWindow::ShowWaveCountdown(float seconds) {
  SetShown(wavePanel, true);
  // Exactly zero is the signal for the final wave; any other value starts a countdown.
  if (seconds != 0.0f) {
    // From the last wave on, the elements keep what they show, yet the countdown below still
    // starts.
    if (BattleState::Instance().GetWave() <= BattleState::kLastWave - 1) {
      SetShown(waveElementC, true);
      SetShown(waveElementA, false);
      SetShown(waveElementB, false);
      SetShown(waveCountdownLabel, true);
    }
    waveCountdown = seconds;
    return;
  }
  // A negative value means no countdown is running; a confirmed restart sets the same.
  waveCountdown = -1.0f;
  SetShown(waveElementC, false);
  SetShown(waveElementA, false);
  SetShown(waveElementB, false);
  SetShown(waveCountdownLabel, false);
  SetText(waveCountdownLabel, Text(kFinalWaveText));
  SetShown(waveBanner, true);
  battle_screen::PlaySound(kFinalWaveSound);
  // Seconds of game time: about three seconds of real time at each speed.
  const float speed = BattleState::Instance().gameSpeed;
  // Divided by the speed, the durations come to 3, 3.5 and 3 real seconds.
  if (speed == 1.0f) {
    StartWaveBannerTimer(3.0f);
  } else if (speed == 2.0f) {
    StartWaveBannerTimer(7.0f);
  } else if (speed == 4.0f) {
    StartWaveBannerTimer(12.0f);
  }
}

void BattleScreenWindow::HideWaveBanner() { SetShown(waveBanner, false); }

void BattleScreenWindow::StartFight(const UiEvent& /*event*/) {
  BattleState& battle = BattleState::Instance();
  // A type of 0 is an unfilled slot. With 3, 0, 7 the notice shows and the method returns before
  // changing any panel, flag or speed.
  for (const int32_t type : battle.selectedAbilities) {
    if (type == 0) {
      PopupManager::Instance().ShowNotice(Text(kLoadoutIncompleteText));
      return;
    }
  }
  SetShown(loadoutPanel, false);
  // From here on the stage counts as a normal one again, so a later intro is not cut short.
  stageRestarted = false;
  SetShown(fightPanel, true);
  SetShown(leaveButton, true);
  SetShown(stageOverlay, false);
  // The icons start disabled; RefreshAbilityButtonStates enables those whose cost the points
  // cover.
  for (const auto& icon : slotIcons) battle_screen::SetElementEnabled(icon.Get(), false);
  if (nextStageCountdown > 0.0f && battleEnded) {
    // The loadout was opened from the results: they come back, the world
    // stays stopped.
    SetShown(resultPanel, true);
    battle.targetedAbilityType = 0;
    SetShown(battleControlsPanel, false);
    engine::Time::SetTimeScale(battle.gameSpeed);
    return;
  }
  engine::Time::SetTimeScale(battle.gameSpeed);
  SetWorldStopped(false);
  battle.SetPhaseValue(BattleState::kFightPhase);
}

// Leaves battleEnded and nextStageCountdown untouched, so StartFight can tell a loadout opened
// from the results and go back to them.
void BattleScreenWindow::ReturnToLoadout(const UiEvent& /*event*/) {
  SetShown(battleControlsPanel, true);
  SetShown(resultPanel, false);
  SetShown(stageOverlay, false);
  SetShown(leaveButton, false);
  SetShown(fightPanel, false);
  RefreshAbilitySlots();
  FillAbilityCollection();
  RefreshAbilitySlots();
}

void BattleScreenWindow::OnNextStageClicked(const UiEvent& /*event*/) {
  BattleState::Instance().AdvanceStage();
  countdownStopped = true;
  // The stage has already advanced above, so the button is switched off to keep a second click
  // from advancing it again during the delay.
  battle_screen::SetOfferEnabled(nextStageButton.Get(), false);
  StartNextStageTimer(kNextStageDelay);
}

void BattleScreenWindow::OfferRestart(const UiEvent& /*event*/) {
  const int32_t price = battle_screen::StageRestartPrice();
  // When the premium does not cover the price, no dialog opens and restartOfferOpen stays
  // unchanged.
  if (!MainSceneController::GetWallet().HasPremium(price)) return;
  // Both answers of the dialog, confirmed and cancelled, clear this flag again.
  restartOfferOpen = true;
  const UiEventHandler confirmed = UiEventHandler::Bind(this, &BattleScreenWindow::OnRestartConfirmed);
  const UiEventHandler cancelled = UiEventHandler::Bind(this, &BattleScreenWindow::OnRestartCancelled);
  PopupManager::Instance().ShowMessageBoxWithOption(price, Text(kRestartTitle), Text(kRestartText), confirmed,
                                                    cancelled);
}

void BattleScreenWindow::OfferRestartFromResults(const UiEvent& event) { OfferRestart(event); }

void BattleScreenWindow::OnRestartConfirmed(const UiEvent& /*event*/) {
  // Taken before RetryStage changes the battle, so the amount spent and the amount reported at the
  // end are the same.
  const int32_t price = battle_screen::StageRestartPrice();
  ResourceOps::SpendPremium(price);
  restartOfferOpen = false;
  stageRestarted = true;
  // Forgets the raised costs of abilities used in the abandoned attempt.
  abilityCostByType.clear();
  SetShown(wavePanel, false);
  waveCountdown = -1.0f;
  pauseToggled = false;
  BattleState& battle = BattleState::Instance();
  battle.RetryStage();
  // The world stands still through the new intro and loadout until StartFight releases it.
  SetWorldStopped(true);
  SetShown(loadoutPanel, false);
  SetShown(fightPanel, false);
  SetShown(leaveButton, false);
  SetShown(stageOverlay, false);
  SetShown(pauseOverlay, false);
  // Projectiles and running abilities of the old attempt are dropped here, or they would carry
  // over into the retried stage.
  Battle::Current().projectiles().Clear();
  AbilityRegistry::Instance().Reset();
  FlowBattleView::ShowAbilityEnds();
  battle.targetedAbilityType = 0;
  // cancelOnly is true, so targeting ends and its highlights go without charging a use.
  EndAbilityTargeting(0, true);
  for (const auto& panel : slotPanels) SetShown(panel, false);
  AnalyticsBridge::TrackEvent(kPremiumSpendEvent, kRestartLabel, "premium", price, "");
}

void BattleScreenWindow::OnRestartCancelled(const UiEvent& /*event*/) { restartOfferOpen = false; }

void BattleScreenWindow::ConfirmLeave(const UiEvent& /*event*/) {
  // StartFight shows this button and ReturnToLoadout hides it, so the question is not asked while
  // the loadout is open.
  if (!Visible(leaveButton)) return;
  // The handler captures nothing and reaches the state through its singleton, so it does not
  // depend on this window still existing when the answer comes.
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kLeaveTitleText), Text(kLeaveText),
                                          [](const UiEvent&) { BattleState::Instance().LeaveRun(); });
}

void BattleScreenWindow::LeaveRun(const UiEvent& /*event*/) { BattleState::Instance().LeaveRun(); }

void BattleScreenWindow::LeaveRunFromPrompt(const UiEvent& /*event*/) { BattleState::Instance().LeaveRun(); }

void BattleScreenWindow::HideUnlockPanel(const UiEvent& /*event*/) { SetShown(unlockPanel, false); }

}  // namespace game
