#include "game/battle/control/BattleInputController.h"

#include "game/base/presentation/CameraMover.h"
#include "game/core/GameGlobals.h"
#include "game/ui/kit/ScreenResolution.h"

namespace game {

void BattleInputController::HandleBaseTouch() {}

void BattleInputController::EdgeScroll(float x, float y, float dx, float dy) {
  edgeDirX = GameGlobals::EdgeDirection(x, dx, static_cast<float>(ScreenResolution::GetWidth()), edgeZoneX, edgeDirX);
  edgeDirY = GameGlobals::EdgeDirection(y, dy, static_cast<float>(ScreenResolution::GetHeight()), edgeZoneY, edgeDirY);
  CameraMover* mover = cameraMover.Get();
  if (mover == nullptr) return;
  if (edgeDirX != 0 || edgeDirY != 0) {
    mover->Pan(static_cast<float>(edgeDirX) * edgeSpeedX * frameRealDelta,
               static_cast<float>(edgeDirY) * edgeSpeedY * frameRealDelta);
  } else {
    mover->Stop();
  }
}

void BattleInputController::FinishDrag() {
  if (!draggingBuilding) return;
  draggingBuilding = false;
  inputEnabled = true;
}

}  // namespace game
