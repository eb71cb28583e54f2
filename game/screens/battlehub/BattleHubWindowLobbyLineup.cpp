// The battle hub's line-up page: its four tabs and their rows, adding and
// removing members, the paid candidate refresh, the confirm button, and the
// read-only preview of a commander candidate with its skill panel.

#include <algorithm>
#include <memory>
#include <string>

#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/SafeFormat.h"
#include "game/data/ConfigData.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/CommanderRow.h"
#include "game/data/rows/CommanderVariantRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitSlotTable.h"
#include "game/data/rows/CommanderSlotLevelRow.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/battlehub/BattleHubWindowLobbySupport.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupManager.h"
#include "game/screens/training/TroopInfoWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

using namespace lobby_support;

namespace {

// A null row gives null, so callers need a single test on the result and not one for the row as
// well.
template <class T>
T* ChildOf(const engine::Ref<Element2D>& row, std::string_view name) {
  return row ? row->GetChildComponent<T>(name) : nullptr;
}

std::string LevelText(int32_t level) { return Text(BattleHubWindow::kLevelText) + std::to_string(level); }

// Without a progress record for the commander the label keeps the texture it had.
void SetCommanderIcon(Label2D* icon, int32_t commanderId) {
  if (icon == nullptr) return;
  if (const auto record = ProgressRecordManager::Instance().FindRecord(commanderId)) {
    icon->SetTexture(record->LoadIcon());
  }
}

// The troop's row icon; a troop without a row shows none.
void SetTroopIcon(Label2D* icon, TroopType troopId) {
  if (icon == nullptr) return;
  if (const auto row = GameDataRegistry::Instance().GetTroopRow(troopId)) {
    IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory3Icon(row->iconName), IconSheet::ForTroop(row.get()));
  }
}

// The count is 64-bit so that list sizes cast to signed and plain int32 counters can both be
// passed. For 3 of 5 the text is "3", the separator, then "5".
std::string CountOf(int64_t count, int32_t max) {
  return std::to_string(count) + std::string(BattleHubWindow::kCountSeparator) + std::to_string(max);
}

}  // namespace

// ---- page and tabs ----

void BattleHubWindow::ShowLineupPage(const UiEvent& /*event*/) {
  // Both overlay panels are closed first, so a preview left open from an earlier visit does not
  // reappear over the page. The page starts on tab 4, the troop candidates.
  SetShown(lobbyStagePage, false);
  SetShown(lobbyLineupPage, true);
  SetShown(commanderPreviewPanel, false);
  SetShown(skillPanel, false);
  SetShown(lineupTabButton1, true);
  SetShown(lineupTabButton2, true);
  SetLineupTab(4);
  RefreshConfirmButton();
}

// The order matters. FillLineupRows makes rows visible but hides none, so without HideLineupRows
// first, going from a tab with five entries to one with two would leave old rows on screen.
// currentLineupTab is also what the add, remove and refresh handlers use to tell commanders from
// troops, so it must match the rows shown.
void BattleHubWindow::SetLineupTab(int32_t tab) {
  HideLineupRows();
  currentLineupTab = tab;
  SelectLineupTabButton(tab);
  FillLineupRows(tab);
  RefreshPaidRefreshButton(tab);
  RefreshLineupCountText(tab);
  RefreshReminderMarks(tab);
}

void BattleHubWindow::OnLineupTabClicked(const UiEvent& event) {
  const engine::Object* sender = event.GetSender();
  if (sender == nullptr) return;
  // The position in this array decides the tab number: the third button, at i = 2, opens tab 3. A
  // missing button is a null pointer here and never matches, because the sender was checked above.
  const Button2D* tabs[] = {lineupTabButton1.Get(), lineupTabButton2.Get(), lineupTabButton3.Get(),
                            lineupTabButton4.Get()};
  for (int32_t i = 0; i < 4; ++i) {
    if (tabs[i] == sender) {
      SetLineupTab(i + 1);
      return;
    }
  }
}

void BattleHubWindow::RefreshConfirmButton() {
  // The listener is taken off before it is added again, so repeated refreshes leave a single one
  // and a click sends one confirmation. This also restores the listener that
  // OnConfirmLineupClicked removes after sending.
  const UiEventHandler confirm = UiEventHandler::Bind(this, &BattleHubWindow::OnConfirmLineupClicked);
  if (lineupConfirmButton) lineupConfirmButton->RemoveListener(UiEventKind::Click, confirm);
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  // Both lists must match their limits exactly. With limits of 5 troops and 2 commanders, 5 and 2
  // are ready, while 5 and 1 are not. The sizes are cast to signed so the comparison with the int
  // limits does not turn those into unsigned values.
  const bool ready = static_cast<int64_t>(lobby.troopList.size()) == lobby.troopPickLimit &&
                     static_cast<int64_t>(lobby.commanderList.size()) == lobby.commanderPickLimit;
  SetShown(confirmReadyMark, ready);
  if (lineupConfirmButton) {
    if (ready) {
      lineupConfirmButton->Enable();
    } else {
      lineupConfirmButton->Disable();
    }
    lineupConfirmButton->AddListener(UiEventKind::Click, confirm);
  }
}

void BattleHubWindow::OnConfirmLineupClicked(const UiEvent& /*event*/) {
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  // The counts are read from the model again at click time instead of relying on the button state
  // set by the last refresh. If either list is short, nothing is sent and the notice is shown.
  if (static_cast<int64_t>(lobby.troopList.size()) >= lobby.troopPickLimit &&
      static_cast<int64_t>(lobby.commanderList.size()) >= lobby.commanderPickLimit) {
    // Touch input is switched off before the request goes out and is still off when this method
    // returns. Removing the listener as well keeps a second click from sending the confirmation
    // twice.
    VeskerUI::SetTouchEnabled(false);
    ServerApi::ConfirmLobbyLineup();
    if (lineupConfirmButton) {
      lineupConfirmButton->RemoveListener(UiEventKind::Click,
                                          UiEventHandler::Bind(this, &BattleHubWindow::OnConfirmLineupClicked));
    }
    return;
  }
  PopupManager::Instance().ShowNotice(Text(kLineupShortText));
}

// ---- adding and removing members ----

void BattleHubWindow::OnAddCandidateClicked(const UiEvent& event) {
  const float now = engine::Time::time();
  // Clicks that come too soon after the last accepted one are dropped; a gap exactly equal to the
  // interval is still too short. The time is stored before the other checks, so a click that ends
  // in a message also starts a new interval.
  if (!(now - lastAddClickTime > kAddClickInterval)) return;
  lastAddClickTime = now;
  auto* sender = event.GetSenderAs<Button2D>();
  if (sender == nullptr) return;
  const int32_t key = sender->index;
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  if (currentLineupTab == 3) {
    // The button carries the candidate's key, but the duplicate check below needs the commander's
    // id, so it is looked up among the candidates shown on this tab. With no match it stays 0.
    int32_t commanderId = 0;
    for (const LobbyCandidate& c : shownCommanderCandidates) {
      if (c.key == key) commanderId = c.id;
    }
    // FillLineupRows names each filled line-up row after its commander id, which makes the row
    // name the duplicate test. The visibility check is needed because hidden rows keep the name
    // from an earlier fill. Example: candidate key 40 with id 3 is refused while a visible row is
    // named "3".
    const std::string name = std::to_string(commanderId);
    for (const auto& row : commanderLineupRows) {
      if (row && row->IsVisible() && row->gameObject()->name() == name) {
        PopupManager::Instance().ShowMessageBoxOfType(MessageBoxStyle::OneButtonOfType, Text(kWaitTitleText),
                                                      Text(kDuplicateCommanderText));
        // Returning here leaves the listener on the button, so the candidate can be tried again
        // after the duplicate has been removed from the line-up.
        return;
      }
    }
    if (static_cast<int64_t>(commanderLineupKeys.size()) < lobby.commanderPickLimit) {
      ServerApi::PickLobbyEntry(ProtocolKeys::kLobbyCommanderKind, key);
    } else {
      PopupManager::Instance().ShowNotice(Text(kLineupFullText));
    }
  } else if (static_cast<int64_t>(troopLineupKeys.size()) < lobby.troopPickLimit) {
    ServerApi::PickLobbyEntry(ProtocolKeys::kLobbyUnitKind, key);
  } else {
    PopupManager::Instance().ShowNotice(Text(kLineupFullText));
  }
  // Taps on this button do nothing more until WireCandidateButtons adds the listener back on the
  // next fill, so one candidate is not requested twice in the meantime.
  sender->RemoveListener(UiEventKind::Click, UiEventHandler::Bind(this, &BattleHubWindow::OnAddCandidateClicked));
}

void BattleHubWindow::OnRemoveMemberClicked(const UiEvent& event) {
  auto* sender = event.GetSenderAs<Button2D>();
  if (sender == nullptr) return;
  // Key and kind are kept in members because the confirmation may arrive later from the message
  // box, whose event does not carry the row's button.
  removedMemberKey = sender->index;
  bool direct = false;
  if (currentLineupTab == 3) {
    removedMemberKind = MemberKind::Commander;
    // Commanders are matched by id, since the same commander can have one key in the line-up and
    // another in the pool. Example: line-up key 12 maps to commander 3; if a pool candidate has id
    // 3 under key 40, the removal goes ahead without asking.
    if (const int32_t* id = commanderIdByKey.find(removedMemberKey)) {
      for (const auto& [key, candidate] : commanderCandidateByKey) direct = direct || candidate.id == *id;
    }
  } else {
    removedMemberKind = MemberKind::Troop;
    // Troops are matched by key instead: the member's own key must be among the current
    // candidates.
    if (troopIdByKey.find(removedMemberKey) != nullptr) {
      for (const auto& [key, candidate] : troopCandidateByKey) direct = direct || candidate.key == removedMemberKey;
    }
  }
  // A member that is not in the current pool is removed only after the player agrees. The listener
  // stays on in this case, so the remove button still works if the player declines.
  if (!direct) {
    const UiEventHandler confirmed = UiEventHandler::Bind(this, &BattleHubWindow::OnRemoveMemberConfirmed);
    PopupManager::Instance().ShowMessageBoxOfType(MessageBoxStyle::TwoButtons, Text(kRemoveTitleText),
                                                  Text(kRemoveAskText), confirmed);
    return;
  }
  // The direct path uses the same method as the box, so the request is built in one place. The
  // event passed on is not read there.
  OnRemoveMemberConfirmed(event);
  sender->RemoveListener(UiEventKind::Click, UiEventHandler::Bind(this, &BattleHubWindow::OnRemoveMemberClicked));
}

// Works purely from removedMemberKind and removedMemberKey, so OnRemoveMemberClicked must have set
// both before this runs. The key is sent as text.
void BattleHubWindow::OnRemoveMemberConfirmed(const UiEvent& /*event*/) {
  ServerApi::UpdateLobbyEntry(
      removedMemberKind == MemberKind::Troop ? ProtocolKeys::kLobbyUnitKind : ProtocolKeys::kLobbyCommanderKind,
      std::to_string(removedMemberKey));
}

void BattleHubWindow::OnTroopInfoClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Button2D>();
  // The button's index is a candidate key, which FillTroopCandidateRow stored in the map along
  // with the entry. A key that is not there opens nothing. The level shown in the window is the
  // candidate's.
  const LobbyCandidate* troop = sender != nullptr ? troopCandidateByKey.find(sender->index) : nullptr;
  if (troop == nullptr) return;
  if (auto* info = WindowManager::Instance().GetOrCreate<TroopInfoWindow>()) {
    info->Open();
    info->ShowTroopAtLevel(troop->id, troop->level);
  }
}

// ---- the paid refresh ----

void BattleHubWindow::OnPaidRefreshClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Button2D>();
  // RefreshPaidRefreshButton puts the price into the button's index, or 0 once the refreshes are
  // used up, so 0 leads to the message that there is none. At a price of 50, a balance of 49 leads
  // to the shop question and 50 to the purchase question.
  const int32_t price = sender != nullptr ? sender->index : 0;
  PopupManager& popups = PopupManager::Instance();
  if (price == 0) {
    popups.ShowMessageBoxOfType(MessageBoxStyle::OneButtonOfType, Text(kWaitTitleText), Text(kNoRefreshText));
  } else if (MainSceneController::GetWallet().GetPremium() < price) {
    popups.ShowMessageBoxOfType(MessageBoxStyle::TwoButtons, Text(kShopTitleText), Text(kShopAskText),
                                UiEventHandler::Bind(this, &BattleHubWindow::OnOpenShopConfirmed));
  } else {
    popups.ShowMessageBoxOfType(MessageBoxStyle::TwoButtons, Text(kRefreshTitleText),
                                SafeFormat::Format(Text(kRefreshPriceText), price),
                                UiEventHandler::Bind(this, &BattleHubWindow::OnPaidRefreshConfirmed));
  }
}

// The tab is read when the player confirms, not when the price was shown. The yes text asks for a
// new troop pool and the no text for a new commander pool; the matching local counter is what
// RefreshPaidRefreshButton compares with the limit.
void BattleHubWindow::OnPaidRefreshConfirmed(const UiEvent& /*event*/) {
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  if (currentLineupTab == 4) {
    ++lobby.troopRerollCount;
    ServerApi::RerollLobbyPool(ProtocolKeys::kYesText);
  } else {
    ServerApi::RerollLobbyPool(ProtocolKeys::kNoText);
    ++lobby.commanderRerollCount;
  }
}

void BattleHubWindow::OnOpenShopConfirmed(const UiEvent& /*event*/) {
  // The hub is closed before the shop opens, so the two windows are not open together.
  Close();
  if (auto* shop = WindowManager::Instance().GetOrCreate<HubScreen>()) shop->Open(kShopTab);
}

// ---- the tab contents ----

void BattleHubWindow::HideLineupRows() {
  // Covers the rows of all four tabs, whichever was open before, so the caller does not need to
  // know the previous tab.
  for (const auto* rows : {&troopViewRows, &commanderViewRows, &commanderCandidateRows, &troopCandidateRows,
                           &commanderLineupRows, &troopLineupRows}) {
    for (const auto& row : *rows) SetShown(row, false);
  }
}

void BattleHubWindow::SelectLineupTabButton(int32_t tab) {
  const engine::Ref<Button2D>* tabs[] = {&lineupTabButton1, &lineupTabButton2, &lineupTabButton3, &lineupTabButton4};
  for (int32_t i = 0; i < 4; ++i) {
    // Exactly one button matches for tabs 1 to 4; any other number deselects all of them.
    if (*tabs[i]) (*tabs[i])->SetSelected(tab == i + 1);
  }
}

// A candidate row's add button takes taps only while the candidate is free;
// its info button always does.
void BattleHubWindow::WireCandidateButtons(const engine::Ref<Element2D>& row, const LobbyCandidate& entry,
                                           const UiEventHandler& info) {
  const UiEventHandler add = UiEventHandler::Bind(this, &BattleHubWindow::OnAddCandidateClicked);
  if (auto* button = ChildOf<Button2D>(row, kRowAdd)) {
    // Removed in both cases before the availability check: a taken candidate ends up without a
    // listener, and a free one with exactly one however often the row is refilled.
    button->RemoveListener(UiEventKind::Click, add);
    if (entry.unavailable != 0) {
      row->Disable();
      button->Disable();
    } else {
      row->Enable();
      button->Enable();
      // The index must be the candidate's key, because OnAddCandidateClicked sends it in the pick
      // request as it stands.
      button->index = entry.key;
      button->AddListener(UiEventKind::Click, add);
    }
  }
  if (auto* infoButton = ChildOf<Button2D>(row, kRowInfo)) {
    // Set apart from the add button, so details can be opened for taken candidates too. The info
    // handlers find the entry through this key.
    infoButton->index = entry.key;
    Rewire(infoButton, info);
  }
}

void BattleHubWindow::FillCommanderCandidateRow(size_t i, const LobbyCandidate& entry, bool rename) {
  const engine::Ref<Element2D>& row = commanderCandidateRows[i];
  if (!row) return;
  row->SetVisible(true);
  // Recorded after the null check on the row, so a candidate without a row is absent from the list
  // OnAddCandidateClicked searches.
  shownCommanderCandidates.push_back(entry);
  if (rename) {
    row->gameObject()->SetName(std::to_string(entry.id));
    if (auto* count = ChildOf<Label2D>(row, kRowCount)) count->SetText("");
  }
  if (auto* level = ChildOf<Label2D>(row, kRowLevel)) level->SetText(LevelText(entry.level));
  SetCommanderIcon(ChildOf<Label2D>(row, kRowIcon), entry.id);
  WireCandidateButtons(row, entry, UiEventHandler::Bind(this, &BattleHubWindow::OnCommanderInfoClicked));
  // The first entry with a given key is kept. OnCommanderInfoClicked later reads the id and level
  // for the preview from it.
  if (commanderCandidateByKey.find(entry.key) == nullptr) commanderCandidateByKey.insert_or_assign(entry.key, entry);
}

void BattleHubWindow::FillTroopCandidateRow(size_t i, const LobbyCandidate& entry) {
  const engine::Ref<Element2D>& row = troopCandidateRows[i];
  if (!row) return;
  row->SetVisible(true);
  if (auto* count = ChildOf<Label2D>(row, kRowCount)) count->SetText(std::to_string(entry.count));
  if (auto* level = ChildOf<Label2D>(row, kRowLevel)) level->SetText(LevelText(entry.level));
  if (auto* value = ChildOf<Label2D>(row, kRowValue)) {
    // When the id has no troop row, the value label is left as it was, while the other labels are
    // still filled.
    const auto troop = GameDataRegistry::Instance().GetTroopRow(entry.id);
    if (troop) value->SetText(std::to_string(troop->baseValueA));
  }
  SetTroopIcon(ChildOf<Label2D>(row, kRowIcon), TroopTypeOf(entry.id));
  WireCandidateButtons(row, entry, UiEventHandler::Bind(this, &BattleHubWindow::OnTroopInfoClicked));
  if (troopCandidateByKey.find(entry.key) == nullptr) troopCandidateByKey.insert_or_assign(entry.key, entry);
}

// Tabs 1 and 2 show the model's commander and troop lists without buttons. Tabs 3 and 4 show the
// pool with add buttons and the chosen members with remove buttons, and rebuild the key maps that
// the click handlers depend on. Any other tab number fills nothing.
void BattleHubWindow::FillLineupRows(int32_t tab) {
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  const UiEventHandler remove = UiEventHandler::Bind(this, &BattleHubWindow::OnRemoveMemberClicked);
  // Entry i goes to row i; entries past the prefab's rows are not shown.
  switch (tab) {
    case 1:
      SetShown(lineupViewPanel, true);
      for (size_t i = 0; i < lobby.commanderList.size() && i < commanderViewRows.size(); ++i) {
        const engine::Ref<Element2D>& row = commanderViewRows[i];
        if (!row) continue;
        row->SetVisible(true);
        // Commanders have no count, so the label is blanked rather than left with whatever text it
        // held.
        if (auto* count = ChildOf<Label2D>(row, kRowCount)) count->SetText("");
        if (auto* level = ChildOf<Label2D>(row, kRowLevel)) level->SetText(LevelText(lobby.commanderList[i].level));
        SetCommanderIcon(ChildOf<Label2D>(row, kRowIcon), lobby.commanderList[i].commanderId);
      }
      break;
    case 2:
      SetShown(lineupViewPanel, true);
      for (size_t i = 0; i < lobby.troopList.size() && i < troopViewRows.size(); ++i) {
        const engine::Ref<Element2D>& row = troopViewRows[i];
        if (!row) continue;
        row->SetVisible(true);
        if (auto* count = ChildOf<Label2D>(row, kRowCount)) count->SetText(std::to_string(lobby.troopList[i].count));
        if (auto* level = ChildOf<Label2D>(row, kRowLevel)) level->SetText(LevelText(lobby.troopList[i].level));
        SetTroopIcon(ChildOf<Label2D>(row, kRowIcon), lobby.troopList[i].troopTypeId);
      }
      break;
    case 3:
      // These must be emptied before filling: the maps keep the first entry stored for a key, so
      // an entry from an earlier pool would otherwise hide the new one and a click would use its
      // old id or level.
      shownCommanderCandidates.clear();
      commanderCandidateByKey.clear();
      commanderIdByKey.clear();
      for (size_t i = 0; i < lobby.commanderPool.size() && i < commanderCandidateRows.size(); ++i) {
        FillCommanderCandidateRow(i, CommanderCandidate(lobby.commanderPool[i]), true);
      }
      for (size_t j = 0; j < lobby.commanderList.size() && j < commanderLineupRows.size(); ++j) {
        const LobbyCommanderEntry& entry = lobby.commanderList[j];
        // For commanders the line-up key is the entry's value field, while troops use unitKey. It
        // ends up in the remove button's index and from there in the removal request.
        const int32_t key = entry.value;
        const engine::Ref<Element2D>& row = commanderLineupRows[j];
        if (!row) continue;
        row->SetVisible(true);
        // OnAddCandidateClicked compares these names with a candidate's id to refuse duplicates,
        // so the name has to be the bare id.
        row->gameObject()->SetName(std::to_string(entry.commanderId));
        if (auto* level = ChildOf<Label2D>(row, kRowLevel)) level->SetText(LevelText(entry.level));
        SetCommanderIcon(ChildOf<Label2D>(row, kRowIcon), entry.commanderId);
        if (auto* button = ChildOf<Button2D>(row, kRowRemove)) {
          button->index = key;
          Rewire(button, remove);
        }
        // A key is added once at most, because OnAddCandidateClicked compares the size of this
        // list with the pick limit. Filling the tab again with the same line-up therefore does not
        // raise the count.
        if (std::find(commanderLineupKeys.begin(), commanderLineupKeys.end(), key) == commanderLineupKeys.end()) {
          commanderLineupKeys.push_back(key);
        }
        if (commanderIdByKey.find(key) == nullptr) commanderIdByKey.insert_or_assign(key, entry.commanderId);
      }
      break;
    case 4:
      // Cleared for the same reason as on tab 3: the inserts below skip keys that are already
      // present.
      troopCandidateByKey.clear();
      troopIdByKey.clear();
      for (size_t i = 0; i < lobby.troopPool.size() && i < troopCandidateRows.size(); ++i) {
        FillTroopCandidateRow(i, TroopCandidate(lobby.troopPool[i]));
      }
      for (size_t j = 0; j < lobby.troopList.size() && j < troopLineupRows.size(); ++j) {
        const LobbyTroopEntry& entry = lobby.troopList[j];
        const int32_t key = entry.unitKey;
        const engine::Ref<Element2D>& row = troopLineupRows[j];
        if (!row) continue;
        row->SetVisible(true);
        if (auto* count = ChildOf<Label2D>(row, kRowCount)) count->SetText(std::to_string(entry.count));
        if (auto* level = ChildOf<Label2D>(row, kRowLevel)) level->SetText(LevelText(entry.level));
        SetTroopIcon(ChildOf<Label2D>(row, kRowIcon), entry.troopTypeId);
        if (auto* button = ChildOf<Button2D>(row, kRowRemove)) {
          button->index = key;
          Rewire(button, remove);
        }
        if (std::find(troopLineupKeys.begin(), troopLineupKeys.end(), key) == troopLineupKeys.end()) {
          troopLineupKeys.push_back(key);
        }
        // OnRemoveMemberClicked checks that a key is in this map before it looks for the troop
        // among the candidates.
        if (troopIdByKey.find(key) == nullptr) troopIdByKey.insert_or_assign(key, entry.troopTypeId);
      }
      break;
    default:
      break;
  }
}

void BattleHubWindow::RefreshPaidRefreshButton(int32_t tab) {
  // The view tabs have no pool to refresh, so the button and its labels are left untouched there.
  if (tab != 3 && tab != 4) return;
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  const bool troops = tab == 4;
  const int32_t price = troops ? lobby.troopOfferValue : lobby.commanderOfferValue;
  const int32_t used = troops ? lobby.troopRerollCount : lobby.commanderRerollCount;
  const int32_t allowed = troops ? lobby.troopRerollLimit : lobby.commanderRerollLimit;
  if (refreshPriceLabel) refreshPriceLabel->SetText(std::to_string(price));
  // With a limit of 3 and 1 used, the button is enabled, carries the price and the label counts 1
  // of 3. With 3 used it is disabled and carries 0.
  const bool left = used < allowed;
  if (paidRefreshButton) {
    if (left) {
      paidRefreshButton->Enable();
    } else {
      paidRefreshButton->Disable();
    }
    paidRefreshButton->index = left ? price : 0;
  }
  // The used count is held at the limit, so 4 used out of 3 still reads 3 of 3.
  if (refreshCountLabel) refreshCountLabel->SetText(CountOf(left ? used : allowed, allowed));
}

void BattleHubWindow::RefreshLineupCountText(int32_t tab) {
  if (!lineupCountLabel) return;
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  const std::string troops = CountOf(static_cast<int64_t>(lobby.troopList.size()), lobby.troopPickLimit);
  const std::string commanders = CountOf(static_cast<int64_t>(lobby.commanderList.size()), lobby.commanderPickLimit);
  // The view tabs show both counts, troops first; the two editing tabs show just the count for the
  // kind being edited.
  switch (tab) {
    case 1:
    case 2:
      lineupCountLabel->SetText(troops + " " + commanders);
      break;
    case 3:
      lineupCountLabel->SetText(commanders);
      break;
    case 4:
      lineupCountLabel->SetText(troops);
      break;
    default:
      break;
  }
}

void BattleHubWindow::RefreshReminderMarks(int32_t tab) {
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  // The mark points at the other editing tab: on the commander tab it appears on troops while
  // troops are still short, and the other way round. The open tab's own mark is hidden, and tabs 1
  // and 2 change neither.
  if (tab == 3) {
    SetShown(commanderReminderMark, false);
    SetShown(troopReminderMark, static_cast<int64_t>(lobby.troopList.size()) < lobby.troopPickLimit);
  } else if (tab == 4) {
    SetShown(troopReminderMark, false);
    SetShown(commanderReminderMark, static_cast<int64_t>(lobby.commanderList.size()) < lobby.commanderPickLimit);
  }
}

// ---- the commander preview and its skill panel ----

void BattleHubWindow::OnCommanderInfoClicked(const UiEvent& event) {
  // Cleared before the lookup, so a click that finds no candidate leaves no earlier commander's
  // data for SelectSkillSlot to read.
  previewRecord.reset();
  shownSkillLevels.clear();
  const auto* sender = event.GetSenderAs<Button2D>();
  const LobbyCandidate* candidate = sender != nullptr ? commanderCandidateByKey.find(sender->index) : nullptr;
  if (candidate == nullptr) return;
  const auto row = GameDataRegistry::Instance().GetCommanderRow(candidate->id);
  SetShown(commanderPreviewPanel, true);
  if (previewNameLabel) {
    previewNameLabel->SetText((row ? TextByKey(row->nameKey) : std::string()) + " " +
                              SafeFormat::Format(Text(kPreviewLevelText), candidate->level));
  }
  // A new record made just for the preview, so setting its level and state does not alter a record
  // held by ProgressRecordManager. Level and state are set before the stats and skills are read
  // from it further down.
  auto record = std::make_shared<ProgressRecord>(candidate->id);
  record->level = candidate->level;
  record->SetState(ProgressRecord::kStateAvailable);
  previewRecord = record;
  const auto statPanel = [](const engine::Ref<Element2D>& panel, float value, float ratio) {
    if (!panel) return;
    if (auto* label = panel->GetChildComponent<Label2D>(kPanelValue)) {
      label->SetText(std::to_string(engine::SaturateToInt32(value)));
    }
    if (auto* bar = panel->GetChildComponent<ProgressBar2D>(kPanelBar)) bar->SetValue(ratio);
  };
  statPanel(previewStatPanel1, record->GetTotalHealth(), record->GetHealthRatio());
  statPanel(previewStatPanel2, record->GetTotalAttack(), record->GetAttackRatio());
  // The slot value against itself: the bar is full whenever the value is
  // not 0 (and empty, not undefined, when it is).
  const auto slot = UnitSlotTable::Instance().Find(candidate->id, candidate->level);
  if (slot && previewSlotValuePanel) {
    // The variant kind decides which slot field is displayed: First takes kind, anything else
    // takes value.
    const int32_t value = GetCommanderVariantKind(candidate->id) == VariantStatGroup::First ? slot->kind : slot->value;
    statPanel(previewSlotValuePanel, static_cast<float>(value), value != 0 ? 1.0f : 0.0f);
  }

  const UiEventHandler slotClick = UiEventHandler::Bind(this, &BattleHubWindow::OnSkillSlotClicked);
  std::vector<int32_t> capped;
  for (size_t i = 0; i < kSkillSlotCount; ++i) {
    const int32_t slot = static_cast<int32_t>(i);
    const int32_t skillId = record->GetSkillId(slot);
    const CombatDataEntry* entry = skillId != 0 ? CombatDataRegistry::Instance().Find(skillId) : nullptr;
    // A slot without a skill, or whose skill has no combat data, is hidden and skipped. It gets no
    // entry in shownSkillLevels and does not count as the previous slot for the level limit below.
    if (entry == nullptr) {
      SetShown(skillSlotElements[i], false);
      continue;
    }
    SetShown(skillSlotElements[i], true);
    if (skillSlotButtons[i]) {
      skillSlotButtons[i]->index = slot;
      Rewire(skillSlotButtons[i].Get(), slotClick);
    }
    if (skillIconLabels[i]) skillIconLabels[i]->SetTexture(ConfigData::Instance().LoadCombatDataIcon(skillId));
    const CombatDataLevel* step = entry->FindLevelForValue(candidate->level);
    // No matching step gives level 0, and kTopSkillLevel is the upper bound.
    const int32_t own = std::min(step != nullptr ? step->Id : 0, kTopSkillLevel);
    // Each slot shows at most the level of the slot with a skill before it.
    const int32_t shown = capped.empty() ? own : std::min(capped.back(), own);
    // The slot's own level is stored, not the one shown, so a limit does not carry on down the
    // row. Own levels 3, 5, 4 are shown as 3, 3, 4: the second is held to 3, but the third is
    // compared with 5.
    capped.push_back(own);
    if (skillLevelLabels[i]) skillLevelLabels[i]->SetText(Text(kLevelText) + std::to_string(shown));
    shownSkillLevels[slot] = shown;
    // A locked slot is hidden after all, yet its level has already been stored and still limits
    // the next slot.
    if (record->IsSkillUnlocked(slot)) {
      SetShown(skillLockMarks[i], false);
    } else {
      SetShown(skillSlotElements[i], false);
    }
  }
}

VariantStatGroup BattleHubWindow::GetCommanderVariantKind(int32_t commanderId) {
  // The variant comes from the record in ProgressRecordManager, not from the preview record. If
  // the record, the variant table or the row is missing, the result is the default value of the
  // enum.
  const auto record = ProgressRecordManager::Instance().FindRecord(commanderId);
  const auto variants = GameDataRegistry::Instance().GetCommanderVariants(commanderId);
  if (!record || !variants) return VariantStatGroup{};
  const auto* row = variants->find(record->variant);
  return row != nullptr && *row ? (*row)->markerKind : VariantStatGroup{};
}

void BattleHubWindow::OnSkillSlotClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Button2D>();
  if (sender == nullptr) return;
  // Selecting must come first: ResetSkillPanel loads its icon from selectedSkillSlot, which is set
  // here.
  SelectSkillSlot(sender->index);
  ResetSkillPanel();
}

void BattleHubWindow::SelectSkillSlot(int32_t slot) {
  selectedSkillSlot = slot;
  for (size_t i = 0; i < kSkillSlotCount; ++i) {
    if (skillSlotButtons[i]) skillSlotButtons[i]->SetSelected(static_cast<int32_t>(i) == slot);
  }
  // The level comes from shownSkillLevels, so the description matches the limited level on the
  // slot's label. A slot without an entry leaves the description and name as they were.
  if (const auto it = shownSkillLevels.find(slot); it != shownSkillLevels.end() && previewRecord) {
    const int32_t skillId = previewRecord->GetSkillId(slot);
    if (skillDescriptionLabel) {
      skillDescriptionLabel->SetText(ConfigData::Instance().BuildDescription(skillId, it->second, false));
    }
    const std::string name = CombatDataRegistry::Instance().GetCombatDataName(skillId);
    SetOptionalText(skillNameLabel.Get(), &name);
  }
  // Must follow BuildDescription, because the rows are filled from the placeholder texts that
  // ConfigData holds from the last description built.
  FillSkillAttributeRows();
  // Back to the top, or a new description would open at the position the previous one was scrolled
  // to.
  if (skillDescriptionScroll) skillDescriptionScroll->SetScrollOffset(0.0f);
}

void BattleHubWindow::ResetSkillPanel() {
  SetShown(skillPanel, true);
  if (skillIconLabel && previewRecord) {
    skillIconLabel->SetTexture(ConfigData::Instance().LoadCombatDataIcon(previewRecord->GetSkillId(selectedSkillSlot)));
  }
}

void BattleHubWindow::FillSkillAttributeRows() {
  // The texts of the description built last, the marker taken out of the
  // values before they are read as numbers.
  const ConfigData& config = ConfigData::Instance();
  const ConfigData::Slots& names = config.placeholderNames();
  // Values and maxima are copied because the marker is erased from them below; the names are only
  // read, so a reference is enough.
  ConfigData::Slots values = config.placeholderValues();
  ConfigData::Slots maxima = config.placeholderMaxValues();
  const auto strip = [](std::string& text) {
    // The search starts from the beginning after each removal, so a marker formed by the joined
    // remains is removed as well. The marker must not be empty: an empty text is found every time
    // and the loop would never end.
    for (size_t at = text.find(kAttributeMarker); at != std::string::npos; at = text.find(kAttributeMarker)) {
      text.erase(at, kAttributeMarker.size());
    }
  };
  // An attribute past the prefab's rows is not shown.
  for (size_t i = 0; i < names.size() && i < skillAttributeRows.size(); ++i) {
    const engine::Ref<Element2D>& row = skillAttributeRows[i];
    if (!row) continue;
    // The row is hidden explicitly, since it may still be visible from a skill with more
    // attributes.
    if (names[i].empty()) {
      row->SetVisible(false);
      continue;
    }
    row->SetVisible(true);
    auto* name = row->GetChildComponent<Label2D>(kAttributeName);
    if (name != nullptr) name->SetText(names[i]);
    // Set before the marker is stripped, so the label shows the text as ConfigData built it and
    // just the number parsing sees the stripped form.
    if (auto* value = row->GetChildComponent<Label2D>(kAttributeValue)) value->SetText(values[i]);
    if (auto* extra = row->GetChildComponent<Element2D>(kAttributeExtra)) extra->SetVisible(false);
    if (auto* note = row->GetChildComponent<Label2D>(kAttributeNote)) note->SetText("");
    strip(values[i]);
    strip(maxima[i]);
    auto* bar = row->GetChildComponent<ProgressBar2D>(kAttributeBar);
    float value = 0.0f;
    float maximum = 0.0f;
    // Both texts have to be present and readable as numbers, and the maximum must not be 0 because
    // it is the divisor. A value of "30" with a maximum of "120" fills the bar to 0.25; if a text
    // can't be read, the row has no bar.
    const bool withBar = !values[i].empty() && !maxima[i].empty() && engine::TryParseFloat(values[i], value) &&
                         engine::TryParseFloat(maxima[i], maximum) && maximum != 0.0f;
    if (withBar) {
      if (bar != nullptr) {
        bar->SetValue(value / maximum);
        bar->SetVisible(true);
      }
      if (name != nullptr) name->SetTextColor(0.69f, 0.95f, 1.0f, 1.0f);
    } else {
      if (bar != nullptr) bar->SetVisible(false);
      // The colour is set in both branches because rows are reused: a row that had a bar for the
      // previous skill would otherwise keep the bluish name.
      if (name != nullptr) name->SetTextColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
  }
}

// A null text empties and hides the label. An empty string that is not null leaves it visible, and
// a given text does not change the visibility.
void BattleHubWindow::SetOptionalText(Label2D* label, const std::string* text) {
  if (label == nullptr) return;
  label->SetText(text != nullptr ? *text : std::string());
  if (text == nullptr) label->SetVisible(false);
}

// Hides the panel and nothing else: previewRecord and the shown levels stay until the next click
// on a commander's info button, and an open skill panel is not closed with it.
void BattleHubWindow::HideCommanderPreview(const UiEvent& /*event*/) { SetShown(commanderPreviewPanel, false); }

void BattleHubWindow::HideSkillPanel(const UiEvent& /*event*/) { SetShown(skillPanel, false); }

}  // namespace game
