// The action bar's dispatch: a slot button's click runs the handler of its
// slot's code, within the input locks; the handlers that open a window or
// run one operation.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/models/ClanModel.h"
#include "game/base/CommanderPostBuilding.h"
#include "game/base/SpawnManager.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/PlayerSummary.h"
#include "game/base/ResourceBuilding.h"
#include "game/flow/TutorialManager.h"
#include "game/models/FriendListService.h"
#include "game/models/SceneRefs.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/TimedBoostList.h"
#include "game/net/messages/buffs/TimedBoostListRequest.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/screens/clan/ClanBadgeWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/IconSlotGridWindow.h"
#include "game/screens/entry_board/StationedUnitsWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/upgrade/BatchFinishPopup.h"
#include "game/screens/upgrade/GarrisonWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/screens/upgrade/BuildingBoostWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/screens/training/UnitUpgradeWindow.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/screens/upgrade/CommanderSlotWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/PopupManager.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

// Looks the window up and counts a closed one as absent, so a caller needs just one null test to
// learn whether it is on screen.
template <class W>
W* OpenOrNull() {
  W* window = WindowManager::Instance().Get<W>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

// The window is opened before the caller hands it a building, so the Show or Set call of a handler
// reaches a window that is already open. The result is null when no window could be had, which is
// why the handlers test it before they use it.
template <class W>
W* CreateAndOpen() {
  W* window = WindowManager::Instance().GetOrCreate<W>();
  if (window != nullptr) window->Open();
  return window;
}

// The item window, open or about to open on the keyed-list reply.
bool ItemWindowInTheWay() {
  // Two states count here: the window already open, and the HUD's flag that its opening is still
  // pending. Without the second, an upgrade or information window could open just before the item
  // window arrives on top of it.
  if (ObjectPlacementWindow::GetOpen() != nullptr) return true;
  const MainHudWindow* hud = MainHudWindow::GetOpen();
  return hud != nullptr && hud->keyedListOpenPending;
}

// Null means that there is no group, and the callers then turn to the single selected building. An
// empty list is a different answer: they show no building for it. Null covers both a missing
// controller and a controller that gives no list.
const MapSelectionController::ObjectList* GroupList() {
  const MapSelectionController* selection = SceneRefs::selection.Get();
  return selection != nullptr ? selection->GetCompanions() : nullptr;
}

// Returned as a string of its own, so the caller keeps no pointer into the shown profile.
std::string ShownUserId() {
  const PlayerSummary* shown = FriendListService::Instance().GetShownProfile();
  return shown != nullptr ? shown->userId : std::string();
}

}  // namespace

void MainMenuPanel::OnButtonClick(const UiEvent& event) {
  auto* button = event.GetSenderAs<Button2D>();
  // The index picks an entry of actionCodes, so it is checked against both ends before the cast to
  // size_t; a negative index would turn into a huge one.
  if (button == nullptr || button->index < 0 || button->index >= kMaxButtons) return;
  const int32_t code = actionCodes[static_cast<size_t>(button->index)];
  // The input lock lets only the rotation of a group through. The HUD's readiness below has no
  // such exception and stops the rotation too.
  if (ClientSettings::Instance().IsInputLocked() && code != kActionRotateGroup) return;
  if (!MainHudWindow::hudInputReady) return;
  // Recorded after both locks, so a press that was turned away leaves the previous code in place.
  lastDispatchedCode = code;
  bool disableAfter = false;
  switch (code) {
    // These seven go through RunAction, which also keeps the code in lastDefaultAction. The other
    // cases call their handlers directly and leave that field alone.
    case kActionInfo:
    case kActionProduction:
    case kActionUnitUpgrade:
    case kActionClanWindow:
    case kActionCommanderSlots:
    case kActionKind17Window:
    case kActionItemSlots:
      RunAction(code);
      break;
    case kActionUpgrade:
      OnUpgrade();
      break;
    case kActionFinishNow:
      OnFinishNow();
      break;
    case kActionCancelWork:
      OnCancelWork();
      break;
    case kActionBuyWorkSlot: {
      const TutorialManager& tutorial = TutorialManager::Instance();
      // While the tutorial still runs, a press before kFinishedStep is dropped here without a
      // message.
      if (tutorial.IsDone() || tutorial.GetStep() >= TutorialManager::kFinishedStep) OnBuyWorkSlot();
      break;
    }
    // The three collect codes share one handler, which takes the building from the selection and
    // so has no need of the code.
    case kActionCollectFirst:
    case kActionCollectSecond:
    case kActionCollectLast:
      OnCollect();
      break;
    case kActionRemove:
      OnRemove();
      break;
    case kActionReturnHome:
      OnReturnHome();
      break;
    case kActionAddFriend:
      OnAddFriend();
      // The button is disabled after the handler returns and whatever the handler did, so the same
      // button cannot send its request a second time.
      disableAfter = true;
      break;
    case kActionInviteToClan:
      OnInviteToClan();
      disableAfter = true;
      break;
    case kActionPaidClan:
      OnPaidClanAction();
      break;
    case kActionClanTimed:
      OnClanTimedAction();
      disableAfter = true;
      break;
    case kActionFlow:
      OnFlowAction(false);
      break;
    case kActionStartWork:
      OnStartWork();
      break;
    case kActionRotateGroup:
      OnRotateGroup();
      break;
    case kActionRepair:
      OnRepair();
      break;
    case kActionRepairAll:
      OnRepairAll();
      break;
    case kActionPlaceObjects:
      OnPlaceObjects();
      break;
    case kActionBoost:
      OnBoost();
      break;
    case kActionBoostAll:
      OnBoostAll();
      break;
    case kActionTimedBoost:
      OnTimedBoostAction();
      break;
    case kActionFlowDay:
      OnFlowAction(true);
      break;
    case kActionClanCooldown:
      OnClanWindowAction();
      disableAfter = true;
      break;
    case kActionShowcase:
      OnShowcase();
      break;
    default:
      break;
  }
  if (disableAfter) SetButtonEnabled(button, false);
}

void MainMenuPanel::RunAction(int32_t code) {
  // Kept before the switch, so the code is already on record while the window opens.
  lastDefaultAction = code;
  switch (code) {
    case kActionInfo:
      OpenBuildingInfo();
      break;
    case kActionProduction:
      OpenProduction();
      break;
    case kActionUnitUpgrade:
      OpenUnitUpgrade();
      break;
    case kActionClanWindow:
      OpenClanWindow();
      break;
    case kActionCommanderSlots:
      OpenCommanderSlots();
      break;
    case kActionKind17Window:
      OpenKind17Window();
      break;
    case kActionItemSlots:
      OpenItemSlots();
      break;
    default:
      break;
  }
}

void MainMenuPanel::OpenBuildingInfo() {
  if (ItemWindowInTheWay()) return;
  auto* info = CreateAndOpen<BuildingLevelWindow>();
  if (info == nullptr) return;
  if (const MapSelectionController::ObjectList* group = GroupList()) {
    if (!group->empty()) info->ShowGroup(*group, false);
  } else {
    // OnUpgrade opens the same window with false in place of true; this flag is all that tells the
    // information view from the upgrade view of one building.
    info->ShowBuilding(selected.Get(), true);
  }
}

void MainMenuPanel::OnUpgrade() {
  const TutorialManager& tutorial = TutorialManager::Instance();
  // The tutorial's gate is skipped only when the tutorial is finished and its step is not
  // kFinishedStep. Otherwise a selected building is required, so a group, which is shown with no
  // selected building, gets no further than this.
  if (!(tutorial.IsFinished() && tutorial.GetStep() != TutorialManager::kFinishedStep)) {
    if (!selected || tutorial.IsFirstGateOther(selected->GetTypeId())) return;
  }
  if (ItemWindowInTheWay()) return;
  if (const MapSelectionController::ObjectList* group = GroupList()) {
    if (group->empty()) return;
    // A copy, because the pointer leads to the controller's own list. The window gets the members
    // as they stood at the press, whatever clearing the selection or opening the window does to
    // that list.
    const MapSelectionController::ObjectList members = *group;
    selected = nullptr;
    if (auto* window = CreateAndOpen<BuildingLevelWindow>()) window->ShowGroup(members, false);
    return;
  }
  Building* building = selected.Get();
  if (building == nullptr) return;
  // A visitor building opens its upgrade only while the flow machine is in kFlowReadyState; in
  // other states the press has no effect.
  if (building->GetKind() == BuildingKind::Visitor &&
      StateFlowMachine::Instance().GetCurrentState() != kFlowReadyState) {
    return;
  }
  if (auto* window = CreateAndOpen<BuildingLevelWindow>()) window->ShowBuilding(building, false);
}

void MainMenuPanel::OpenProduction() {
  const std::vector<Building*> order = BaseView::Instance().GetDisplayOrder();
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), selected.Get());
  // The window gets the whole display order and a starting place in it. The third building of the
  // order gives position 2; a selection that is not in the list starts at 0, which exists because
  // an empty order has returned already.
  const int32_t position = at == order.end() ? 0 : static_cast<int32_t>(at - order.begin());
  if (auto* production = CreateAndOpen<UnitProductionWindow>()) production->ShowBuilding(order, position);
}

void MainMenuPanel::OpenUnitUpgrade() {
  if (auto* upgrade = CreateAndOpen<UnitUpgradeWindow>()) upgrade->ShowBuilding(selected.Get());
}

void MainMenuPanel::OnCollect() {
  // The cast gives null both for an empty selection and for a building of another class, so one
  // test covers the two.
  auto* building = dynamic_cast<ResourceBuilding*>(selected.Get());
  if (building == nullptr) return;
  // Room is checked before anything is taken: with a full storage the output stays in the building
  // and the player gets a notice.
  if (building->CheckStorage()) {
    building->Collect();
    // The producers still waiting pulse again together, a second on.
    if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->CreateReadyIndicatorReplay();
  } else {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                            LocalizedStringTable::Instance().GetText(kNoStorageRoomText));
  }
}

void MainMenuPanel::OnReturnHome() {
  // While the battle screen is open nothing below runs, so the HUD and the bar stay as they are.
  if (OpenOrNull<BattleScreenWindow>() != nullptr) return;
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->Close();
  // The wait window starts the sync once the HUD is closed, and the bar closes itself last, after
  // the other windows are dealt with.
  if (auto* wait = CreateAndOpen<ServerWaitWindow>()) wait->BeginBoardSync();
  // The ladder's window, over the battle state, closes with the way home.
  if (auto* ladder = WindowManager::Instance().Get<LadderWindow>(); ladder != nullptr && ladder->IsOpen()) ladder->Close();
  Close();
}

void MainMenuPanel::OnAddFriend() {
  FriendListService::Instance().SendFriendRequest(ShownUserId(), false);
  PopupManager::Instance().ShowNotice(LocalizedStringTable::Instance().GetText(kRequestSentText));
}

void MainMenuPanel::OnInviteToClan() { ClanModel::Instance().InvitePlayer(ShownUserId()); }

void MainMenuPanel::OnClanTimedAction() {
  // Three ways lead on from here: not ready does nothing, a clan member gets the slot grid, and a
  // player without a clan is asked first and reaches the clan window through OnJoinClanConfirmed.
  if (!ClanModel::Instance().IsTimedActionReady()) return;
  if (ClanModel::Instance().IsInClan()) {
    CreateAndOpen<IconSlotGridWindow>();
    return;
  }
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, texts.GetText(kJoinClanTitle),
                                          texts.GetText(kJoinClanText),
                                          UiEventHandler::Bind(this, &MainMenuPanel::OnJoinClanConfirmed));
}

void MainMenuPanel::OnJoinClanConfirmed(const UiEvent&) { OpenClanWindow(); }

void MainMenuPanel::OpenClanWindow() { CreateAndOpen<ClanWindow>(); }

// The visitor's call: the free one (the day's calls) waits out the content's
// cool-down; the machine's offer popup confirms it.
void MainMenuPanel::OnFlowAction(bool dayCounter) {
  StateFlowMachine& flow = StateFlowMachine::Instance();
  // Only the day's call respects the cool-down. With ContentCooldown set, OnFlowAction(true)
  // returns here while OnFlowAction(false) still shows its offer.
  if (dayCounter && flow.ContentCooldown) return;
  flow.ShowRefreshOffer(dayCounter);
}

// A quarter turn of the selected group about its centre, kept inside the map.
void MainMenuPanel::OnRotateGroup() { BaseView::Instance().RotateSelection(); }

void MainMenuPanel::OnRepairAll() {
  // The popup repairs every damaged line; the bar's own building ends as
  // a single repair does.
  const engine::Ref<MainMenuPanel> self(this);
  if (auto* popup = WindowManager::Instance().GetOrCreate<BatchFinishPopup>()) {
    // The callback runs when the popup's payment is done, which can be long after this handler has
    // returned. It therefore holds a Ref and tests it instead of using a bare this.
    popup->Setup([self] {
      if (self) self->FinishRepair();
    });
  }
}

void MainMenuPanel::OpenCommanderSlots() {
  auto* post = dynamic_cast<CommanderPostBuilding*>(selected.Get());
  if (post == nullptr) return;
  if (auto* slotsWindow = WindowManager::Instance().GetOrCreate<CommanderSlotWindow>()) {
    // The building is set before Open, the reverse of the CreateAndOpen handlers, so the window
    // already knows its post while it opens.
    slotsWindow->SetBuilding(post);
    slotsWindow->Open();
  }
}

void MainMenuPanel::OnPlaceObjects() {
  if (!selected) return;
  if (auto* window = CreateAndOpen<ObjectPlacementWindow>()) window->FocusObject(selected->gameObject());
}

void MainMenuPanel::OpenKind17Window() { CreateAndOpen<StationedUnitsWindow>(); }

void MainMenuPanel::OpenItemSlots() {
  Building* building = selected.Get();
  if (building == nullptr) return;
  // The garrison window gets the building's data id and level as they are now, not the building
  // itself.
  if (auto* garrison = CreateAndOpen<GarrisonWindow>()) garrison->SetBuilding(building->GetDataId(), building->GetLevel());
}

void MainMenuPanel::OnTimedBoostAction() {
  const int64_t now = GameClock::NowSeconds();
  for (const TimedBoostEntry& entry : TimedBoostList::Instance().boosts) {
    // One running boost is enough to stop the press. With now at 1000, an entry that ends at 1001
    // blocks and one that ends at 1000 does not; an empty list opens the window.
    if (entry.endTime - now > 0) return;
  }
  CreateAndOpen<BuildingBoostWindow>();
}

void MainMenuPanel::OnClanWindowAction() { CreateAndOpen<ClanBadgeWindow>(); }

void MainMenuPanel::OnShowcase() {
  // The bar goes first and the map's selection is cleared next, so the close-up begins with
  // neither of them on screen.
  Close();
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(nullptr);
  SpawnManager::Instance().EnterCloseUp();
}

}  // namespace game
