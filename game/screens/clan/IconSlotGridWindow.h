#pragma once
// The clan's grid of icon slots, opened from the base action bar for the
// clan's free timed action or, in paid mode, for its paid one. What stands
// is the mode the bar sets; its elements come with
// pending(IconSlotGridWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class IconSlotGridWindow : public Screen2DHandler {
 public:
  void SetPaidMode() { paidMode = true; }

  bool paidMode = false;
};

}  // namespace game
