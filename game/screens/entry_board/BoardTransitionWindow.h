#pragma once
// The short transition into the entry board. The launcher's board buttons
// open it and hand it what runs once the transition is over (the board's
// sync); the transition itself, which closes the launcher and runs the
// completion after a second, comes with pending(BoardTransitionWindow::PlayTransition).

#include <functional>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class BoardTransitionWindow : public Screen2DHandler {
 public:
  // Run once when the transition ends, then cleared.
  std::function<void()> completion;
};

}  // namespace game
