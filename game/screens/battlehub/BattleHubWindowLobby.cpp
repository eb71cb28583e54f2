// The battle hub's lobby: its tile, the stage page with the stage list and
// the countdown to the lobby's next opening, the battle start, and the
// entries the family-41 replies call once they have updated the model.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "engine/log/Debug.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/LobbyBattleRow.h"
#include "game/flow/GameFlowController.h"
#include "game/models/SceneRefs.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/battlehub/BattleHubWindowLobbySupport.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

using namespace lobby_support;

namespace {

// The parts of a stage cell, in the order the cell's array holds them.
enum class StagePart : size_t {
  LockOverlay = 0,
  Unused = 1,
  Name = 2,
  Picture = 3,
  Reward = 4,
  Claimed = 5,
  Select = 6,
  PaidEntry = 7,
  RewardReady = 8,
  // Must stay last: BuildStageList uses it as the least number of parts a cell has to have.
  Count = 9,
};

// Fixed texts of the lobby's analytics.
constexpr std::string_view kBattleEvent = "lobby_battle";
constexpr std::string_view kStageKey = "stage";
constexpr std::string_view kCommanderKey = "commanders";
constexpr std::string_view kTroopKey = "troops";
constexpr std::string_view kCountKey = "counts";
// Followed by the selected stage's id, so stage 3 is reported as "lobby_stage_3".
constexpr std::string_view kStagePrefix = "lobby_stage_";
constexpr std::string_view kListSeparator = ",";
constexpr std::string_view kEntryEvent = "lobby_entry";
constexpr std::string_view kSpendCategory = "premium";
// ShowLobbyState tests only whether the preference key exists, so this value just has to be
// something to store.
constexpr std::string_view kFirstVisitValue = "1";

// Null can mean that the cell has too few parts, that the slot is empty or that the part has no
// component of type T. Callers have to test the result for each use.
template <class T>
T* PartOf(const ListItem2D& cell, StagePart part) {
  const auto i = static_cast<size_t>(part);
  if (i >= cell.parts.size() || !cell.parts[i]) return nullptr;
  return cell.parts[i]->GetComponent<T>();
}

void ShowPart(const ListItem2D& cell, StagePart part, bool shown) {
  if (Element2D* element = PartOf<Element2D>(cell, part)) element->SetVisible(shown);
}

// Decimal numbers joined by the separator; empty for none.
template <class Range>
std::string JoinNumbers(const Range& numbers) {
  std::string text;
  for (const int32_t n : numbers) {
    // The separator goes before every number but the first, so 2, 7 and 12 become "2,7,12" with
    // nothing trailing.
    if (!text.empty()) text += kListSeparator;
    text += std::to_string(n);
  }
  return text;
}

// 7 becomes "07" and 12 stays "12"; numbers of three digits keep all of them. Meant for values of
// 0 and up.
std::string TwoDigits(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The lobby stage row of the stage at that id (its position + 1); null for
// an id outside the list or a row the tables lack.
std::shared_ptr<const LobbyBattleRow> StageRowAt(int32_t stageId) {
  const auto& stages = FeatureLobbyModel::Instance().stageList;
  // Id 0 has to be refused before the subtraction below, which would otherwise wrap round to a
  // huge index.
  if (stageId < 1 || static_cast<size_t>(stageId) > stages.size()) return nullptr;
  // The stage entry's value2 is the key into the lobby battle table, not the stage's id.
  return GameDataRegistry::Instance().GetLobbyBattleRow(stages[static_cast<size_t>(stageId) - 1].value2);
}

}  // namespace

// ---- the lobby tile ----

void BattleHubWindow::ShowLobbyOpen(int32_t value) {
  // The countdown's handle is shared with ShowLobbyState; a countdown left running would go on
  // changing the lobby's elements after this method has set them.
  if (lobbyCountdown.running()) StopCoroutine(lobbyCountdown);
  SetShown(lobbyLockedLabel, false);
  if (lobbyTileButton) {
    lobbyTileButton->SetData(kTagKey, kLobbyWindowTag);
    lobbyTileButton->SetVisible(true);
    lobbyTileButton->SetEnabled(true);
    lobbyTileButton->Enable();
  }
  SetShown(lobbyElementF, true);
  SetShown(lobbyElementA, false);
  SetShown(lobbyElementB, false);
  if (lobbyInfoLabel) lobbyInfoLabel->SetText(SafeFormat::Format(Text(kOpenTileText), value));
  if (lobbyLabelD) lobbyLabelD->SetText("");
  if (lobbyLabelC) lobbyLabelC->SetText("");
}

void BattleHubWindow::RefreshLobbyOnOpen() {
  // Both pages, the chosen lineups and the candidate maps are reset before the lobby switch is
  // looked at, so each open starts with an empty selection even when the switch is off.
  SetShown(lobbyStagePage, false);
  SetShown(lobbyLineupPage, false);
  SetShown(lobbyExtraElement, false);
  commanderLineupKeys.clear();
  troopLineupKeys.clear();
  shownCommanderCandidates.clear();
  commanderCandidateByKey.clear();
  troopCandidateByKey.clear();
  // Run by every open of the window.
  // With the lobby switch off the tile stays as the prefab has it.
  if (!BuildConfig::LobbySwitch) return;
  if (FeatureLobbyModel::IsUnlocked()) {
    if (lobbyTileLook) lobbyTileLook->SetDisabledLook(false);
    SetShown(lobbyElementA, false);
    SetShown(lobbyElementB, false);
    // Only a request goes out here; what the schedule says about the tile is not known yet at this
    // point.
    ServerApi::RequestLobbySchedule();
  } else {
    ShowLobbyLocked(SafeFormat::Format(Text(kLobbyLockedText), FeatureLobbyModel::MinLevel));
  }
}

// ---- battle start and page switches ----

void BattleHubWindow::StartLobbyBattle(const UiEvent& /*event*/) {
  // ShowLobbyState shows this panel while no lineup is settled and OnLineupConfirmed hides it, so
  // a visible panel means there is nothing to fight with yet.
  if (emptyLineupPanel && emptyLineupPanel->IsVisible()) {
    PopupManager::Instance().ShowNotice(Text(kIntroShownText));
    return;
  }
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  // One commander or one troop is enough; only a lineup lacking both is turned away.
  if (lobby.commanderList.empty() && lobby.troopList.empty()) {
    PopupManager::Instance().ShowNotice(Text(kNoLineupText));
    return;
  }
  // BuildStageList leaves -1 here when no stage is open, and the click then ends without a notice.
  if (currentLobbyStageId == -1) return;
  HideLobbyStageList();
  HideCampaignStages();
  GameFlowController::Instance().StartMode(GameMode::Lobby);

  std::vector<int32_t> troopIds;
  std::vector<int32_t> troopCounts;
  // Ids and counts are pushed in step, so the nth count belongs to the nth troop. Troop indices 2
  // and 7 with counts 5 and 10 are reported as "2,7" and "5,10".
  for (const auto& [troop, count] : lobby.GetCountsByTroopType()) {
    troopIds.push_back(TroopIndex(troop));
    troopCounts.push_back(count);
  }
  std::vector<int32_t> commanderIds;
  for (const LobbyCommanderEntry& entry : lobby.commanderList) commanderIds.push_back(entry.commanderId);
  const std::string troopText = JoinNumbers(troopIds);
  const std::string countText = JoinNumbers(troopCounts);
  const std::string commanderText = JoinNumbers(commanderIds);
  const std::string stageText = std::string(kStagePrefix) + std::to_string(lobby.SelectedStage);
  AnalyticsBridge::TrackDesignEvent(kBattleEvent, stageText, {}, 0,
                                    {{std::string(kCommanderKey), commanderText},
                                     {std::string(kTroopKey), troopText},
                                     {std::string(kCountKey), countText}});
  // The custom event gets the same texts, with the stage as one more keyed value instead of a
  // separate argument.
  AnalyticsBridge::TrackCustomEvent(kBattleEvent, {{std::string(kStageKey), stageText},
                                                   {std::string(kCommanderKey), commanderText},
                                                   {std::string(kTroopKey), troopText},
                                                   {std::string(kCountKey), countText}});
}

void BattleHubWindow::HideLobbyStageList() {
  HideLineupRows();
  SetShown(lobbyStageList, false);
}

void BattleHubWindow::ShowLobbyWaitInfo(const UiEvent& /*event*/) {
  // Once the game is in lobby mode there is no wait to explain, so no box appears.
  if (GameFlowController::Instance().GetMode() == GameMode::Lobby) return;
  // Whole hours, the fraction dropped.
  const int32_t hours = FeatureLobbyModel::Instance().lobbyStatus / 3600;
  // Confirming the box does more than close it: the handler given here clears both lineups and
  // asks the server for a reset.
  PopupManager::Instance().ShowMessageBoxOfType(MessageBoxStyle::TwoButtons, Text(kWaitTitleText),
                                                SafeFormat::Format(Text(kWaitHoursText), hours),
                                                UiEventHandler::Bind(this, &BattleHubWindow::ResetLobbyLineups));
}

void BattleHubWindow::ResetLobbyLineups(const UiEvent& /*event*/) {
  // The local keys go at once, without waiting for the server's answer to the reset.
  commanderLineupKeys.clear();
  troopLineupKeys.clear();
  ServerApi::ResetLobby();
}

// The extra element and the stage list take turns: this hides the list and HideLobbyExtra brings
// it back.
void BattleHubWindow::ShowLobbyExtra() {
  SetShown(lobbyExtraElement, true);
  SetShown(lobbyStageList, false);
}

void BattleHubWindow::HideLobbyExtra(const UiEvent& /*event*/) {
  SetShown(lobbyExtraElement, false);
  SetShown(lobbyStageList, true);
}

void BattleHubWindow::ShowLobbyStagePage(const UiEvent& /*event*/) {
  SetShown(lobbyStagePage, true);
  SetShown(lobbyLineupPage, false);
  SetShown(lineupTabButton1, false);
  SetShown(lineupTabButton2, false);
}

// ---- the stage list ----

void BattleHubWindow::BuildStageList() {
  // The map points at the cells' game objects, so it is emptied before the list drops those cells,
  // and also when there is no list at all.
  stageCellById.clear();
  if (!lobbyStageList) return;
  lobbyStageList->SetVisible(true);
  lobbyStageList->Clear();
  // Stays -1 unless the loop meets an open stage; StartLobbyBattle refuses to start on it.
  currentLobbyStageId = -1;
  // Only the first open stage becomes the playable one. With the states claimed, claimed, open,
  // open, the third stage is selected and the fourth stays under its lock overlay.
  bool firstOpen = true;
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  const UiEventHandler claim = UiEventHandler::Bind(this, &BattleHubWindow::OnClaimStageRewardClicked);
  const UiEventHandler select = UiEventHandler::Bind(this, &BattleHubWindow::OnStageButtonClicked);
  const UiEventHandler entry = UiEventHandler::Bind(this, &BattleHubWindow::OnPaidEntryClicked);
  ResourceLoader& icons = ResourceLoader::Instance();
  int32_t cellIndex = 0;
  for (size_t n = 0; n < lobby.stageList.size(); ++n) {
    const LobbyStageEntry stage = lobby.stageList[n];
    const std::vector<Element2D*> inserted = lobbyStageList->InsertItems(cellIndex, 1);
    auto* cell = inserted.empty() ? nullptr : dynamic_cast<ListItem2D*>(inserted.front());
    // Checked before any part is touched: an item of another type, or one with fewer parts than
    // StagePart lists, is logged and not filled.
    if (cell == nullptr || cell->parts.size() < static_cast<size_t>(StagePart::Count)) {
      engine::Debug::LogError("BattleHubWindow: a lobby stage cell needs nine parts");
      continue;
    }
    // This id is written into the buttons and keys stageCellById. StageRowAt reads the same id as
    // position + 1, so the first entry is expected to carry 1.
    const int32_t stageId = stage.value1;
    cell->gameObject()->SetName(std::string(kStageCellPrefix) + std::to_string(n));
    const auto row = GameDataRegistry::Instance().GetLobbyBattleRow(stage.value2);
    // Each cell starts disabled and only the open state enables it again.
    cell->Disable();
    ShowPart(*cell, StagePart::Unused, false);
    auto* reward = PartOf<Button2D>(*cell, StagePart::Reward);
    // Without a row the cell keeps the prefab's name and pictures, but its state and buttons are
    // still set up below.
    if (row) {
      if (auto* name = PartOf<Label2D>(*cell, StagePart::Name)) name->SetText(TextByKey(row->nameKey));
      if (auto* picture = PartOf<Label2D>(*cell, StagePart::Picture)) {
        picture->SetTexture(icons.LoadCategory15Icon(row->column3));
      }
      if (reward != nullptr) reward->SetTexture(icons.LoadCategory14Icon(row->column6));
    }
    // Hidden before the states are told apart, so that only the reward-ready case has to show it.
    ShowPart(*cell, StagePart::RewardReady, false);
    switch (stage.state) {
      case LobbyStageState::RewardReady:
        ShowPart(*cell, StagePart::LockOverlay, false);
        if (reward != nullptr) {
          ShowPart(*cell, StagePart::RewardReady, true);
          reward->SetVisible(true);
          reward->Enable();
          // The index is how OnClaimStageRewardClicked learns which stage the click is about.
          reward->index = stageId;
          Rewire(reward, claim);
        }
        ShowPart(*cell, StagePart::Claimed, false);
        break;
      case LobbyStageState::Claimed:
        ShowPart(*cell, StagePart::LockOverlay, false);
        ShowPart(*cell, StagePart::Reward, false);
        if (auto* claimed = PartOf<Label2D>(*cell, StagePart::Claimed)) {
          claimed->SetVisible(true);
          claimed->SetTextById(kClaimedText);
        }
        break;
      case LobbyStageState::Open: {
        cell->Enable();
        auto* selectButton = PartOf<Button2D>(*cell, StagePart::Select);
        if (firstOpen) {
          // Kept twice on purpose: the window's field guards the battle start, while the model's
          // SelectedStage is what the analytics and the code outside this window can read.
          currentLobbyStageId = stageId;
          lobby.SelectedStage = stageId;
          // The game flow reads the stage's battle limit from its row when
          // the battle is set up; a stage without a row sets none.
          if (!StageRowAt(stageId)) {
            engine::Debug::LogWarning("BattleHubWindow: no lobby stage row at stage " + std::to_string(stageId));
          }
          ShowPart(*cell, StagePart::LockOverlay, false);
          if (selectButton != nullptr) selectButton->Disable();
          // Positions 0 to 3 need no scrolling; position 5 scrolls to item 2, so three earlier
          // stages stay ahead of the current one.
          if (n > 3) lobbyStageList->ScrollToItem(static_cast<int32_t>(n) - 3, false);
        } else {
          if (selectButton != nullptr) selectButton->Enable();
          ShowPart(*cell, StagePart::LockOverlay, true);
        }
        if (reward != nullptr) {
          // The reward of an open stage is a preview: visible, but not enabled and drawn at nine
          // tenths of its size.
          reward->SetVisible(true);
          reward->SetEnabled(false);
          reward->SetLocalScale(0.9f, 0.9f, 0.9f);
        }
        ShowPart(*cell, StagePart::Claimed, false);
        firstOpen = false;
        break;
      }
      default:
        // Any other state leaves the cell disabled with the prefab's look.
        break;
    }
    if (auto* selectButton = PartOf<Button2D>(*cell, StagePart::Select)) {
      selectButton->index = stageId;
      Rewire(selectButton, select);
    }
    // Hidden for every stage first; only the model's current stage gets it back below.
    ShowPart(*cell, StagePart::PaidEntry, false);
    auto* paid = PartOf<Button2D>(*cell, StagePart::PaidEntry);
    if (stageId == lobby.currentStageId && paid != nullptr) {
      paid->SetText(Text(kPaidEntryText) + std::string(kCountSeparator) + std::to_string(lobby.attemptCount) +
                    std::string(kCountSeparator) + std::to_string(lobby.attemptLimit));
      paid->SetVisible(true);
      // The button's index tells OnPaidEntryClicked what to do. With attempts left, a claimed
      // stage carries a tag that leads to a notice and any other stage carries its own id; with
      // none left, it carries the used-up tag and loses its listener.
      if (lobby.attemptCount < lobby.attemptLimit && stage.state == LobbyStageState::Claimed) {
        paid->Disable();
        paid->index = kEntryTagClaimed;
        Rewire(paid, entry);
      } else if (lobby.attemptCount < lobby.attemptLimit) {
        paid->index = stageId;
        // Removing before adding keeps the handler from being attached twice, which would ask the
        // player twice for one click.
        paid->RemoveListener(UiEventKind::Click, entry);
        paid->Enable();
        paid->AddListener(UiEventKind::Click, entry);
      } else {
        paid->Disable();
        paid->index = kEntryTagUsedUp;
        paid->RemoveListener(UiEventKind::Click, entry);
      }
    }
    // Lets OnClaimStageRewardClicked find the cell again by stage id without searching the list.
    stageCellById[stageId] = cell->gameObject();
    ++cellIndex;
  }
}

void BattleHubWindow::OnClaimStageRewardClicked(const UiEvent& event) {
  auto* sender = event.GetSenderAs<Button2D>();
  if (sender == nullptr) return;
  // Read up front, because the cell's reward button, which may be the sender itself, has its index
  // set to -1 further down.
  const int32_t stageId = sender->index;
  ServerApi::ClaimLobbyReward(stageId);
  // The cell takes its claimed look right away, before any reply. If the stage is not in the map,
  // the request has still been sent and only the look and the sounds are skipped.
  if (auto it = stageCellById.find(stageId); it != stageCellById.end() && it->second) {
    if (auto* cell = it->second->GetComponent<ListItem2D>()) {
      ShowPart(*cell, StagePart::RewardReady, false);
      if (auto* claimed = PartOf<Label2D>(*cell, StagePart::Claimed)) {
        claimed->SetVisible(true);
        claimed->SetTextById(kClaimedText);
      }
      if (auto* reward = PartOf<Button2D>(*cell, StagePart::Reward)) {
        reward->SetEnabled(false);
        // No stage has id -1, so the button no longer refers to one after the claim.
        reward->index = -1;
      }
      ShowPart(*cell, StagePart::LockOverlay, false);
    }
    if (SceneRefs::soundPlayer) {
      for (const int32_t sound : kClaimSounds) SceneRefs::soundPlayer->Play(sound);
    }
  }
  // Takes the claim handler off the button, so further clicks send no second request until
  // BuildStageList wires it again.
  sender->RemoveListener(UiEventKind::Click, UiEventHandler::Bind(this, &BattleHubWindow::OnClaimStageRewardClicked));
}

void BattleHubWindow::OnStageButtonClicked(const UiEvent& /*event*/) {}

void BattleHubWindow::OnPaidEntryClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Button2D>();
  if (sender == nullptr) return;
  // The tag has to be sorted out before the index is taken for a stage id below.
  if (sender->index == kEntryTagClaimed) {
    PopupManager::Instance().ShowNotice(Text(kPaidEntryClaimedText));
    return;
  }
  // The confirmation event does not carry the stage, so it waits in this field until
  // OnPaidEntryConfirmed picks it up.
  pendingEntryStageId = sender->index;
  PopupManager::Instance().ShowMessageBoxOfType(
      MessageBoxStyle::TwoButtons, Text(kPaidEntryText),
      SafeFormat::Format(Text(kPaidEntryAskText), FeatureLobbyModel::Instance().entryCost),
      UiEventHandler::Bind(this, &BattleHubWindow::OnPaidEntryConfirmed));
}

void BattleHubWindow::OnPaidEntryConfirmed(const UiEvent& /*event*/) {
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  // The balance is compared when the player confirms, not when the question is shown. Too little
  // leads to the shop question and sends no entry request.
  if (MainSceneController::GetWallet().GetPremium() < lobby.entryCost) {
    PopupManager::Instance().ShowMessageBoxOfType(MessageBoxStyle::TwoButtons, Text(kShopTitleText),
                                                  Text(kShopAskText),
                                                  UiEventHandler::Bind(this, &BattleHubWindow::OnOpenShopConfirmed));
    return;
  }
  // 0 means no entry is pending. Since the field is cleared before the request, a second
  // confirmation ends here.
  if (pendingEntryStageId == 0) return;
  lobby.SelectedStage = pendingEntryStageId;
  pendingEntryStageId = 0;
  // The call takes no stage; SelectedStage, set just above, names it. Nothing is charged yet, as
  // the cost is taken in OnStageEntryBought.
  ServerApi::StartLobbyStage();
}

void BattleHubWindow::RestartExpiryCountdown(int32_t seconds) {
  // Zero ends a running countdown without starting another.
  if (expiryCountdown) StopCoroutine(expiryCountdown);
  if (seconds == 0) return;
  // StartExpiryCountdown takes no argument, so the duration is stored before it is called.
  expiryCountdownSeconds = seconds;
  StartExpiryCountdown();
}

// ---- the entries the replies call ----

void BattleHubWindow::ApplyFightButtonRule() {
  if (!lobbyFightButton) return;
  // Starts from disabled and enables only if some stage is open and the lineup has at least one
  // commander or troop, so an early failure of either condition needs no extra code.
  lobbyFightButton->Disable();
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  const bool openStage = std::any_of(lobby.stageList.begin(), lobby.stageList.end(),
                                     [](const LobbyStageEntry& s) { return s.state == LobbyStageState::Open; });
  if (openStage && (!lobby.commanderList.empty() || !lobby.troopList.empty())) lobbyFightButton->Enable();
}

void BattleHubWindow::ResetLineupView() {
  SetShown(mainPage, false);
  SetShown(lobbyLineupPage, false);
  SetShown(lobbyStagePage, true);
  SetShown(lineupTabButton1, false);
  SetShown(lineupTabButton2, false);
  SetShown(lineupViewPanel, false);
  for (const auto& row : troopViewRows) SetShown(row, false);
  for (const auto& row : commanderViewRows) SetShown(row, false);
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  // Disables for a countdown of at least one second, or for an ended battle with stage 7 selected.
  // This method never enables the button; ApplyFightButtonRule does that.
  if (lobbyFightButton && (lobbyCountdownSeconds >= 1 || (lobby.battleEnded && lobby.SelectedStage == 7))) {
    lobbyFightButton->Disable();
  }
}

// Builds the whole stage page from the model: view, stage list, entry button or countdown, then
// the lineup part. The flag tells a settled lineup, which is shown with its tabs, from one still
// to be made.
void BattleHubWindow::ShowLobbyState(bool locked) {
  ResetLineupView();
  BuildStageList();
  const std::string firstVisitKey(kFirstVisitKey);
  // The key is stored on the first visit, so the extra element opens by itself only once per
  // stored preferences.
  if (!engine::PlayerPrefs::HasKey(firstVisitKey)) {
    engine::PlayerPrefs::SetString(firstVisitKey, std::string(kFirstVisitValue));
    // Has to come after BuildStageList, which makes the list visible; this hides it again until
    // HideLobbyExtra.
    ShowLobbyExtra();
  }
  SetShown(lobbyEntryButton, true);
  // -1 means the lobby can be entered now; other values are taken as the seconds to count down.
  const int32_t untilOpen = FeatureLobbyModel::Instance().selection;
  // A countdown still running would write over an open lobby's look.
  if (lobbyCountdown.running()) StopCoroutine(lobbyCountdown);
  if (untilOpen == -1) {
    EnableEntryButton();
  } else {
    if (lobbyEntryButton) {
      // The button loses both its enabled state and its listener for the wait; EnableEntryButton
      // restores the two when the countdown ends.
      lobbyEntryButton->Disable();
      lobbyEntryButton->RemoveListener(UiEventKind::Click,
                                       UiEventHandler::Bind(this, &BattleHubWindow::ShowLineupPage));
    }
    // The routine reads its seconds from this field, so it is set before the routine starts.
    lobbyCountdownSeconds = untilOpen;
    lobbyCountdown = StartCoroutine(LobbyCountdownRoutine());
  }
  if (locked) {
    SetShown(lineupTabButton1, true);
    SetShown(lineupTabButton2, true);
    SetLineupTab(2);
    SetShown(emptyLineupPanel, false);
    // A settled lineup can fight only if a stage is open, so the rule decides; the other branch
    // simply disables the button.
    ApplyFightButtonRule();
  } else {
    SetShown(lineupViewPanel, false);
    SetShown(lineupTabButton1, false);
    SetShown(lineupTabButton2, false);
    SetShown(emptyLineupPanel, true);
    if (lobbyFightButton) lobbyFightButton->Disable();
  }
}

// Reached both directly, when there is no wait, and from the end of the countdown. It swaps the
// countdown's label and group for the ready mark.
void BattleHubWindow::EnableEntryButton() {
  const UiEventHandler entry = UiEventHandler::Bind(this, &BattleHubWindow::ShowLineupPage);
  if (lobbyEntryButton) {
    lobbyEntryButton->RemoveListener(UiEventKind::Click, entry);
    lobbyEntryButton->Enable();
    lobbyEntryButton->AddListener(UiEventKind::Click, entry);
  }
  if (lobbyCountdownLabel) lobbyCountdownLabel->SetText("");
  if (lobbyCountdownGroup) lobbyCountdownGroup->gameObject()->SetActive(false);
  SetShown(lobbyReadyMark, true);
}

engine::IEnumerator BattleHubWindow::LobbyCountdownRoutine() {
  while (lobbyCountdownSeconds >= 0) {
    // Lowered before it is shown: a start of 3725 first displays 3724 as 01, 02 and 04. A start of
    // 1 or 0 shows no time at all and enables the entry at once.
    const int32_t s = --lobbyCountdownSeconds;
    if (s < 1) {
      EnableEntryButton();
      co_return;
    }
    if (lobbyCountdownGroup) lobbyCountdownGroup->gameObject()->SetActive(true);
    SetShown(lobbyReadyMark, false);
    if (lobbyCountdownLabel) {
      lobbyCountdownLabel->SetText(TwoDigits(s / 3600) + std::string(kCountdownSeparator) +
                                   TwoDigits(s / 60 % 60) + std::string(kCountdownSeparator) + TwoDigits(s % 60));
    }
    co_await engine::WaitForSeconds{1.0f};
  }
}

void BattleHubWindow::ShowLineupEditing() {
  // Run first because it rebuilds the stage page and shows it; ShowLineupPage then moves on from
  // there.
  ShowLobbyState(false);
  SetShown(mainPage, false);
  // The page is opened through its click handler, with an event that has no sender.
  ShowLineupPage(UiEvent(UiEventKind::Click, nullptr));
}

void BattleHubWindow::OnLineupConfirmed() {
  // Touch input is turned on again for success here and for failure in OnLineupConfirmFailed;
  // leaving it out of either would keep a screen with touch turned off unresponsive.
  VeskerUI::SetTouchEnabled(true);
  SetShown(lobbyStagePage, true);
  SetShown(lobbyLineupPage, false);
  SetLineupTab(2);
  SetShown(lineupViewPanel, true);
  SetShown(emptyLineupPanel, false);
  // Reads the lineup from the model, so the model has to hold the confirmed members by now.
  ApplyFightButtonRule();
}

void BattleHubWindow::OnLineupConfirmFailed() {
  VeskerUI::SetTouchEnabled(true);
  RefreshConfirmButton();
}

void BattleHubWindow::OnMemberAdded(std::string_view kind, std::string_view keyText) {
  int32_t key = 0;
  // A key that cannot be parsed is logged and leaves the lineups, the tab and the confirm button
  // unchanged.
  if (!ParseKey(keyText, key)) {
    engine::Debug::LogError("BattleHubWindow: an added member's key '" + std::string(keyText) + "' is no number");
    return;
  }
  // Any kind other than the unit kind is treated as commanders.
  const bool troops = kind == ProtocolKeys::kLobbyUnitKind;
  (troops ? troopLineupKeys : commanderLineupKeys).push_back(key);
  // Tab 4 belongs to the troops and tab 3 to the commanders, so the list that just changed comes
  // to the front.
  SetLineupTab(troops ? 4 : 3);
  RefreshConfirmButton();
}

void BattleHubWindow::OnMemberRemoved(std::string_view kind) {
  const bool troops = kind == ProtocolKeys::kLobbyUnitKind;
  std::vector<int32_t>& keys = troops ? troopLineupKeys : commanderLineupKeys;
  // Only the kind is passed in; the key comes from removedMemberKey, which must be set beforehand.
  // One match is erased, so removing 5 from 5, 8, 5 leaves 8, 5, and a key not found changes
  // nothing.
  if (auto it = std::find(keys.begin(), keys.end(), removedMemberKey); it != keys.end()) keys.erase(it);
  SetLineupTab(troops ? 4 : 3);
  RefreshConfirmButton();
}

void BattleHubWindow::OnCandidatesRefreshed(std::string_view kind) {
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  if (kind == ProtocolKeys::kLobbyUnitKind) {
    // Cleared before refilling, so that keys of the earlier candidates do not linger.
    troopCandidateByKey.clear();
    // The shorter of pool and rows sets the limit: a pool of 8 with 6 rows fills 6.
    for (size_t i = 0; i < lobby.troopPool.size() && i < troopCandidateRows.size(); ++i) {
      FillTroopCandidateRow(i, TroopCandidate(lobby.troopPool[i]));
    }
    RefreshPaidRefreshButton(4);
    return;
  }
  // The commanders have two collections to clear, the shown candidates and the lookup by key,
  // where the troops have one.
  shownCommanderCandidates.clear();
  commanderCandidateByKey.clear();
  for (size_t i = 0; i < lobby.commanderPool.size() && i < commanderCandidateRows.size(); ++i) {
    FillCommanderCandidateRow(i, CommanderCandidate(lobby.commanderPool[i]), false);
  }
  RefreshPaidRefreshButton(3);
}

void BattleHubWindow::OnStageEntryBought() {
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  // The cost comes off the wallet here, once the purchase went through; OnPaidEntryConfirmed only
  // compared the balance with it.
  ResourceOps::SpendPremium(lobby.entryCost);
  AnalyticsBridge::TrackEvent(kEntryEvent, kEntryEvent, kSpendCategory, lobby.entryCost, kEntryEvent);
  AnalyticsBridge::TrackCustomEvent(kBattleEvent, {{std::string(kStageKey), std::to_string(lobby.SelectedStage)}});
  // Goes into battle the same way as StartLobbyBattle, but without its lineup and stage checks.
  HideLobbyStageList();
  HideCampaignStages();
  GameFlowController::Instance().StartMode(GameMode::Lobby);
}

}  // namespace game
