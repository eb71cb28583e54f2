#pragma once
// The result window of a match. What stands is its pending-action flag, which
// an accepted challenge clears; the window's elements come with
// pending(MatchResultWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class MatchResultWindow : public Screen2DHandler {
 public:
  void ClearPendingFlag() { pendingAction = false; }

  // Set while an action of the window waits for its outcome.
  bool pendingAction = false;
};

}  // namespace game
