/*
 * Keeps the bar before opening, so code run by Open already finds it.
 */
#include "game/screens/shared/RepairAllPopup.h"

#include "game/screens/action_bar/MainMenuPanel.h"

namespace game {

void RepairAllPopup::ShowForBar(MainMenuPanel* bar) {
  shownFor = bar;
  Open();
}

}  // namespace game
