/*
 * Writes the player's two currency amounts into the workshop window's labels, clamping the counter
 * points first so that the label shows an amount already within its limit.
 */
#include "game/screens/menus/WorkshopWindow.h"

#include "game/core/DeviceUtil.h"
#include "game/data/ResourceBundle.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"

namespace game {

void WorkshopWindow::RefreshWalletLabels() {
  MainSceneController::ClampCounterPoints();
  if (counterPointsLabel) counterPointsLabel->SetText(DeviceUtil::FormatCount(PlayerData::GetCounterPoints()));
  if (premiumLabel) premiumLabel->SetText(DeviceUtil::FormatCount(MainSceneController::GetWallet().GetPremium()));
}

}  // namespace game
