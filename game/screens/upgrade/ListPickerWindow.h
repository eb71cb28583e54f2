#pragma once
// The list picker of the heads-up display's player card. What stands is what
// opening it needs; its list comes with pending(ListPickerWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ListPickerWindow : public Screen2DHandler {};

}  // namespace game
