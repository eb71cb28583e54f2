#pragma once
// The window that pages through the reward inbox's offers.
// What stands is its class, got or created and opened by the HUD; its
// elements come with pending(RewardInboxWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class RewardInboxWindow : public Screen2DHandler {};

}  // namespace game
