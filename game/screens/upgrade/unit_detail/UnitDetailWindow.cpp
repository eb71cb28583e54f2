/*
 * Applies the results of server calls to the open commander window. The methods share shownRecord,
 * which may be empty: counters and the variant are written into it first, and the label methods
 * then read them back from it. Writing a counter here does not redraw its label, so a redraw has
 * to follow the change.
 */
#include "game/screens/upgrade/unit_detail/UnitDetailWindow.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/data/ResourceBundle.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"

namespace game {

void UnitDetailWindow::RefreshCurrencyLabels() {
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  if (resource3Label) resource3Label->SetText(std::to_string(wallet.GetResource3()));
  if (premiumLabel) premiumLabel->SetText(std::to_string(wallet.GetPremium()));
  if (kind23Label) kind23Label->SetText(std::to_string(PlayerData::GetKind23Amount()));
  if (shownRecord) {
    if (counterALabel) counterALabel->SetText(std::to_string(shownRecord->GetCounterA()));
    if (counterBLabel) counterBLabel->SetText(std::to_string(shownRecord->GetCounterB()));
  }
}

void UnitDetailWindow::ShowVariant(int32_t id, int32_t variant) {
  // An answer for a commander other than the window's own is dropped, so it cannot change the
  // record now on show.
  if (id != commanderId) return;
  shownVariant = variant;
  if (shownRecord) shownRecord->variant = variant;
}

void UnitDetailWindow::SetShownCounters(int32_t a, int32_t b) {
  if (!shownRecord) return;
  if (a > 0 && a != shownRecord->GetCounterA()) shownRecord->SetCounterA(a);
  // With counter B at 4, a b of 4 raises it to 5; the same b given again no longer matches and
  // changes nothing, so one raise is not counted twice.
  if (b > 0 && b == shownRecord->GetCounterB()) shownRecord->SetCounterB(b + 1);
}

void UnitDetailWindow::RefreshTabs() {
  for (int32_t tab = 0; tab < kTabCount; ++tab) {
    if (tabPages[tab]) tabPages[tab]->SetActive(tab == currentTab);
  }
}

void UnitDetailWindow::PlayCounterBRaised() {
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kCounterBRaisedSound);
  if (counterBLabel && shownRecord) counterBLabel->SetText(std::to_string(shownRecord->GetCounterB()));
  AnalyticsBridge::TrackEventName("commander_counter_b_raised");
}

void UnitDetailWindow::FinishCounterARequest() {
  // Any other flag value means no request is out, so nothing is drawn and the flag is merely
  // settled at -1.
  if (counterRequestFlag == 1) {
    if (counterResultElement) counterResultElement->SetActive(true);
    if (counterALabel && shownRecord) counterALabel->SetText(std::to_string(shownRecord->GetCounterA()));
  }
  counterRequestFlag = -1;
}

void UnitDetailWindow::RemoveItem(int32_t itemId) {
  if (usedItemElement) usedItemElement->SetActive(true);
  ItemCollectionModel::Instance().RemoveItem(itemId);
  if (const engine::Ref<engine::GameObject>* row = itemRows.find(itemId)) {
    // The pointer leads into the map's own entry, so the row's object is destroyed before erase
    // removes that entry. An item without a row still leaves the collection.
    if (*row) engine::Object::Destroy(row->Get());
    itemRows.erase(itemId);
  }
}

}  // namespace game
