#pragma once
// The window of the rewards for the player's levels.
// What stands is its class, got or created and opened by the HUD; its
// elements come with pending(LevelRewardWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class LevelRewardWindow : public Screen2DHandler {};

}  // namespace game
