#pragma once
// The frame window of the game modes. So far only the window itself, which
// an accepted challenge closes; its elements come with its prefab.

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ModeFrameWindow : public Screen2DHandler {};

}  // namespace game
