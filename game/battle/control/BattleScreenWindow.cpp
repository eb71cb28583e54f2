#include "game/battle/control/BattleScreenWindow.h"

#include "game/battle/control/BattleItemModel.h"
#include "game/battle/control/BattleState.h"
#include "game/data/ResourceBundle.h"
#include "game/scene/PlayerData.h"

namespace game {

void BattleScreenWindow::ShowScreenCode(int32_t code) {
  actionItemsShown = false;
  shownScreenCode = code;
}

void BattleScreenWindow::RefreshSelectionOffer() {
  if (BattleState::Instance().selectionCount > 0) offerShown = true;
}

void BattleScreenWindow::MarkSelectionBought(int32_t selectionId) { boughtSelections.push_back(selectionId); }

void BattleScreenWindow::RefreshCounters() {
  shownPremium = PlayerData::GetWallet().GetPremium();
  shownToken = BattleState::Instance().battleToken;
}

void BattleScreenWindow::RefreshSelections() { shownSelections = BattleState::Instance().selectableIds; }

void BattleScreenWindow::ShowSelection(int32_t selectionId) { shownSelection = selectionId; }

void BattleScreenWindow::EndAbilityTargeting(int32_t /*abilityType*/, bool /*cancelOnly*/) {
  targeting = false;
  BattleItemModel::Instance().SetSelectedKind(BattleItemModel::kNone);
  BattleState::Instance().targetedAbilityType = 0;
}

}  // namespace game
