/*
 * Stores the commander's id first, then opens the window on it.
 */
#include "game/screens/menus/UnitOfferWindow.h"

#include "game/data/rows/CommanderRow.h"

namespace game {

void UnitOfferWindow::ShowCommander(const CommanderRow& row) {
  shownCommanderId = row.id;
  Open();
}

}  // namespace game
