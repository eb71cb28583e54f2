#pragma once
// The graphics settings page of the side menu's settings tab. The frame
// opens it, parents it under its content area and shows and hides it; its
// elements and handlers come with its prefab:
// pending(GraphicsSettingsWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class GraphicsSettingsWindow : public Screen2DHandler {};

}  // namespace game
