#pragma once
// The window of the category reward tracks.
// What stands is its class, got or created and opened by the HUD; its
// elements come with pending(CategoryTrackWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class CategoryTrackWindow : public Screen2DHandler {};

}  // namespace game
