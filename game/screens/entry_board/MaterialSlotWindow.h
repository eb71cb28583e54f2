#pragma once
// The material slots, opened by the launcher's feature tile with no set-up.
// Its elements come with pending(MaterialSlotWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class MaterialSlotWindow : public Screen2DHandler {};

}  // namespace game
