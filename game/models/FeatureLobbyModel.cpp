/*
 * Keeps the state of a lobby run as the server's replies deliver it, tells listeners which view to
 * show and answers questions about the line-up. A state reply replaces the lists and numbers first
 * and chooses the view last, because that choice reads the new lists. Battle code then counts
 * deployed and lost troops and fallen commanders on those same list entries, and the exhausted and
 * defeated checks read these counts. The next reply that brings new lists overwrites them.
 */
#include "game/models/FeatureLobbyModel.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/runtime/Time.h"
#include "engine/text/OrderedMap.h"
#include "game/models/ModelRequests.h"
#include "game/models/BuildingLevels.h"
#include "game/core/GameClock.h"
#include "game/core/ListenerList.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopType.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/messages/lobby/LobbyFullStateRequest.h"
#include "game/net/messages/lobby/LobbySelectionRequest.h"
#include "game/net/messages/lobby/LobbyStateRequest.h"
#include "game/net/messages/lobby/LobbySummaryRequest.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/models/FlowLink.h"

namespace game {

namespace {

// Created on first use and kept outside the model's fields, so registered listeners outlive a
// Reset.
ListenerList<FeatureLobbyModel::LobbyView>& LobbyListeners() {
  static ListenerList<FeatureLobbyModel::LobbyView> listeners;
  return listeners;
}

// The same value closes the lobby in a full state reply and in a status result.
constexpr int32_t kClosedResult = 2;
constexpr int32_t kClosedTitleText = 1456;
constexpr int32_t kClosedMessageText = 2301;
// The line-up state of a run whose line-ups the server holds as final.
constexpr int32_t kLineupConfirmed = 1;
// The one troop type whose entries count as used up once none is left.
constexpr TroopType kCountedOutTroopType = TroopType::Heavy8;

// Listeners hear of the closing only once the player presses the button, not when the box appears.
// The callback captures nothing and goes through a static method.
void ShowClosedNotice() {
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kClosedTitleText, kClosedMessageText,
                                              [](const UiEvent&) { FeatureLobbyModel::OnClosedNoticeConfirmed(); });
}

}  // namespace

void FeatureLobbyModel::Reset() {
  cappedPoints = 0;
  // Stages are counted from 1, so this selects stageList[0].
  SelectedStage = 1;
  secondFlag = false;
  stageList.clear();
  ClearEntryLists();
}

// The stage list is not among them; Reset clears it separately and the state replies replace it.
void FeatureLobbyModel::ClearEntryLists() {
  troopPool.clear();
  commanderPool.clear();
  troopList.clear();
  commanderList.clear();
}

void FeatureLobbyModel::ApplySummary(const LobbySummaryRequest& reply) {
  joined = false;
  scheduleValue = reply.second;
  // Subtracted as doubles and narrowed only afterwards: a float near 1.7 billion moves in steps of
  // 128, which would spoil a countdown in seconds. An end at 1000 with the clock at 940 gives 60;
  // an end already past gives a negative value.
  countdownSeconds = static_cast<float>(reply.endTime - static_cast<double>(GameClock::NowSeconds()));
  // Marks when the remaining seconds were right, so the time passed since then can be taken off
  // them.
  countdownStamp = engine::Time::realtimeSinceStartup();
  scheduleFlagA = reply.flag1;
  scheduleFlagB = reply.flag2;
  scheduleValueB = reply.third;
  scheduleValueC = reply.fourth;
}

void FeatureLobbyModel::ApplyFullState(const LobbyFullStateRequest& reply) {
  // A closed lobby changes only joined; the lists and numbers of the earlier state stay as they
  // were.
  if (reply.status == kClosedResult) {
    joined = false;
    ShowClosedNotice();
    return;
  }
  ClearEntryLists();
  joined = true;
  // The reply's numbers in its key order: view, selection, status of the run,
  // current stage row, entry cost, attempt limit and count, troop pick limit,
  // points, the player's lobby value, commander pick limit; then the reroll
  // limits and counts.
  const auto& h = reply.head;
  // The head is read by position, so a shifted index would fill the wrong fields without any
  // error. h[0] is used last, for the view, and h[9] goes to the player's data instead of this
  // model.
  selection = h[1];
  lobbyStatus = h[2];
  currentStageId = h[3];
  entryCost = h[4];
  attemptLimit = h[5];
  attemptCount = h[6];
  troopPickLimit = h[7];
  lobbyPoints = h[8];
  PlayerData::SetLobbyValue(h[9]);
  commanderPickLimit = h[10];
  commanderRerollLimit = reply.tail[0];
  troopRerollLimit = reply.tail[1];
  commanderRerollCount = reply.tail[2];
  troopRerollCount = reply.tail[3];
  troopOfferValue = reply.modeValue1;
  commanderOfferValue = reply.modeValue2;
  // Every list is replaced, an absent one by the reply's empty list.
  stageList = reply.extras;
  troopPool = reply.lists.unitPicks;
  commanderPool = reply.lists.commanderPicks;
  troopList = reply.lists.unitEntries;
  commanderList = reply.lists.commanderEntries;
  idListA = reply.idListA;
  idListB = reply.idListB;
  ShowLobbyWindow(h[0]);
}

// Carries the same run as the full state but has no closed status, so it always joins. It leaves
// lobbyStatus and the player's lobby value untouched.
void FeatureLobbyModel::ApplyState(const LobbyStateRequest& reply) {
  joined = true;
  troopOfferValue = reply.troopKindCounter;
  commanderOfferValue = reply.commanderKindCounter;
  selection = reply.stateValue1;
  currentStageId = reply.stateValue2;
  entryCost = reply.stateValue3;
  attemptLimit = reply.stateValue4;
  attemptCount = reply.stateValue5;
  troopPickLimit = reply.stateValue6;
  commanderPickLimit = reply.stateValue7;
  commanderRerollLimit = reply.stateValue8;
  troopRerollLimit = reply.stateValue9;
  commanderRerollCount = reply.stateValue10;
  troopRerollCount = reply.stateValue11;
  lobbyPoints = reply.lobbyPoints;
  stageList = reply.stageEntries;
  troopPool = reply.troopOffers;
  commanderPool = reply.commanderOffers;
  troopList = reply.troopEntries;
  commanderList = reply.commanderEntries;
  idListA = reply.idListA;
  idListB = reply.idListB;
  ShowLobbyWindow(reply.openState);
}

// Replaces only the line-up and the points. No view is announced, so open windows learn nothing
// from this call.
void FeatureLobbyModel::ApplySelection(const LobbySelectionRequest& reply) {
  commanderList = reply.commanderEntries;
  troopList = reply.troopEntries;
  lobbyPoints = reply.lobbyPoints;
}

// Every key other than kYesText lands in the commander value, an unknown one included.
void FeatureLobbyModel::SetChoice(std::string_view key, int32_t value) {
  (key == ProtocolKeys::kYesText ? troopOfferValue : commanderOfferValue) = value;
}

void FeatureLobbyModel::RequestStatus() { ModelRequests::Get().RequestLobbyJoinState(); }

// Any result but the closed one counts as joined. Unlike the state replies, this fills no lists
// and announces no view.
void FeatureLobbyModel::OnStatusResult(int32_t result) {
  if (result == kClosedResult) {
    joined = false;
    ShowClosedNotice();
    return;
  }
  joined = true;
}

void FeatureLobbyModel::OnClosedNoticeConfirmed() {
  // The home hub window has no feature panel to refresh in this client.
  LobbyListeners().Notify(LobbyView::Closed);
}

// A confirmed line-up wins even when the lists are filled. For every other mode the lists decide:
// one entry of either kind is enough for editing, and two empty lists show the intro.
void FeatureLobbyModel::ShowLobbyWindow(int32_t mode) {
  if (mode == kLineupConfirmed) {
    LobbyListeners().Notify(LobbyView::Confirmed);
  } else if (!troopList.empty() || !commanderList.empty()) {
    LobbyListeners().Notify(LobbyView::LineupEditing);
  } else {
    LobbyListeners().Notify(LobbyView::Intro);
  }
}

// The returned handle is what RemoveListener needs, so the caller has to keep it.
int64_t FeatureLobbyModel::AddListener(std::function<void(LobbyView)> listener) {
  return LobbyListeners().Add(std::move(listener));
}

void FeatureLobbyModel::RemoveListener(int64_t handle) { LobbyListeners().Remove(handle); }

bool FeatureLobbyModel::IsUnlocked() {
  return BuildingLevels::Instance().GetValue(1) >= MinLevel && FlowLink::Get().IsTutorialDone();
}

// This and the two getters below look up the current level on each call, so their results can
// change when it rises; don't keep them for long.
int32_t FeatureLobbyModel::GetScaledValueA(int32_t id) {
  return GameDataRegistry::Instance().GetMainLevelValueA(id, BuildingLevels::Instance().GetValue(1));
}

int32_t FeatureLobbyModel::GetScaledValueB(int32_t id) {
  return GameDataRegistry::Instance().GetMainLevelValueB(id, BuildingLevels::Instance().GetValue(1));
}

int32_t FeatureLobbyModel::GetScaledValueC(int32_t id) {
  return GameDataRegistry::Instance().GetMainLevelValueC(id, BuildingLevels::Instance().GetValue(1));
}

// Points into troopList, so the pointer is void once a reply replaces the list. With duplicate
// keys the first entry is returned, while AddDeployed and AddLost count on every match.
LobbyTroopEntry* FeatureLobbyModel::FindTroopEntry(int32_t key) {
  for (LobbyTroopEntry& entry : troopList) {
    if (entry.unitKey == key) return &entry;
  }
  return nullptr;
}

// An unknown key gives the zero value of the enum; use FindTroopEntry where a missing entry must
// be told apart.
TroopType FeatureLobbyModel::GetTroopTypeForKey(int32_t key) {
  const LobbyTroopEntry* entry = FindTroopEntry(key);
  return entry == nullptr ? TroopType{} : entry->troopTypeId;
}

void FeatureLobbyModel::AddDeployed(int32_t key) {
  for (LobbyTroopEntry& entry : troopList) {
    if (entry.unitKey == key) ++entry.deployedCount;
  }
}

// The deployed count stays as it is, so a lost troop still counts as deployed.
void FeatureLobbyModel::AddLost(int32_t key) {
  for (LobbyTroopEntry& entry : troopList) {
    if (entry.unitKey == key) ++entry.lostCount;
  }
}

// One id per entry, repeated types included, so index i matches index i of GetTroopColumn.
std::vector<TroopType> FeatureLobbyModel::GetTroopTypeIds() const {
  std::vector<TroopType> ids;
  ids.reserve(troopList.size());
  for (const LobbyTroopEntry& entry : troopList) ids.push_back(entry.troopTypeId);
  return ids;
}

std::vector<int32_t> FeatureLobbyModel::GetTroopColumn(bool deployed) const {
  std::vector<int32_t> column;
  column.reserve(troopList.size());
  for (const LobbyTroopEntry& entry : troopList) {
    // Only the deployed column is raised to 0; the plain count is passed on unchanged.
    column.push_back(deployed ? std::max(entry.deployedCount, 0) : entry.count);
  }
  return column;
}

// Two entries of one type with 3 and 4 give 7. A type whose count is 0 still gets a key, unlike in
// the deployed sums below.
engine::OrderedMap<TroopType, int32_t> FeatureLobbyModel::GetCountsByTroopType() const {
  engine::OrderedMap<TroopType, int32_t> counts;
  for (const LobbyTroopEntry& entry : troopList) {
    int32_t* sum = counts.find(entry.troopTypeId);
    if (sum == nullptr) {
      counts.insert_or_assign(entry.troopTypeId, entry.count);
    } else {
      *sum += entry.count;
    }
  }
  return counts;
}

engine::OrderedMap<TroopType, int32_t> FeatureLobbyModel::GetDeployedByTroopType() const {
  engine::OrderedMap<TroopType, int32_t> deployed;
  for (const LobbyTroopEntry& entry : troopList) {
    // Skipping these keeps undeployed types out of the map and stops a negative count from
    // lowering another entry's sum.
    if (entry.deployedCount <= 0) continue;
    int32_t* sum = deployed.find(entry.troopTypeId);
    if (sum == nullptr) {
      deployed.insert_or_assign(entry.troopTypeId, entry.deployedCount);
    } else {
      *sum += entry.deployedCount;
    }
  }
  return deployed;
}

// If a type of space 5 is fully deployed and one of space 2 is not, the result is 2. It is 0 when
// nothing is left to deploy or no open entry has a row.
int32_t FeatureLobbyModel::GetLargestOpenTroopSpace() const {
  GameDataRegistry& data = GameDataRegistry::Instance();
  int32_t largest = 0;
  for (const LobbyTroopEntry& entry : troopList) {
    if (entry.deployedCount >= entry.maximumCount) continue;
    const std::shared_ptr<const TroopRow> row = data.GetTroopRow(entry.troopTypeId);
    if (row != nullptr && row->armySpace > largest) largest = row->armySpace;
  }
  return largest;
}

int32_t FeatureLobbyModel::GetCommanderLevel(int32_t id) const {
  for (const LobbyCommanderEntry& entry : commanderList) {
    if (entry.commanderId == id) return entry.level;
  }
  return 0;
}

int32_t FeatureLobbyModel::GetCommanderValue(int32_t id) const {
  for (const LobbyCommanderEntry& entry : commanderList) {
    if (entry.commanderId == id) return entry.value;
  }
  return 0;
}

void FeatureLobbyModel::MarkCommanderFallen(int32_t id) {
  for (LobbyCommanderEntry& entry : commanderList) {
    if (entry.commanderId == id) entry.fallen = 1;
  }
}

std::vector<int32_t> FeatureLobbyModel::GetFallenCommanderIds() const {
  std::vector<int32_t> ids;
  for (const LobbyCommanderEntry& entry : commanderList) {
    // Tests for exactly 1, the value MarkCommanderFallen writes.
    if (entry.fallen == 1) ids.push_back(entry.commanderId);
  }
  return ids;
}

// The values follow the order of commanderList, not of the ids. With 3 worth 10 and 7 worth 20 in
// the list, the ids 7, 3, 7 give 10, 20, 20; an unknown id adds nothing, so the result can be
// shorter than the input.
std::vector<int32_t> FeatureLobbyModel::GetCommanderValues(const std::vector<int32_t>& ids) const {
  std::vector<int32_t> values;
  for (const LobbyCommanderEntry& entry : commanderList) {
    values.insert(values.end(), static_cast<size_t>(std::count(ids.begin(), ids.end(), entry.commanderId)),
                  entry.value);
  }
  return values;
}

// An entry is used up when its losses equal its maximum: 9 lost of 10 keeps the army going. An
// empty list counts as exhausted.
bool FeatureLobbyModel::AreTroopsExhausted() const {
  for (const LobbyTroopEntry& entry : troopList) {
    if (entry.lostCount == entry.maximumCount) continue;
    if (entry.troopTypeId != kCountedOutTroopType || entry.count != 0) return false;
  }
  return true;
}

bool FeatureLobbyModel::AreCommandersDefeated() const {
  const auto fallen = static_cast<size_t>(
      std::count_if(commanderList.begin(), commanderList.end(), [](const auto& e) { return e.fallen == 1; }));
  // Also true for an empty list, as 0 >= 0.
  if (fallen >= commanderList.size()) return true;
  // A stage outside the list, or one without a row, sets no threshold.
  if (SelectedStage < 1 || static_cast<size_t>(SelectedStage) > stageList.size()) return false;
  const std::shared_ptr<const LobbyBattleRow> row =
      GameDataRegistry::Instance().GetLobbyBattleRow(stageList[static_cast<size_t>(SelectedStage) - 1].value2);
  // With a limit of 2, two fallen out of five commanders already mean defeat. The count is made
  // signed so that it compares properly with the row's limit.
  return row != nullptr && static_cast<int64_t>(fallen) >= row->countLimit;
}

}  // namespace game
