// The home popup sequence: entering the own base opens the main window,
// then the report of what happened to the base meanwhile when there is one,
// then, once the screen is quiet, the daily check on every 22nd frame.
// Windows that close move it on.

#include "game/api/ServerApiTimed.h"
#include "game/models/CampaignProgressModel.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/models/FlowLink.h"
#include "game/models/FriendBattleList.h"
#include "game/models/DailyTimeModel.h"
#include "game/models/SceneFlags.h"
#include "game/models/HudLink.h"

namespace game {

void MapSelectionController::StartSequence() {
  if (sequenceState_ != kSequenceEntered) MoveSequenceTo(kSequenceEntered);
}

void MapSelectionController::MoveSequenceTo(int32_t state) {
  if (sequenceState_ == state) return;
  sequenceState_ = state;
  EnterSequenceState();
}

void MapSelectionController::ResumeSequence() {
  if (sequenceState_ == kSequenceEnding) MoveSequenceTo(kSequenceResults);
}

void MapSelectionController::EnterSequenceState() {
  switch (sequenceState_) {
    case kSequenceEntered: {
      // Another base is shown (its map is read-only), or the flow holds the
      // home windows back: nothing pops up.
      if (SceneFlags::visitView || FlowLink::Get().HomeWindowSuppressed()) {
        MoveSequenceTo(kSequenceIdle);
        homeShown = true;
        return;
      }
      if (openHudStep != nullptr) openHudStep();
      const bool results = resultsAlwaysFollow || !CampaignProgressModel::Instance().flag;
      MoveSequenceTo(results ? kSequenceResults : kSequenceQuiet);
      const FlowLink& tutorial = FlowLink::Get();
      if (tutorial.IsTutorialDone() || tutorial.TutorialStep() >= kDailyRewardsStep) ServerApi::RequestDailyRewards();
      homeShown = true;
      return;
    }
    case kSequenceEnding:
    case kSequenceNone:
      MoveSequenceTo(kSequenceIdle);
      return;
    case kSequenceResults: {
      // What happened to the base meanwhile, once per record; the window
      // moves the sequence on when it closes.
      FriendBattleList& battles = FriendBattleList::Instance();
      if (!battles.reportShown && battles.GetReportCount() >= 1) {
        if (openDefenseReportStep != nullptr) openDefenseReportStep();
        battles.reportShown = true;
        battles.ReportMarkRuns();
        return;
      }
      MoveSequenceTo(kSequenceDailyCheck);
      return;
    }
    default:
      return;
  }
}

void MapSelectionController::TickSequence() {
  if (frameCounter_++ < kSequencePeriod - 1) return;
  frameCounter_ = 0;
  if (sequenceState_ != kSequenceDailyCheck) return;
  const HudLink* hud = HudLink::Open();
  DailyTimeModel& daily = DailyTimeModel::Instance();
  // The tutorial lets popups through once it is finished; the notice shows
  // once, while it is due, over a quiet home screen.
  if (FlowLink::Get().IsTutorialFinished() && !daily.shown && daily.IsActive() && hud != nullptr &&
      hud->IsOnTop()) {
    // The notice's window registers how it opens; its close ends the
    // sequence.
    if (dailyWindowStep != nullptr) dailyWindowStep();
    daily.shown = true;
    return;  // the next check ends the sequence
  }
  MoveSequenceTo(kSequenceEnding);
}

}  // namespace game
