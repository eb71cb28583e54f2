/*
 * Tells whether the unit production window is open; one not yet created counts as closed.
 */
#include "game/screens/army/UnitProductionWindow.h"

#include "game/ui/windows/WindowManager.h"

namespace game {

bool UnitProductionWindow::IsShowing() {
  UnitProductionWindow* window = WindowManager::Instance().Get<UnitProductionWindow>();
  return window != nullptr && window->IsOpen();
}

}  // namespace game
