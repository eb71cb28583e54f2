#pragma once
// The account form: sign-up, sign-in and the linked accounts. Only the
// window itself stands yet, whose existence the main scene's focus rule
// reads (the player may leave the game to confirm an e-mail); its elements
// and handlers come with its prefab: pending(AccountFormWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class AccountFormWindow : public Screen2DHandler {};

}  // namespace game
