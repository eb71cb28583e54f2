#pragma once
// The window from which the player chooses a battle: the attack, campaign
// and event tiles, the campaign's chapters and stages and the lobby pages.
// What stands is its class, got or created and opened by the HUD; its pages
// and element tree come with pending(BattleHubWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class BattleHubWindow : public Screen2DHandler {};

}  // namespace game
