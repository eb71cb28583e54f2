#pragma once
// The player's avatar picker, opened from the heads-up display's player
// card. What stands is what opening it needs; its list of the avatar table's
// icons comes with pending(AvatarPickerWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class AvatarPickerWindow : public Screen2DHandler {};

}  // namespace game
