// The entry board window leaving a detail (the board request that follows,
// the closing animation, the battle hand-over to the assignment window), the
// enter action of a detail with its refusals, and the production indicator.

#include <string>

#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/models/PlayerStateModel.h"
#include "game/core/DeviceUtil.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitProductionModel.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/entry_board/EntryAssignWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The device generation whose board takes the first form of each clip.
constexpr int32_t kWideClipGeneration = 39;

// An empty reference is passed over, so callers need no check of their own.
void SetShown(const engine::Ref<Element2D>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

std::string Text(int32_t textId) { return LocalizedStringTable::Instance().GetText(textId); }


}  // namespace

// The id is cleared before the sync goes out. The closing clip is skipped if a chosen entry is
// still set, because PlayCloseAnimation tests commitEntryId and not singleEntryId.
void EntryBoardWindow::LeaveOwnEntry() {
  PlayerStateModel::Instance().singleEntryId = -1;
  PlayCloseAnimation();
  if (detailRoot) detailRoot->SetActive(false);
  PlayerStateModel::Instance().pendingIds.clear();
  ServerApi::SyncEntryBoard(BoardSyncMode::Detail);
}

void EntryBoardWindow::LeaveChosenEntry() {
  // Must come before PlayCloseAnimation, which returns without playing while this id is above 0.
  PlayerStateModel::Instance().commitEntryId = -1;
  if (!battleHandOver) {
    PlayCloseAnimation();
    if (detailRoot) detailRoot->SetActive(false);
    PlayerStateModel::Instance().pendingIds.clear();
    ServerApi::SyncEntryBoard(BoardSyncMode::Detail);
    return;
  }
  // A hand-over closes the whole window instead: no clip, no sync, and pendingIds is left as it
  // stands.
  Close();
  EntryAssignWindow* assign = WindowManager::Instance().Get<EntryAssignWindow>();
  if (assign != nullptr && assign->IsOpen()) assign->PlayScene();
}

void EntryBoardWindow::PlayCloseAnimation() {
  if (PlayerStateModel::Instance().commitEntryId > 0) return;
  // What runs when the clip ends: pending(EntryBoardWindow::OnCloseFinished).
  if (TimescaleIndependentAnimation* anim = boardAnimation.Get()) anim->Play(DetailClip(kDetailCloseClips));
}

// A pair holds the clip for generation 39 first and the clip for the other generations second.
std::string EntryBoardWindow::DetailClip(const std::array<std::string_view, 2>& clips) {
  return std::string(DeviceUtil::GetDeviceGeneration() == kWideClipGeneration ? clips[0] : clips[1]);
}

// The skip icon and the ready icon exclude each other. With a skip cost of 0 and amounts 0, 5, 0
// the ready icon shows; with a skip cost of 10 it stays hidden whatever the amounts are.
void EntryBoardWindow::UpdateProductionIndicator() {
  const ResourceBundle& amounts = UnitProductionModel::Instance().retrainCost;
  const bool skip = UnitProductionModel::GetSkipAllCost() > 0;
  const bool ready = !skip && (amounts.GetResource1() > 0 || amounts.GetResource2() > 0 || amounts.GetResource3() > 0);
  SetShown(productionIconSkip, skip);
  SetShown(productionIconIdle, true);
  SetShown(productionIconReady, ready);
}

void EntryBoardWindow::OnEnterClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<EventDispatcher>();
  if (sender == nullptr) return;
  TryEnterEntry(sender->GetData<int32_t>(kEntryIdKey));
}

// Returns true only when the confirmation box was opened, not when the entry was entered; the
// request goes out later from OnEnterConfirmed. The checks stop at the first refusal, so one call
// raises at most one of the refusal boxes here.
bool EntryBoardWindow::TryEnterEntry(int32_t entryId) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  const BoardEntry* entry = board.FindEntry(entryId);
  if (entry == nullptr) return false;
  PopupManager& popups = PopupManager::Instance();
  if (entry->alert) {
    popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kEnterAlertTitle, kEnterAlertText);
    return false;
  }
  if (entry->commanders.empty()) {
    popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kEnterTitle, kEnterNoSlotsText);
    return false;
  }
  if (ProgressRecordManager::Instance().CountFreeUnlocked() == 0) {
    popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kEnterTitle, kEnterNoCommanderText);
    return false;
  }
  const std::shared_ptr<const EntryLevelRow> row = board.GetEntryRow(entryId);
  // Kept in the window because OnEnterConfirmed reads the id from there and not from its event.
  // Without a level row the cost is 0 and the check goes on.
  confirmEntryId = entryId;
  confirmCost = row != nullptr ? row->column14 : 0;
  // The premium check offers the store itself when the amount is missing.
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->CheckPremiumAmount(confirmCost, this)) return false;
  popups.ShowMessageBoxWithOption(
      confirmCost, Text(kEnterConfirmTitle),
      SafeFormat::Format2(Text(kEnterConfirmText), std::to_string(confirmCost), std::to_string(BoardShownConstant())),
      UiEventHandler::Bind(this, &EntryBoardWindow::OnEnterConfirmed), {});
  return true;
}

// Relies on TryEnterEntry having stored the id before the box opened.
void EntryBoardWindow::OnEnterConfirmed(const UiEvent&) { ServerApi::OpenSingleEntry(confirmEntryId); }

void EntryBoardWindow::OnOwnEntryChanged() { ShowOwnEntry(); }

}  // namespace game
