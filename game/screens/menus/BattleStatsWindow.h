#pragma once
// The window of the player's battle statistics. So far only what opening it
// from the heads-up display needs; it shows BattleStatsModel's tables.

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class BattleStatsWindow : public Screen2DHandler {};

}  // namespace game
