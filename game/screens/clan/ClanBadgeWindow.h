#pragma once
// The clan window whose choice (command 220028) starts the cooldown the
// base action bar counts down on its clan badge button. Its elements come
// with pending(ClanBadgeWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ClanBadgeWindow : public Screen2DHandler {};

}  // namespace game
