#include "game/battle/control/BattleInputController.h"

#include "game/ui/kit/ScreenResolution.h"

namespace game {

void BattleInputController::Start() {
  dragThreshold = 0.02f * static_cast<float>(ScreenResolution::GetWidth());
}

void BattleInputController::SetDragging(bool dragging) {
  dragging_ = dragging;
  if (dragging) draggedThisTouch_ = true;
}

void BattleInputController::SetLocked(bool locked) {
  locked_ = locked;
  inputEnabled = !locked;
}

void BattleInputController::ResetTouchState() {
  dragging_ = false;
  draggedThisTouch_ = false;
}

}  // namespace game
