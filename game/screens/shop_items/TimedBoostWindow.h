#pragma once
// The window of the timed boosts, opened from the base action bar while no
// timed boost runs. Its elements come with
// pending(TimedBoostWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class TimedBoostWindow : public Screen2DHandler {};

}  // namespace game
