#pragma once
// The account-link window, opened from the heads-up display's player card.
// What stands is what opening it needs; its pages come with
// pending(AccountSceneWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class AccountSceneWindow : public Screen2DHandler {};

}  // namespace game
