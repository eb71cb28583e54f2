#pragma once
// The server notices, a page of the side menu. The frame opens it, parents
// it under its content area and shows and hides it; its elements and
// handlers come with its prefab: pending(NoticeWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class NoticeWindow : public Screen2DHandler {};

}  // namespace game
