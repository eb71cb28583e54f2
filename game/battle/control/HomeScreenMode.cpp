/*
 * Moves the home screen between modes; a call that has nothing to change returns before the step
 * runs.
 */
#include "game/battle/control/HomeScreenMode.h"

namespace game {

void HomeScreenMode::LeaveDialogState() {
  if (mode != kDialogMode) return;
  mode = kAfterDialogMode;
  RunStep();
}

void HomeScreenMode::Reset() {
  if (mode == 0) return;
  mode = 0;
  RunStep();
}

void HomeScreenMode::SetMode3() {
  if (mode == kPopupReturnMode) return;
  mode = kPopupReturnMode;
  RunStep();
}

}  // namespace game
