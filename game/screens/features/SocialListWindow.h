#pragma once
// The friends and social lists, a page of the side menu. The frame opens it,
// parents it under its content area and shows and hides it; its elements and
// handlers come with its prefab: pending(SocialListWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class SocialListWindow : public Screen2DHandler {};

}  // namespace game
