#pragma once
// The window of a unit production building. So far only its class, by which
// the tutorial asks whether it is open (its steps wait for it to close).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class UnitProductionWindow : public Screen2DHandler {
 public:
  // Registered and open.
  static bool IsShowing();
};

}  // namespace game
