#include "game/screens/training/UnitUpgradeWindow.h"

#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/UiEventHandler.h"

namespace game {

void UnitUpgradeWindow::Show() {
  Screen2DHandler::Show();
  resourceInfo.Wire(UiEventHandler::Bind(this, &UnitUpgradeWindow::CloseResourceInfo),
                    UiEventHandler::Bind(this, &UnitUpgradeWindow::OnResourceInfoTapped), resourceInfoAction.Get());
}

void UnitUpgradeWindow::Open() {
  Screen2DHandler::Open();
  resourceInfo.Hide();
}

}  // namespace game
