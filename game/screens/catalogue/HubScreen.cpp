#include "game/screens/catalogue/HubScreen.h"

#include <string>

#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/models/DailyUsageModel.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

void HubScreen::Open(int32_t tab) {
  Screen2DHandler::Open();
  if (tab >= 1 && tab <= 6) currentTab = tab;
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
  if (companionElement && WindowManager::Instance().Get<EntryBoardWindow>() != nullptr) {
    companionElement->SetVisible(false);
  }
}

void HubScreen::RemoveTimedOffer() {
  if (timedOfferElement) timedOfferElement->SetVisible(false);
  if (!storeEntries.empty() && storeEntries.front().kind == kTimedOfferKind) storeEntries.erase(storeEntries.begin());
  BuildStoreTab();
}

void HubScreen::OnVideoRewardReady() {
  const int32_t amount = DailyUsageModel::Instance().dailyExtra;
  if (videoPanel) videoPanel->SetVisible(true);
  if (videoOfferPart) videoOfferPart->SetVisible(false);
  if (videoRewardPart) videoRewardPart->SetVisible(true);
  if (videoRewardTitle) {
    videoRewardTitle->SetText(
        SafeFormat::Format(LocalizedStringTable::Instance().GetText(kVideoRewardTitleText), amount));
  }
  if (videoRewardAmount) videoRewardAmount->SetText(std::to_string(amount));
  ClientSettings::Instance().MuteAll(true);
}

}  // namespace game
