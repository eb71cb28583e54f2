#pragma once
// The clan war's room: the war's four-tab window with the members and their
// battles. The launcher opens it and asks for its tabs; its elements and its
// tabs come with pending(MatchRoomWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class MatchRoomWindow : public Screen2DHandler {
 public:
  // Shows the room's tab area on its first tab; the tabs themselves come
  // with pending(MatchRoomWindow::SelectTab).
  void ShowTabs() {}
};

}  // namespace game
