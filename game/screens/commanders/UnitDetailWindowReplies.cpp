// The commander window's part of the commander calls' replies: each step
// acts on the window standing, whatever it shows now.

#include "game/api/ServerApi.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/messages/commanders/CommanderActionStatusRequest.h"
#include "game/net/messages/commanders/CommanderCounterPaymentRequest.h"
#include "game/net/messages/commanders/CommanderRecordPaymentRequest.h"
#include "game/net/messages/commanders/CommanderRecordCostRequest.h"
#include "game/net/messages/items/ItemExchangeRequest.h"
#include "game/scene/MainSceneController.h"
#include "game/data/ResourceBundle.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

UnitDetailWindow* Window() { return WindowManager::Instance().Get<UnitDetailWindow>(); }

// One step of the window, run only while it stands.
void Give(std::string_view call, void (*step)(UnitDetailWindow&, ServerRequest&)) {
  ServerApi::SetScreenStep(call, "UnitDetailWindow", [step](ServerRequest& message) {
    if (UnitDetailWindow* window = Window()) step(*window, message);
  });
}

}  // namespace

void UnitDetailWindow::GiveReplySteps() {
  // A failed or dropped variant purchase opens buying again.
  Give("BuyCommanderVariant.Failed", [](UnitDetailWindow& window, ServerRequest&) { window.OnVariantPurchaseFailed(); });
  Give("BuyCommanderVariant", [](UnitDetailWindow& window, ServerRequest& message) {
    const auto& bought = static_cast<CommanderActionStatusRequest&>(message);
    window.RefreshWallet();
    window.OnVariantPurchased(bought.commanderId, bought.second);
  });
  Give("UpgradeCommanderSkill.Sent", [](UnitDetailWindow& window, ServerRequest&) { window.SetSkillPaymentInput(false); });
  Give("UpgradeCommanderSkill", [](UnitDetailWindow& window, ServerRequest&) {
    window.SetSkillPaymentInput(true);
    window.RefreshWallet();
  });
  Give("LevelUpCommander", [](UnitDetailWindow& window, ServerRequest&) { window.ReloadSelectedRecord(); });
  // The raised counter's price is charged here: while the window is closed
  // the client charges nothing.
  Give("RaiseCommanderCounterA", [](UnitDetailWindow& window, ServerRequest& message) {
    const auto& raised = static_cast<CommanderRecordPaymentRequest&>(message);
    window.SyncSelectedCounters(raised.recordValue, 0);
    window.RefreshDetailPages();
    ResourceBundle cost(0, 0, 0, 0);
    if (raised.kind == 1) {
      cost.AddResource3(raised.amount);
    } else {
      cost.AddPremium(raised.amount);
    }
    MainSceneController::ApplyWalletChange(cost);
    window.RefreshWallet();
  });
  // The rank-up: the counter before the raise is the one the window shows.
  Give("RaiseCommanderCounterB", [](UnitDetailWindow& window, ServerRequest& message) {
    const auto& raised = static_cast<CommanderRecordCostRequest&>(message);
    const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().FindRecord(raised.recordId);
    window.SyncSelectedCounters(0, record ? record->GetCounterB() - 1 : 0);
    window.OnRankUpDone();
    window.RefreshDetailPages();
  });
  Give("UseItem", [](UnitDetailWindow& window, ServerRequest& message) {
    window.OnItemDismantled(static_cast<ItemExchangeRequest&>(message).value1);
  });
  Give("RequestCommanderCounterA", [](UnitDetailWindow& window, ServerRequest&) { window.OnRankPointsRefreshed(); });
  // An unlock: the notice, the commander's rows and the pages.
  Give("UnlockCommander", [](UnitDetailWindow& window, ServerRequest& message) {
    const int32_t commanderId = static_cast<CommanderCounterPaymentRequest&>(message).commanderId;
    if (const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().FindRecord(commanderId)) {
      UnitDetailWindow::ShowUnlockNotice(*record);
    }
    window.RefreshSelectedCells();
    window.ShowSkillPanel();
    window.RefreshActionAreaForReply();
    window.RefreshVariantPageIfOpen();
    window.RefreshDetailPages();
  });
}

}  // namespace game
