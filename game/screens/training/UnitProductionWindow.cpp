#include "game/screens/training/UnitProductionWindow.h"

#include "game/ui/kit/UiEventHandler.h"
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

void UnitProductionWindow::Show() {
  Screen2DHandler::Show();
  resourceInfo.Wire(UiEventHandler::Bind(this, &UnitProductionWindow::CloseResourceInfo),
                    UiEventHandler::Bind(this, &UnitProductionWindow::OnResourceInfoTapped));
}

void UnitProductionWindow::Open() {
  Screen2DHandler::Open();
  resourceInfo.Hide();
}

}  // namespace game
