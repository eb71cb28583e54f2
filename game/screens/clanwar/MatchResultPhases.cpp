// The war's three phases on the overview: the times of the timing record
// counted down every frame, the display of the phase running, the status
// asked again when phase 1 or 2 runs out, and the result calculation in the
// first 300 seconds of phase 3, after which the final rewards show.

#include <cmath>
#include <string>

#include "game/models/ClanWarState.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The suffixes of the phase caption, phases 1 to 3.
constexpr std::array<std::string_view, 3> kPhaseSuffixes = {" 1/3", " 2/3", " 3/3"};
constexpr std::string_view kWarOverClock = "--:--";

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// Drops the fraction instead of rounding, so 59.9 seconds show as 59 and the last second before
// the end shows as 0.
std::string Clock(float seconds) { return DurationFormatter::FormatClock(static_cast<int32_t>(std::trunc(seconds))); }

// Changes touch and look together, so an element that looks available also reacts.
void Greyed(Element2D& element, bool greyed) {
  if (greyed) {
    element.Disable();
    element.ShowUnavailable();
  } else {
    element.Enable();
    element.ShowAvailable();
  }
}

}  // namespace

void MatchResultWindow::StartTimers() {
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  // Without a timing record the timers and the display stay as they were.
  if (timing == nullptr) return;
  // The three times are separate lengths, not ends measured from now: StepTimers leaves phase2Time
  // untouched while phase 1 runs, and phase3Time until phase 2 is done.
  phase1Time = static_cast<float>(timing->phase1Seconds);
  phase2Time = static_cast<float>(timing->phase2Seconds);
  phase3Time = static_cast<float>(timing->phase3Seconds);
  timersRunning = true;
  // The first phase with time left decides the display. With 0, 500 and 3600 seconds the battle
  // phase shows, and with three zeros the war is over.
  if (timing->phase1Seconds > 0) {
    ShowPreparationPhase();
  } else if (phase2Time > 0.0f) {
    ShowBattlePhase();
  } else if (timing->phase3Seconds <= 0) {
    ShowWarOver();
  } else {
    ShowResultPhase();
  }
}

void MatchResultWindow::StepTimers(float dt) {
  if (timersRunning) {
    if (phase1Time > 0.0f) {
      phase1Time -= dt;
      phase1Over = phase1Time <= 0.0f;
      if (phase1Time > 0.0f) {
        if (phaseCountdown) phaseCountdown->SetText(Clock(phase1Time));
      } else {
        // Reached once per phase, since the time is now zero or below and the next call goes on to
        // phase 2. The display changes at once, without waiting for the status requested after it.
        ShowBattlePhase();
        OnPhaseTimeUp();
      }
    } else if (phase2Time > 0.0f) {
      phase2Time -= dt;
      phase2Over = phase2Time <= 0.0f;
      if (phaseCountdown) {
        if (phase2Time > 0.0f) {
          phaseCountdown->SetText(Clock(phase2Time));
        } else {
          ShowResultPhase();
          OnPhaseTimeUp();
        }
      }
    } else if (phase3Time > 0.0f) {
      phase3Time -= dt;
      // Near the end of phase 3 the claim button is switched off. The test repeats on each later
      // step, so the button is switched off again should something else enable it.
      if (phase3Time < kClaimClosingSeconds && claimButton) {
        claimButton->Disable();
        claimButton->SetDisabledLook(true);
      }
      // Reads phase3Time, so it must come after the time has been reduced for this step.
      UpdateResultCountdown();
      phase3Over = phase3Time <= 0.0f;
      if (phase3Time > 0.0f && phaseCountdown) phaseCountdown->SetText(Clock(phase3Time));
    }
  }
  // Runs after the phase step because UpdateResultCountdown sets calculationShown and the starting
  // time. It stands outside the timersRunning test and depends on calculationShown alone.
  if (calculationShown) {
    if (calculationTime > 0.0f) calculationTime -= dt;
    if (calculationCountdown) {
      calculationCountdown->SetText(Clock(calculationTime));
      // Hides the countdown once it reaches zero, overriding the SetShown in UpdateResultCountdown
      // from the same step.
      calculationCountdown->SetVisible(calculationTime > 0.0f);
    }
  }
}

namespace {

// The phase is counted from 0 and indexes both the suffixes and the phase texts, so it must stay
// within 0 to 2: phase 1 gives " 2/3". The same caption goes to the main HUD if that window
// exists.
void ShowCaption(MatchResultWindow& w, size_t phase) {
  LocalizedStringTable& texts = LocalizedStringTable::Instance();
  const std::string caption = texts.GetText(MatchResultWindow::kTextPhaseCaption) + std::string(kPhaseSuffixes[phase]);
  if (w.phaseCaption) w.phaseCaption->SetText(caption);
  if (w.phaseText) w.phaseText->SetText(texts.GetText(MatchResultWindow::kTextPhases[phase]));
  if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->SetClanWarPhaseText(caption);
}

}  // namespace

// Sets just the caption. Which preparation marks show depends on whether the player takes part,
// and ShowRewards decides that.
void MatchResultWindow::ShowPreparationPhase() { ShowCaption(*this, 0); }

void MatchResultWindow::ShowBattlePhase() {
  SetShown(upgradePulse, false);
  SetShown(preparationMark, false);
  SetShown(upgradePanel, false);
  SetShown(squadPulse, false);
  SetShown(optionPulse, false);
  ShowCaption(*this, 1);
}

void MatchResultWindow::ShowResultPhase() {
  SetShown(squadPulse, false);
  SetShown(optionPulse, false);
  SetShown(upgradePulse, false);
  SetShown(preparationMark, false);
  ShowCaption(*this, 2);
}

void MatchResultWindow::ShowWarOver() {
  // Reuses the display of phase 3, then replaces the clock, which no timer updates any more.
  ShowResultPhase();
  if (phaseCountdown) phaseCountdown->SetText(kWarOverClock);
  SetShown(claimMarker, false);
  PlayerDataLoader::Instance().RequestKeyedLists();
}

void MatchResultWindow::OnPhaseTimeUp() {
  ClanWarState::RequestStatus();
  CloseDetails();
}

void MatchResultWindow::UpdateResultCountdown() {
  if (!warRecord) return;
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  // The full length of phase 3. Subtracting the time left from it gives how much of the phase has
  // passed.
  const float length = timing != nullptr ? static_cast<float>(timing->phase3Shown) : 0.0f;
  const float t = phase3Time;
  // With a length of 7200 and 7000 seconds left, 7000 is above 6900 and the calculation still
  // runs. At 6900 left its 300 seconds are over and the final rewards show.
  if (t > length - kCalculationSeconds) {
    SetShown(claimMarker, false);
    SetShown(calculationMark2, true);
    SetShown(calculationMark1, true);
    SetShown(calculationDone, false);
    SetShown(calculationCountdown, true);
    calculationShown = true;
    // A negative time means no countdown is set yet. In the example above 200 seconds have passed,
    // so it starts at 300 - 200 = 100. After that StepTimers counts it down, and setting it here
    // on each step would undo that.
    if (calculationTime < 0.0f) calculationTime = kCalculationSeconds - (length - t);
    return;
  }
  // Back to the unset mark, so that another calculation period would start from a freshly computed
  // time.
  calculationTime = -1.0f;
  calculationShown = false;
  // Has to come before the amounts are tested, because it writes the outcome's main amount into
  // warRecord. It repeats on each step, which also picks up a changed outcome.
  ShowRewards(warRecord, true);
  SetShown(calculationCountdown, false);
  const ClanWarRecord& r = *warRecord;
  // Tests the raw record, whose main amount is already the final one. A single amount of 1 or more
  // is enough to offer the claim.
  const bool nothing = r.premiumAmount < 1 && r.walletAmount1 < 1 && r.walletAmount2 < 1 && r.walletAmount3 < 1 &&
                       r.cappedPoints < 1 && r.counterPoints < 1;
  if (nothing) {
    if (claimMarker) Greyed(*claimMarker, true);
  } else if (!notParticipant && claimMarker) {
    claimMarker->SetVisible(true);
    // After ClaimRewards has set the flag, the next step greys the marker and switches its caption
    // to the claimed text.
    Greyed(*claimMarker, r.rewardFlag);
    if (claimMarkerCaption) {
      claimMarkerCaption->SetText(LocalizedStringTable::Instance().GetText(r.rewardFlag ? kTextClaimed : kTextClaimOpen));
    }
  }
  SetShown(calculationMark2, false);
  SetShown(calculationMark1, false);
  SetShown(calculationDone, true);
}

}  // namespace game
