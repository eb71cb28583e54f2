// The action bar's paid and confirmed actions: each handler prices, checks
// and asks; its confirmation spends, tells the server and records the
// event. Client-chosen prices travel as parameters; the server checks them.

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/base/BaseView.h"
#include "game/base/BuildingTimer.h"
#include "game/models/ClanModel.h"
#include "game/base/ClearableObstacle.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/base/TimerRegistry.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/MapObjectData.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/TutorialStepRow.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/action_bar/StartWorkWindow.h"
#include "game/screens/clanwar/IconSlotGridWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/upgrade/TimeSkipWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Falls back to default-constructed constants when the registry has none loaded, so callers can
// read a field without a null check. The static object is built once, which keeps the returned
// reference valid after the call.
const GameConstants& Constants() {
  static const GameConstants defaults;
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  return constants != nullptr ? *constants : defaults;
}

MainSceneController* Scene() { return SceneRefs::sceneController.Get(); }

// A missing scene controller counts as too little premium, and the handlers here stop when this
// returns false, so nothing is bought without a scene to check the amount.
bool HasPremium(int32_t price, Screen2DHandler* window) {
  MainSceneController* scene = Scene();
  return scene != nullptr && scene->CheckPremiumAmount(price, window);
}

// A building without a type row gets an empty name, so the dialogs still open, with a blank where
// the name would stand.
std::string TypeName(const Building& building) {
  const auto& row = building.GetTypeRow();
  return row ? row->GetName() : std::string();
}

// Joins the common event prefix, the action and a number: "slot_" with 3 gives the prefix followed
// by "slot_3".
std::string Detail(std::string_view what, int32_t value) {
  return std::string(MainMenuPanel::kEventPrefix) + std::string(what) + std::to_string(value);
}

// A text's two placeholders, {0} and {1}, replaced in turn.
std::string ReplaceTwo(std::string text, const std::string& first, const std::string& second) {
  // Works on the first match of each token only, and {1} is searched for after {0} has been filled
  // in. "{0} gives {1}" with "Tower" and "50" becomes "Tower gives 50"; a text that lacks a token
  // is left as it is. The pairs hold references to the parameters, which outlive the loop.
  for (const auto& [token, value] : {std::pair<std::string_view, const std::string&>{"{0}", first},
                                     std::pair<std::string_view, const std::string&>{"{1}", second}}) {
    if (const size_t at = text.find(token); at != std::string::npos) text.replace(at, token.size(), value);
  }
  return text;
}

}  // namespace

// Zero without a selection. An obstacle keeps its own countdown, so it is told apart by its class
// before the general building call. Both OnFinishNow and FinishNowPaid price from this value,
// which keeps the two in step.
int32_t MainMenuPanel::RemainingWorkSeconds() const {
  const Building* building = selected.Get();
  if (building == nullptr) return 0;
  if (const auto* obstacle = dynamic_cast<const ClearableObstacle*>(building)) return obstacle->RemainingSeconds;
  return building->GetRemainingWorkSeconds();
}

// ---- finish now (3) ----

void MainMenuPanel::OnFinishNow() {
  Building* building = selected.Get();
  if (building == nullptr) return;
  const int32_t remaining = RemainingWorkSeconds();
  // The price follows the seconds left at this moment. FinishNowPaid works it out again, so the
  // amount spent can differ from the one shown in the dialog. A price of zero or less means there
  // is nothing to finish.
  const int32_t price = BootstrapService::Instance().GetTimeSkipCost(remaining);
  if (price <= 0) return;
  const TutorialManager& tutorial = TutorialManager::Instance();
  const TutorialStepRow* row = tutorial.GetCurrentStepRow();
  // While the tutorial asks for this very building type, the work is finished without a
  // confirmation. The price is still checked and spent, and the handler returns even if the
  // premium is lacking, so no dialog covers the tutorial.
  if (tutorial.IsFourthGateActive() && row != nullptr && row->column8 == building->GetTypeId()) {
    if (HasPremium(price, this)) FinishNowPaid();
    return;
  }
  // The free finish and the time skip window are offered only for this map kind; other selections
  // fall through to the paid confirmation.
  const bool onMap = building->GetMapKind() == MapObjectData::kClassBuilding;
  const PlayerData::Info& info = PlayerData::GetInfo();
  // The limit is inclusive: with a limit of 300 seconds, 300 left is free and 301 is not. The test
  // comes before the time skip window, so work within the limit is finished free even when it is
  // also long enough for that window.
  if (info.freeFinishActive > 0 && info.freeFinishLimit >= remaining && onMap) {
    FinishNowFree();
    return;
  }
  // Work longer than the threshold gets the window in place of the plain dialog; work exactly at
  // the threshold still gets the dialog.
  if (Constants().SkipOptionSeconds1 < remaining && onMap) {
    if (auto* skip = WindowManager::Instance().GetOrCreate<TimeSkipWindow>()) {
      skip->Open();
      skip->Open(building);
    }
    return;
  }
  if (!HasPremium(price, this)) return;
  PopupManager::Instance().ShowMessageBoxWithOption(price, Text(kFinishNowTitle), Text(kFinishNowText),
                                                    UiEventHandler::Bind(this, &MainMenuPanel::ConfirmFinishNow), {});
}

// Reads the selection and the price anew, because the work runs on while a dialog is open: if it
// has ended meanwhile, the price is zero or less and nothing is spent. There is no balance check
// in here, so the caller must make it first, as the tutorial branch of OnFinishNow does.
void MainMenuPanel::FinishNowPaid() {
  Building* building = selected.Get();
  if (building == nullptr) return;
  const int32_t price = BootstrapService::Instance().GetTimeSkipCost(RemainingWorkSeconds());
  if (price <= 0) return;
  // A map building is paid for, reported and finished in one go, without waiting for a reply. The
  // return keeps it out of the obstacle steps below.
  if (building->GetMapKind() == MapObjectData::kClassBuilding) {
    ResourceOps::SpendPremium(price);
    ServerApi::SkipBuildingTime(*building, price, 0);
    BaseView::Instance().FinishBuildingWork(*building);
    AnalyticsBridge::TrackEvent("finish_now", "building", "premium", price, Detail("finish_", building->GetTypeId()));
    return;
  }
  // For timed removals the call's result decides whether the premium is taken.
  if (ServerApi::FinishTimedRemovalNow(*building, price)) ResourceOps::SpendPremium(price);
  if (auto* obstacle = dynamic_cast<ClearableObstacle*>(building)) {
    obstacle->FinishLocally();
    AnalyticsBridge::TrackEvent("finish_now", "obstacle", "premium", price, Detail("finish_", building->GetTypeId()));
    MapSelectionController* selection = SceneRefs::selection.Get();
    // Clears the selection only if it still points at this obstacle, so another object chosen in
    // the meantime stays selected.
    if (selection != nullptr && selection->GetSelected() == building->gameObject()) selection->Select(nullptr);
  }
}

void MainMenuPanel::FinishNowFree() {
  Building* building = selected.Get();
  // Only work still in progress can be finished free. This path spends no premium and records no
  // event, and it tells the server through a different call from the paid one.
  if (building == nullptr || building->GetState() != Building::kStateWorking) return;
  ServerApi::RequestLinkedEntry(*building);
  BaseView::Instance().FinishBuildingWork(*building);
}

// ---- cancel work (4) ----

void MainMenuPanel::OnCancelWork() {
  const TutorialManager& tutorial = TutorialManager::Instance();
  // Work can't be cancelled before the tutorial is finished, nor during the second track's step,
  // for which ApplyTutorialLocks has a lock on this action too.
  if (!tutorial.IsFinished() || tutorial.GetStep() == kTutorialSecondTrackStep) return;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kCancelWorkTitle), Text(kCancelWorkText),
                                          UiEventHandler::Bind(this, &MainMenuPanel::ConfirmCancelWork));
}

void MainMenuPanel::ConfirmCancelWork(const UiEvent&) {
  Building* building = selected.Get();
  // The state is tested again because the work may have ended while the question was open. The
  // answer applies to whatever is selected now, not to what was selected when the button was
  // pressed.
  if (building != nullptr && building->GetState() == Building::kStateWorking) {
    BaseView::Instance().CancelWork(*building);
  }
}

// ---- buy a work slot (7) ----

void MainMenuPanel::OnBuyWorkSlot() {
  GameDataRegistry& data = GameDataRegistry::Instance();
  const int32_t owned = PlayerData::GetInfo().workerCount;
  // The table has one row for each slot that can be owned, so with 5 rows a player who owns 5 gets
  // the notice instead of an offer.
  if (owned >= data.GetWorkSlotRowCount()) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kWorkSlotsFullText));
    return;
  }
  // Rows are looked up by the number of the slot to be bought: a player who owns 2 is offered row
  // 3.
  const auto row = data.GetWorkSlotRow(owned + 1);
  if (!row) return;
  PopupManager::Instance().ShowChoiceDialog(row->premiumPrice, Text(kBuyWorkSlotTitle), Text(kBuyWorkSlotText),
                                            ResourceLoader::Instance().LoadCategory24Icon(row->iconName), true,
                                            UiEventHandler::Bind(this, &MainMenuPanel::ConfirmBuyWorkSlot), {}, true);
}

// The slot number is worked out again from the current count, so the price spent, the number sent
// and the count stored all belong to the same slot.
void MainMenuPanel::ConfirmBuyWorkSlot(const UiEvent&) {
  PlayerData::Info& info = PlayerData::GetInfo();
  const int32_t next = info.workerCount + 1;
  const auto row = GameDataRegistry::Instance().GetWorkSlotRow(next);
  if (!row || !HasPremium(row->premiumPrice, this)) return;
  ResourceOps::SpendPremium(row->premiumPrice);
  ServerApi::BuyWorkSlot(next);
  // The count is raised at once, without waiting for a reply. It must be stored before the HUD
  // refresh below, which would otherwise have the old count to show.
  info.workerCount = next;
  AnalyticsBridge::TrackEvent("work_slot", "base", "premium", row->premiumPrice, Detail("slot_", next));
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->RefreshCountText(true);
}

// ---- remove (11) ----

void MainMenuPanel::OnRemove() {
  Building* building = selected.Get();
  if (building == nullptr) return;
  // This amount is for the dialog's text only; ConfirmRemove hands over nothing but the building.
  // A factor of 0.5 and a removal value of 200 would show 100.
  const float value = Constants().FloatValue02 * static_cast<float>(building->GetRemovalValue());
  const std::string text = ReplaceTwo(Text(kRemoveText), TypeName(*building), SafeFormat::Format("{0}", value));
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kRemoveTitle), text,
                                          UiEventHandler::Bind(this, &MainMenuPanel::ConfirmRemove));
}

void MainMenuPanel::ConfirmRemove(const UiEvent&) {
  Building* building = selected.Get();
  // A building that has started work since the question was asked is no longer idle and is left
  // standing.
  if (building != nullptr && building->GetState() == Building::kStateIdle) {
    BaseView::Instance().RemoveBuilding(*building);
  }
}

// ---- paid clan action (15) ----

void MainMenuPanel::OnPaidClanAction() {
  // Outside a clan the button leads to the offer to join one, and the premium amount isn't looked
  // at.
  if (!ClanModel::Instance().IsInClan()) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kJoinClanTitle), Text(kJoinClanText),
                                            UiEventHandler::Bind(this, &MainMenuPanel::OnJoinClanConfirmed));
    return;
  }
  // This only checks that the cost could be paid. Neither this handler nor OpenPaidClanGrid spends
  // it.
  if (HasPremium(Constants().PremiumActionCost, this)) OpenPaidClanGrid();
}

void MainMenuPanel::OpenPaidClanGrid() {
  if (auto* grid = WindowManager::Instance().GetOrCreate<IconSlotGridWindow>()) {
    grid->Open();
    grid->SetPaidMode();
  }
}

// ---- start timed work (19) ----

void MainMenuPanel::OnStartWork() {
  const TutorialManager& tutorial = TutorialManager::Instance();
  const int32_t step = tutorial.GetStep();
  // Allowed at step 0 or from kStartWorkFirstStep on, and only once the tutorial reports itself
  // finished; the steps in between are refused.
  if (!tutorial.IsFinished() || !(step == 0 || step >= kStartWorkFirstStep)) return;
  MainSceneController* scene = Scene();
  if (scene == nullptr) return;
  // The callback may run after the panel is gone, so it holds a reference it can test instead of a
  // bare this.
  const engine::Ref<MainMenuPanel> self(this);
  // With a worker free, the confirmation opens right away; otherwise the callback leads to the
  // same step later.
  if (scene->EnsureFreeWorker(nullptr, [self] {
        if (self) self->ShowStartWorkConfirm();
      })) {
    ShowStartWorkConfirm();
  }
}

void MainMenuPanel::ShowStartWorkConfirm() {
  // Once ConfirmStartWork has run on this panel, further presses start the work without asking.
  if (skipStartWorkConfirm) {
    StartWork();
    return;
  }
  auto* window = WindowManager::Instance().GetOrCreate<StartWorkWindow>();
  if (window == nullptr) return;
  window->Open();
  if (window->confirmButton) {
    window->confirmButton->AddListener(UiEventKind::Click,
                                       UiEventHandler::Bind(this, &MainMenuPanel::ConfirmStartWork));
  }
  const Building* building = selected.Get();
  if (building == nullptr) return;
  // The work is named by its type: the type row has no work id that a
  // table of work names by the scene's mode could be read by.
  if (window->titleLabel) {
    window->titleLabel->SetText(SafeFormat::Format(Text(kStartWorkTitleText), TypeName(*building)));
  }
  // Only obstacles show an amount. It is the same second resource of the current level's cost that
  // StartWork charges, and a missing level row shows 0.
  if (dynamic_cast<const ClearableObstacle*>(building) != nullptr && window->amountLabel) {
    const auto row = building->GetCurrentLevelRow();
    window->amountLabel->SetText(DeviceUtil::FormatCount(row ? row->cost.GetResource2() : 0));
  }
}

void MainMenuPanel::ConfirmStartWork(const UiEvent&) {
  StartWork();
  if (auto* window = WindowManager::Instance().Get<StartWorkWindow>(); window != nullptr && window->IsOpen()) {
    window->Close();
  }
  // Makes ShowStartWorkConfirm go straight to StartWork from the next press on.
  skipStartWorkConfirm = true;
}

// Can be entered twice for one press: first directly, then again from the payment callback. Each
// entry therefore repeats the checks and reads the selection and the cost afresh; nothing is
// carried over from the first try.
void MainMenuPanel::StartWork() {
  auto* obstacle = dynamic_cast<ClearableObstacle*>(selected.Get());
  if (!PlayerProfile::Instance().HasFreeWorkSlot() || obstacle == nullptr || !obstacle->IsIdle()) return;
  MainSceneController* scene = Scene();
  if (scene == nullptr) return;
  const auto row = obstacle->GetCurrentLevelRow();
  // A missing level row makes the work free. RequestPayment gets a pointer to this local, which is
  // valid only until StartWork returns, so the callback must not capture it.
  const ResourceBundle cost = row ? row->cost : ResourceBundle{0, 0, 0, 0};
  const engine::Ref<MainMenuPanel> self(this);
  // False means the payment isn't settled yet. Nothing has been charged or started at that point,
  // so running the whole method again from the callback is the way to continue.
  if (!scene->RequestPayment(&cost, nullptr, [self] {
        if (self) self->StartWork();
      })) {
    return;
  }
  MainSceneController::ApplyWalletChange(cost);
  obstacle->StartClearing();
  HideAllPanels();
  for (const auto& slot : slots) {
    // An entry stays null until BindSlot has first filled it, so positions not yet used must be
    // skipped.
    if (!slot) continue;
    if (slot->costFrame) slot->costFrame->SetVisible(false);
    if (slot->amountFrame) slot->amountFrame->SetVisible(false);
  }
  // The obstacle has just gone from idle to being cleared, so its buttons are chosen again.
  ShowContextButtons(obstacle);
  // Work that cost none of the second resource is not recorded.
  if (cost.GetResource2() > 0) {
    AnalyticsBridge::TrackCustomEvent("timed_work_started", {});
    AnalyticsBridge::TrackEvent("timed_work", "obstacle", "resource2", cost.GetResource2(),
                                Detail("work_", obstacle->GetTypeId()));
  }
}

// ---- repair (21) ----

void MainMenuPanel::OnRepair() {
  Building* building = selected.Get();
  if (building == nullptr || building->GetKind() != BuildingKind::PaidLine) return;
  const auto& record = building->record();
  // The pending flag marks that there is something to repair. Since the payment callback calls
  // OnRepair again, the kind and the flag are tested once more before any charge.
  if (record == nullptr || !record->pending) return;
  MainSceneController* scene = Scene();
  if (scene == nullptr) return;
  // The repair is paid in the first resource alone; the other three amounts are zero.
  const ResourceBundle cost(building->GetRepairAmount(), 0, 0, 0);
  const engine::Ref<MainMenuPanel> self(this);
  if (!scene->RequestPayment(&cost, nullptr, [self] {
        if (self) self->OnRepair();
      })) {
    return;
  }
  MainSceneController::ApplyWalletChange(cost);
  ServerApi::SubmitIdList({building->GetDataId()});
  FinishRepair();
}

// ---- boosts (25, 26) ----

void MainMenuPanel::OnBoost() {
  Building* building = selected.Get();
  // One boost request at a time, and none while this building's timer runs or before the percent
  // is known, as the button shows a price and discount that go with it.
  if (building == nullptr || TimerRegistry::Instance().pending || building->HasRunningTimer() || !boostPercentKnown) {
    return;
  }
  const int32_t price = building->GetBoostPrice();
  if (!HasPremium(price, this)) return;
  const bool resource = building->GetKind() == BuildingKind::Resource;
  const std::string text =
      SafeFormat::Format(Text(resource ? kBoostResourceText : kBoostProductionText), TypeName(*building));
  PopupManager::Instance().ShowMessageBoxWithOption(price, Text(resource ? kBoostResourceTitle : kBoostProductionTitle),
                                                    text, UiEventHandler::Bind(this, &MainMenuPanel::ConfirmBoost), {});
}

void MainMenuPanel::ConfirmBoost(const UiEvent&) {
  Building* building = selected.Get();
  TimerRegistry& timers = TimerRegistry::Instance();
  if (building == nullptr || timers.pending) return;
  // Set before anything is spent, so a second confirmation returns above without paying twice. The
  // same flag also blocks OnBoost and OnBoostAll.
  timers.pending = true;
  const int32_t price = building->GetBoostPrice();
  ResourceOps::SpendPremium(price);
  ServerApi::FinishWithPremium(building->GetDataId(), price);
  // The timer starts from the client's clock without waiting for the reply, so the bar can show
  // the boost at once.
  timers.Add(BuildingTimer(building->GetDataId(), static_cast<int32_t>(GameClock::NowSeconds()),
                           building->GetBoostDuration()));
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kBoostSound);
  AnalyticsBridge::TrackEvent("boost", "building", "premium", price, Detail("boost_", building->GetTypeId()));
}

void MainMenuPanel::OnBoostAll() {
  Building* building = selected.Get();
  // Unlike in OnBoost, a timer running on the selected building doesn't stop this, since other
  // buildings of its type may still be ready.
  if (building == nullptr || TimerRegistry::Instance().pending || !boostPercentKnown) return;
  const int32_t price = building->GetBoostAllPrice();
  if (!HasPremium(price, this)) return;
  const bool resource = building->GetKind() == BuildingKind::Resource;
  const auto& row = building->GetTypeRow();
  // The text names the group instead of the single building, because the boost covers the ready
  // buildings of the type.
  const std::string text = SafeFormat::Format(Text(resource ? kBoostResourceAllText : kBoostProductionAllText),
                                              row ? row->GetGroupName() : std::string());
  PopupManager::Instance().ShowMessageBoxWithOption(price, Text(resource ? kBoostResourceTitle : kBoostProductionTitle),
                                                    text, UiEventHandler::Bind(this, &MainMenuPanel::ConfirmBoostAll),
                                                    {});
}

void MainMenuPanel::ConfirmBoostAll(const UiEvent&) {
  Building* building = selected.Get();
  TimerRegistry& timers = TimerRegistry::Instance();
  if (building == nullptr || timers.pending) return;
  timers.pending = true;
  const int32_t price = building->GetBoostAllPrice();
  // The ready buildings before any timer is added: the new timers would
  // leave them out.
  const std::vector<Building*> ready = TimerRegistry::GetReadyBuildings(building->GetTypeId());
  ResourceOps::SpendPremium(price);
  // The server gets only the selected building's id and the total price, while the loop below adds
  // a local timer for each ready building.
  ServerApi::FinishAllWithPremium(building->GetDataId(), price);
  // Read once, so the timers added together share one start time.
  const auto now = static_cast<int32_t>(GameClock::NowSeconds());
  for (const Building* each : ready) {
    if (each != nullptr) timers.Add(BuildingTimer(each->GetDataId(), now, each->GetBoostDuration()));
  }
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kBoostSound);
  AnalyticsBridge::TrackEvent("boost_all", "building", "premium", price, Detail("boost_all_", building->GetTypeId()));
}

}  // namespace game
