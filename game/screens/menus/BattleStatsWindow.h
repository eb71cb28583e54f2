#pragma once
// The window of the player's battle statistics. What stands is what opening
// it from the heads-up display needs; the tables of BattleStatsModel it shows
// come with pending(BattleStatsWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class BattleStatsWindow : public Screen2DHandler {};

}  // namespace game
