// What the unit model asks of the training screens.

#include "game/models/UnitStatsModel.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

void UnitStatsModel::ResetProductionWindowInput() {
  UnitProductionWindow* window = WindowManager::Instance().Get<UnitProductionWindow>();
  if (window != nullptr && window->IsOpen()) window->ResetInputState();
}

}  // namespace game
