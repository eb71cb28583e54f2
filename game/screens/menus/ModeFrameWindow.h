#pragma once
// The frame window of the game modes. Only the window itself stands yet,
// which an accepted challenge closes; its elements come with
// pending(ModeFrameWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ModeFrameWindow : public Screen2DHandler {};

}  // namespace game
