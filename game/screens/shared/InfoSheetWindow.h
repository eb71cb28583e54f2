#pragma once
// A sheet whose whole content comes from its prefab; its one control closes it.
// What stands is its class, got or created and opened by the HUD; its
// elements come with pending(InfoSheetWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class InfoSheetWindow : public Screen2DHandler {};

}  // namespace game
