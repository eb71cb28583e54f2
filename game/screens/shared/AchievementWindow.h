#pragma once
// The window of the player's achievements.
// What stands is its class, got or created and opened by the HUD; its
// elements come with pending(AchievementWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class AchievementWindow : public Screen2DHandler {};

}  // namespace game
