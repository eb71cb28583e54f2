/*
 * Turns the status record of a run into the texts of its view. Both refreshes fetch their own
 * record, leave the view untouched when there is none, and pass through the same Redraw, which
 * writes to no view but the one it is given.
 */
#include "game/screens/battlehub/TimedShowcaseWindow.h"

#include "game/battle/control/BattleState.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/flow/GameFlowController.h"
#include "game/core/EnumCode.h"
#include "game/flow/RunState.h"

namespace game {

namespace {
constexpr int32_t kNoRunTextId = 4386;
constexpr int32_t kFinishedTextId = 1400;
}  // namespace

void TimedShowcaseWindow::Redraw(RunView& view, int32_t state, int32_t count, int32_t seconds) {
  // Only no run and a finished run redraw; a running one keeps the view.
  if (!Is(state, RunState::None) && !Is(state, RunState::Finished)) return;
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  if (Is(state, RunState::None)) {
    view.statusText = texts.GetText(kNoRunTextId);
    // The old timeText stays in place here, so a reader of the view has to check timeShown before
    // using it.
    view.timeShown = false;
  } else {
    view.statusText = texts.GetText(kFinishedTextId);
    view.timeText = DurationFormatter::FormatClock(seconds);
    view.timeShown = true;
  }
  // Reached from both branches, so the count is renewed with or without a run.
  view.countText = std::to_string(count);
}

void TimedShowcaseWindow::RefreshDailyRun() {
  const DailyRunRecord* run = GameFlowController::Instance().GetDailyRun();
  if (run != nullptr) Redraw(dailyRun, run->state, run->count, run->seconds);
}

void TimedShowcaseWindow::RefreshTimedRun() {
  const TimedRunRecord* run = BattleState::Instance().timedRun.get();
  if (run != nullptr) Redraw(timedRun, run->state, run->count, run->seconds);
}

}  // namespace game
