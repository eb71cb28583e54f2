#pragma once
// The result window of a match. What stands is its pending-action flag, which
// an accepted challenge clears, and the side menu it may have opened; the
// window's elements come with pending(MatchResultWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class MatchResultWindow : public Screen2DHandler {
 public:
  void ClearPendingFlag() { pendingAction = false; }
  // Closes the side menu when this window opened it, and forgets that it did.
  void CloseLinkedWindow();

  // Set while an action of the window waits for its outcome.
  bool pendingAction = false;
  // Set while the side menu this window opened is open.
  bool linkedWindowOpen = false;
};

}  // namespace game
