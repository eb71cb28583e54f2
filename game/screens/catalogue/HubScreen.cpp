/*
 * Opens the catalogue on a tab and shows the wallet info panel, hiding the companion element after
 * each view if the entry board exists.
 */
#include "game/screens/catalogue/HubScreen.h"

#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

void HubScreen::Open(int32_t tab) {
  Screen2DHandler::Open();
  if (tab >= 1 && tab <= 6) currentTab = tab;
  // Runs before the rebuild, so the store tab's opening step comes first.
  if (currentTab == kStoreTab) OnStoreTabOpened();
  RefreshContent();
}

void HubScreen::ShowWalletInfo(int32_t resource) {
  infoPanel.ShowResourceInfo(resource);
  HideCompanionUnderEntryBoard();
}

void HubScreen::ShowCappedPointsInfo(const UiEvent&) {
  infoPanel.ShowCappedPointsInfo();
  HideCompanionUnderEntryBoard();
}

void HubScreen::ShowCounterPointsInfo(const UiEvent&) {
  infoPanel.ShowCounterPointsInfo();
  HideCompanionUnderEntryBoard();
}

void HubScreen::HideCompanionUnderEntryBoard() {
  // Only hides; nothing here makes the element visible again.
  if (companionElement && WindowManager::Instance().Get<EntryBoardWindow>() != nullptr) {
    companionElement->SetVisible(false);
  }
}

}  // namespace game
