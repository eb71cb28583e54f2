#pragma once
// The showcase of the two limited battle runs. What stands is the redraw of
// each run's view from its status record; each view keeps the texts it shows,
// and the window's elements come with
// pending(TimedShowcaseWindow::BuildPrefab).

#include <cstdint>
#include <string>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class TimedShowcaseWindow : public Screen2DHandler {
 public:
  struct RunView {
    std::string statusText;
    std::string timeText;
    bool timeShown = false;
    std::string countText;
  };

  // From GameFlowController's daily run record.
  void RefreshDailyRun();
  // From BattleState's timed run record.
  void RefreshTimedRun();

  RunView dailyRun;
  RunView timedRun;

 private:
  // State 1 (running) leaves the view as it is; 0 and 2 show their text,
  // the clock text of the seconds (2 only) and the count.
  static void Redraw(RunView& view, int32_t state, int32_t count, int32_t seconds);
};

}  // namespace game
