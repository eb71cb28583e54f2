#pragma once
// The window that offers a commander: it opens on the commander's row.
// What stands is its class and the commander it was opened on; its
// elements come with pending(UnitOfferWindow::BuildPrefab).

#include <cstdint>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

struct CommanderRow;

class UnitOfferWindow : public Screen2DHandler {
 public:
  // Opens the window on the commander.
  void ShowCommander(const CommanderRow& row);
  int32_t shownCommanderId = 0;
};

}  // namespace game
