/*
 * Copies the buff model into the window's own fields, so later model changes need another Refresh.
 */
#include "game/screens/features/BuffDetailWindow.h"

namespace game {

void BuffDetailWindow::Refresh() {
  const BuffModel& model = BuffModel::Instance();
  entries = model.tasks;
  tierStates = model.rewardStates;
  progress = model.progress;
}

}  // namespace game
