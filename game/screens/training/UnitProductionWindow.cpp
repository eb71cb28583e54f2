#include "game/screens/training/UnitProductionWindow.h"

#include "game/ui/windows/WindowManager.h"

namespace game {

bool UnitProductionWindow::IsShowing() {
  UnitProductionWindow* window = WindowManager::Instance().Get<UnitProductionWindow>();
  return window != nullptr && window->IsOpen();
}

void UnitProductionWindow::ShowBuilding(const std::vector<Building*>& list, int32_t position) {
  buildings.assign(list.begin(), list.end());
  shownPosition = position >= 0 && position < static_cast<int32_t>(list.size()) ? position : 0;
}

}  // namespace game
