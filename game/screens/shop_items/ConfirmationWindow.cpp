/*
 * Takes the results of the window's three tab actions and redraws its lists. Refresh copies the
 * entry ids out of the shared request model, and the Apply methods record a result, two of them
 * also showing an element. Closing reads the same model to decide whether the launcher opens.
 */
#include "game/screens/shop_items/ConfirmationWindow.h"

#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/models/SceneRefs.h"
#include "game/scene/PlayerData.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/ui/kit/Element2D.h"

namespace game {

void ConfirmationWindow::Refresh() {
  shownEntryIds.clear();
  for (const auto& [id, entry] : ConfirmationRequestModel::Instance().entries) shownEntryIds.push_back(id);
}

void ConfirmationWindow::Close() {
  Screen2DHandler::Close(false);
  if (!ConfirmationRequestModel::Instance().returnToDetail) BattleModeLauncherWindow::OpenLauncher();
}

void ConfirmationWindow::ApplyFirstActionResult(int32_t count, const ConfirmationRecord& result) {
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kFirstResultSound);
  firstResultCount = count;
  firstResult = result;
  if (firstResultElement) firstResultElement->SetActive(true);
}

void ConfirmationWindow::ApplySecondActionResult(const ConfirmationRecord& result) {
  // Signed overflow would be undefined, hence the unsigned subtraction; in the ordinary case 500
  // held less 120 leaves 380.
  secondRecordDone = true;
  // Through unsigned, as the original's arithmetic wrapped.
  PlayerData::SetKind22Amount(static_cast<int32_t>(static_cast<uint32_t>(PlayerData::GetKind22Amount()) -
                                                   static_cast<uint32_t>(result.amount)));
  AnalyticsBridge::TrackEventName("confirmation_second_action");
  Refresh();
}

void ConfirmationWindow::ApplyThirdActionResult() {
  // Takes the choice as it stands when the result comes; a repeated id leaves the set unchanged.
  doneEntryIds.insert(chosenEntryId);
  if (thirdDoneElement) thirdDoneElement->SetActive(true);
}

}  // namespace game
