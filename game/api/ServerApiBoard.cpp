// The server calls of the entry board (its state and the player's actions
// on it), of the clan war (status, lineup and match) and of the rank's timed
// pass. Every one is a declaration on the call pattern; a reply step with
// logic of its own is a small function beside it.
//
// Windows the board and war replies would refresh that the client does not
// have yet are left out: their replies change the models only, as they do
// while those windows are closed.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/api/ServerApi.h"
#include "game/api/ServerCall.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/core/DebugLog.h"
#include "game/platform/AccountSession.h"
#include "game/scene/ChatModel.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

// ---- entry board ------------------------------------------------------------

#include "engine/runtime/Time.h"
#include "game/flow/GameFlowController.h"
#include "game/models/CommanderGrowthModel.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/messages/BoardBattleEndRequest.h"
#include "game/net/messages/BoardEntryListsRequest.h"
#include "game/net/messages/BoardFlagRequest.h"
#include "game/net/messages/BoardIdListRequest.h"
#include "game/net/messages/BoardMemberListRequest.h"
#include "game/net/messages/BoardOptionsRequest.h"
#include "game/net/messages/BoardSidesRequest.h"
#include "game/net/messages/BoardStateRequest.h"
#include "game/net/messages/BoardSyncRequest.h"
#include "game/net/messages/ChallengeCommanderRequest.h"
#include "game/net/messages/CommanderGrowthRequest.h"
#include "game/net/messages/EntryAssignRequest.h"
#include "game/net/messages/EntryChallengeRequest.h"
#include "game/platform/AchievementService.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/army/UnitProductionWindow.h"

namespace game {
namespace {

constexpr CallTraits kBoardCall{.urgent = true};
constexpr CallTraits kBoardWaitingCall{.urgent = true, .waiting = true};

PlayerStateModel& Board() { return PlayerStateModel::Instance(); }

void Stamp(PlayerStateModel::Countdown& countdown, int32_t seconds) {
  countdown.seconds = seconds;
  countdown.receivedAt = engine::Time::realtimeSinceStartup();
}

// The box of a refusal the call's table lists, its button running `closed`
// where the call has a step for it; false for any other result.
template <size_t N>
bool ShowRefusal(const call::ResultBoxes<N>& table, int32_t result, const UiEventHandler& closed = {}) {
  for (const call::ResultBox& line : table) {
    if (line.result != result) continue;
    PopupManager::Instance().ShowMessageBoxById(1, line.titleId, line.textId, closed);
    return true;
  }
  return false;
}

// A call whose indicator its caller shows: a drop takes it down too.
void HideOnDrop(ServerRequest& message) {
  ServerApi::AddFailureStep(message, [](ServerRequest&) { ServerApi::HideWaitIndicator(); });
}

// The content of one state (1 to 6) of a state reply.
void ApplyStateContent(PlayerStateModel& m, const BoardStateRequest& r, int32_t which) {
  const auto switches = [&] { m.stateFlags = {r.switch1, r.switch2, r.switch3, r.switch4}; };
  const auto slots = [&] {
    m.ownSlot = r.ownSide;
    m.boardInstanceId = r.sideValue;
    for (size_t i = 0; i < PlayerStateModel::kSlotCount; ++i) {
      if (r.sideNames) m.slotDescriptors[i] = (*r.sideNames)[i];
      if (r.sideTexts) m.slotTexts[i] = (*r.sideTexts)[i];
      if (r.sideScores) m.slotScores[i] = (*r.sideScores)[i];
    }
  };
  switch (which) {
    case 1:
    case 5:
      Stamp(m.countdown1, r.secondsState1);
      switches();
      if (which == 5) m.ownSlot = r.ownSide;
      m.stateValueA = r.switchValue;
      m.stateFlagA = r.fromStateFive;
      break;
    case 2:
      Stamp(m.countdown2, r.secondsState2);
      break;
    case 3:
      Stamp(m.countdown3, r.secondsState3);
      slots();
      break;
    case 4:
      Stamp(m.countdown4, r.secondsState4);
      slots();
      break;
    case 6:
      Stamp(m.countdown6, r.secondsState6);
      break;
    default:
      break;
  }
}

void OnBoardState(BoardStateRequest& reply) {
  if (reply.resultCode != 0) return;
  ServerApi::ApplyBoardState(reply);
}

void OnBoardStateForLauncher(BoardStateRequest& reply) {
  if (reply.resultCode != 0) return;
  ServerApi::ApplyBoardState(reply);
  // A cleared alert leaves the flag for the launcher to play and clear.
  if (reply.noticeFlag) Board().replyFlag = true;
}

void OnBoardStateForWait(BoardStateRequest& reply) {
  if (reply.resultCode != 0) return;
  ServerApi::ApplyBoardState(reply);
  Board().restoreView = Board().state == 3 || Board().state == 4 ? 1 : 0;
}

void AssignCommander(int32_t commanderId, int32_t entryId) {
  if (auto record = ProgressRecordManager::Instance().FindRecord(commanderId)) record->SetAssignedEntry(entryId);
}

// Reason 3: every owner, occupant and assignment is cleared, then set again
// from the reply's records of each slot.
void ApplyBoardDetail(PlayerStateModel& m, BoardSyncRequest& r) {
  for (const auto& record : ProgressRecordManager::Instance().GetAllRecords()) {
    if (record) record->SetAssignedEntry(-1);
  }
  for (auto& [entryId, entry] : m.entries) {
    entry.ownerSlot = -1;
    entry.commanders.clear();
    entry.bonusActive = false;
  }
  const std::string& userId = AccountSession::Instance().GetUserId();
  const float now = engine::Time::realtimeSinceStartup();
  if (r.sideEntries) {
    for (int32_t side = 0; side < PlayerStateModel::kSlotCount; ++side) {
      const auto& list = (*r.sideEntries)[static_cast<size_t>(side)];
      if (!list) continue;
      for (const auto& source : *list) {
        if (!source) continue;
        BoardEntry* entry = m.FindEntry(source->entryId);
        if (entry == nullptr) continue;  // an entry the header did not list
        entry->ownerSlot = side;
        entry->ownerUserId = source->ownerUserId;
        entry->ownerName = source->ownerName;
        entry->remainingSeconds = source->remainingSeconds;
        entry->fillReceivedAt = now;
        entry->elapsedSeconds = source->elapsedSeconds;
        entry->timerReceivedAt = now;
        entry->commanders = source->commanders;
        entry->guest = source->guest;
        entry->guestName = source->guestName;
        entry->guestTime = source->guestTime;
        entry->active = source->active;
        if (!userId.empty() && entry->ownerUserId == userId) {
          for (const auto& commander : entry->commanders) AssignCommander(commander[0], entry->entryId);
        }
        if (entry->guest && !userId.empty() && std::to_string((*entry->guest)[0]) == userId) {
          AssignCommander((*entry->guest)[1], entry->entryId);
        }
      }
    }
  }
  m.groupItems = std::move(r.posts);
  m.groupBonuses = std::move(r.sideTimers);
}

// Reason 1: the board header; the entries are rebuilt from the reply's list.
void ApplyBoardHeader(PlayerStateModel& m, BoardSyncRequest& r) {
  m.selectedA = m.state == 4 ? r.currentEntryId : -1;
  m.selectedB = m.state == 4 ? r.secondEntryId : -1;
  m.stageId = r.stageId;
  m.boardTier = r.stageKind;
  m.tierConstant = PlayerStateModel::TierConstantFor(m.boardTier, m.tierConstant);
  for (size_t i = 0; i < PlayerStateModel::kSlotCount; ++i) {
    if (r.sideNames) m.slotDescriptors[i] = (*r.sideNames)[i];
    if (r.sideTexts) m.slotTexts[i] = (*r.sideTexts)[i];
  }
  m.entries.clear();
  if (r.stagePairs) {
    for (const auto& [entryId, kind] : *r.stagePairs) {
      BoardEntry entry;
      entry.entryId = entryId;
      entry.kind = kind;
      BoardEntry& stored = m.entries.insert_or_assign(entryId, std::move(entry)).first->second;
      if (const auto row = m.GetEntryRow(entryId)) {
        stored.name = row->text1;
        stored.icon = row->column3;
      }
    }
  }
  for (const StageTripleRecord& triple : r.stageTriples) {
    BoardEntry* entry = m.FindEntry(triple.key);
    if (entry == nullptr) continue;
    entry->rowId = triple.first;
    entry->kind = triple.second;
  }
  m.boardId = r.boardRowId;
  m.entryKinds = std::move(r.stageValues);
  ServerApi::SyncEntryBoard(3);
  m.chatRoomKnown = m.boardChatRoomId > 0;
  if (!m.chatRoomKnown) ChatModel::Instance().RequestBoardLatestId();
}

constexpr call::ResultBoxes<4> kSyncRefusals{{{-99, 3221, 3225}, {-3, 3221, 3240}, {-2, 3221, 3239}, {-1, 3221, 3239}}};

void OnBoardSync(BoardSyncRequest& reply) {
  if (reply.resultCode != 0) return;
  // Any other status, -4 among them, is applied like a success.
  if (ShowRefusal(kSyncRefusals, reply.status)) return;
  PlayerStateModel& m = Board();
  if (reply.sideScores) m.slotScores = *reply.sideScores;
  Stamp(m.countdown4, reply.timeSeconds);
  if (reply.mode == 3) {
    ApplyBoardDetail(m, reply);
  } else if (reply.mode == 2) {
    if (!reply.sideEntryIds) return;
    for (int32_t side = 0; side < PlayerStateModel::kSlotCount; ++side) {
      for (int32_t entryId : (*reply.sideEntryIds)[static_cast<size_t>(side)]) {
        if (BoardEntry* entry = m.FindEntry(entryId)) entry->ownerSlot = side;
      }
    }
  } else if (reply.mode == 1) {
    ApplyBoardHeader(m, reply);
  }
}

void OnMarkedEntries(BoardIdListRequest& reply) {
  if (reply.resultCode != 0) return;
  if (reply.status > 0) ServerApi::SyncEntryBoard(3);
}

void OnBoardLists(BoardEntryListsRequest& reply) {
  if (reply.resultCode != 0) return;
  Board().logA = std::move(reply.firstList);
  Board().logB = std::move(reply.secondList);
}

constexpr call::ResultBoxes<4> kSwitchRefusals{
    {{-99, 3221, 3225}, {-3, 3221, 3224}, {-2, 3221, 3224}, {-1, 3221, 3223}}};

void OnBoardSwitch(BoardFlagRequest& reply) {
  if (reply.resultCode != 0) return;
  if (!ShowRefusal(kSwitchRefusals, reply.status)) Board().stateFlags[2] = reply.flag == 1;
}

// The growth reply of either caller; false for a failure, whose box is shown.
bool ApplyEntryGrowth(CommanderGrowthRequest& reply, int32_t textForMinusOne) {
  PopupManager::Instance().HideWaitIndicator();
  if (reply.resultCode != 0) return false;
  if (reply.status > 0) {
    std::vector<GrowthEntry> entries;
    entries.reserve(reply.growth.size());
    for (const auto& [commanderId, points, trackId] : reply.growth) entries.push_back({commanderId, points, trackId});
    const GrowthBonus sum = CommanderGrowthModel::Instance().LoadAndSumBonuses(entries);
    Board().growthTotal = sum.first;
    Board().growthSum = sum.second;
    return true;
  }
  // 0 and below -7 show nothing.
  const call::ResultBoxes<7> refusals{{{-1, 3221, textForMinusOne},
                                       {-2, 1511, 2630},
                                       {-3, 3221, 3271},
                                       {-4, 3221, 3268},
                                       {-5, 3221, 3269},
                                       {-6, 3221, 3243},
                                       {-7, 3221, 3243}}};
  ShowRefusal(refusals, reply.status);
  return false;
}

void OnEntryGrowth(CommanderGrowthRequest& reply) {
  if (ApplyEntryGrowth(reply, 2632) || reply.resultCode != 0) return;
  PlayerStateModel& m = Board();
  m.currentEntryId = -1;
  m.growthSum = 0.0f;
  m.growthTotal = 0.0f;
  m.pendingIds.clear();
}

void OnEntryGrowthForHub(CommanderGrowthRequest& reply) { ApplyEntryGrowth(reply, 3243); }

void OnBoardFlags(BoardOptionsRequest& reply) {
  if (reply.resultCode != 0) return;
  Board().active = reply.optionA == 2;
  Board().stateFlagB = reply.optionB == 1;
}

void OnBoardBattleEnded(ServerRequest&) { GameFlowController::Instance().EndBattleEarly(); }

// The board's detail view is not shown without the board window, so a
// refused commit only drops the choice outside the battle phase.
void OnCommitRefusedClosed() {
  if (Board().state != 4) Board().selectedA = -1;
}

void OnSingleCommitRefusedClosed() {
  if (Board().state != 4) Board().selectedB = -1;
}

constexpr call::ResultBoxes<8> kCommitRefusals{{{-1, 3221, 3231},
                                                {-2, 3221, 3227},
                                                {-3, 3221, 3228},
                                                {-4, 3221, 3231},
                                                {-5, 3221, 3232},
                                                {-6, 3221, 3233},
                                                {-7, 3221, 3236},
                                                {-8, 3221, 3233}}};

void OnEntryCommandersCommitted(EntryAssignRequest& reply) {
  ServerApi::HideWaitIndicator();
  if (reply.resultCode != 0) return;
  // A commit taken is finished by the board window, which asks for the
  // slot contents again.
  ShowRefusal(kCommitRefusals, reply.status, [](const UiEvent&) { OnCommitRefusedClosed(); });
}

constexpr call::ResultBoxes<12> kOpenRefusals{{{-1, 3221, 3239},
                                               {-2, 3221, 3265},
                                               {-3, 3221, 3226},
                                               {-4, 3221, 3241},
                                               {-5, 3221, 3264},
                                               {-6, 3221, 3264},
                                               {-7, 3221, 3232},
                                               {-8, 3221, 592},
                                               {-9, 3221, 3267},
                                               {-10, 3221, 3262},
                                               {-11, 3221, 3266},
                                               {-12, 3221, 3242}}};
// Status 2: the entry was opened free of charge.
constexpr int32_t kOpenedFree = 2;
constexpr int32_t kSingleEntryEvent = 50;

void OnSingleEntryOpened(EntryChallengeRequest& reply) {
  if (reply.resultCode != 0) return;
  if (ShowRefusal(kOpenRefusals, reply.status)) return;
  PlayerStateModel& m = Board();
  m.selectedB = reply.entryId;
  if (reply.status == kOpenedFree) return;
  // An entry the board does not hold has no price to take.
  if (m.FindEntry(reply.entryId) != nullptr) {
    if (const auto row = m.GetEntryRow(reply.entryId)) ResourceOps::SpendPremium(row->column14);
  }
  AchievementService& achievements = AchievementService::Instance();
  achievements.MapEvent(kSingleEntryEvent, 0, 1);
  achievements.Flush();
}

constexpr call::ResultBoxes<6> kSingleCommitRefusals{
    {{-1, 3221, 3265}, {-2, 3221, 3264}, {-3, 3221, 3247}, {-4, 3221, 3247}, {-5, 3221, 3267}, {-6, 3221, 3241}}};

void OnSingleCommanderCommitted(ChallengeCommanderRequest& reply) {
  ServerApi::HideWaitIndicator();
  if (reply.resultCode != 0) return;
  ShowRefusal(kSingleCommitRefusals, reply.status, [](const UiEvent&) { OnSingleCommitRefusedClosed(); });
}

constexpr call::ResultBoxes<2> kResultsRefusals{{{-2, 3221, 3251}, {-1, 3221, 2568}}};
constexpr int32_t kResultsShown = 1;

void OnBoardResults(BoardMemberListRequest& reply) {
  if (reply.resultCode != 0) return;
  if (ShowRefusal(kResultsRefusals, reply.status) || reply.status != kResultsShown) return;
  // The results window takes the screen: the production window goes.
  if (auto* production = WindowManager::Instance().Get<UnitProductionWindow>()) production->Close();
}

}  // namespace

void ServerApi::RequestBoardState() {
  ServerCall<"RequestBoardState", BoardStateRequest, kBoardCall, call::Reply<call::Apply<&OnBoardState>>>::Send(
      [](auto&) {});
}

void ServerApi::RequestBoardStateForLauncher() {
  ServerCall<"RequestBoardStateForLauncher", BoardStateRequest, kBoardCall,
             call::Reply<call::Apply<&OnBoardStateForLauncher>>>::Send([](auto&) {});
}

void ServerApi::RequestBoardStateForWait() {
  ServerCall<"RequestBoardStateForWait", BoardStateRequest, kBoardCall,
             call::Reply<call::Apply<&OnBoardStateForWait>>>::Send([](auto&) {});
}

void ServerApi::ApplyBoardState(const BoardStateRequest& r) {
  PlayerStateModel& m = Board();
  m.state = r.state;
  m.percentA = static_cast<float>(int64_t{100} + r.bonusA);
  m.percentB = static_cast<float>(int64_t{100} + r.bonusB);
  m.active = r.overrideOn;
  m.durationOverride = r.overrideValue;
  m.enteredThroughState7 = false;
  if (r.state != 7) {
    ApplyStateContent(m, r, r.state);
    return;
  }
  m.enteredThroughState7 = true;
  m.state = r.subState;
  if (r.subState == 2) {
    Stamp(m.countdown6, r.secondsState6);
    m.state = 7;
    m.enteredThroughState7 = false;
    return;
  }
  if (r.subState >= 1 && r.subState <= 5) ApplyStateContent(m, r, r.subState);
}

void ServerApi::SyncEntryBoard(int32_t reason) {
  ServerCall<"SyncEntryBoard", BoardSyncRequest, kBoardWaitingCall, call::Reply<call::Apply<&OnBoardSync>>>::Send(
      [reason](BoardSyncRequest& m) { m.mode = reason; });
}

void ServerApi::RequestMarkedEntries() {
  ServerCall<"RequestMarkedEntries", BoardIdListRequest, kBoardWaitingCall,
             call::Reply<call::Apply<&OnMarkedEntries>>>::Send();
}

void ServerApi::RequestBoardLists() {
  ServerCall<"RequestBoardLists", BoardEntryListsRequest, kBoardCall, call::Reply<call::Apply<&OnBoardLists>>>::Send(
      [](auto&) {});
}

void ServerApi::SetBoardSwitch(bool on) {
  ServerCall<"SetBoardSwitch", BoardFlagRequest, kBoardCall, call::Reply<call::Apply<&OnBoardSwitch>>>::Send(
      [on](BoardFlagRequest& m) { m.flag = on ? 1 : 0; });
}

void ServerApi::RequestEntryGrowth(int32_t entryId) {
  auto message = ServerCall<"RequestEntryGrowth", CommanderGrowthRequest, kBoardCall,
                            call::Reply<call::Apply<&OnEntryGrowth>>>::Send([entryId](CommanderGrowthRequest& m) {
    m.entryId = entryId;
  });
  HideOnDrop(*message);
}

void ServerApi::RequestEntryGrowthForHub(int32_t entryId) {
  auto message = ServerCall<"RequestEntryGrowthForHub", CommanderGrowthRequest, kBoardCall,
                            call::Reply<call::Apply<&OnEntryGrowthForHub>>>::Send([entryId](CommanderGrowthRequest& m) {
    m.entryId = entryId;
  });
  HideOnDrop(*message);
}

void ServerApi::RequestBoardFlags() {
  ServerCall<"RequestBoardFlags", BoardOptionsRequest, kBoardCall, call::Reply<call::Apply<&OnBoardFlags>>>::Send();
}

void ServerApi::EndBoardBattle(int32_t entryId) {
  ServerCall<"EndBoardBattle", BoardBattleEndRequest, kBoardWaitingCall,
             call::Reply<call::Apply<&OnBoardBattleEnded>>>::Send([entryId](auto& m) { m.entryId = entryId; });
}

void ServerApi::CommitEntryCommanders(const std::vector<int32_t>& commanderIds) {
  auto message = ServerCall<"CommitEntryCommanders", EntryAssignRequest, kBoardCall,
                            call::Reply<call::Apply<&OnEntryCommandersCommitted>>>::Send([&](auto& m) {
    m.commanderIds = commanderIds;
    m.entryId = Board().selectedA;
  });
  HideOnDrop(*message);
}

void ServerApi::OpenSingleEntry(int32_t entryId) {
  ServerCall<"OpenSingleEntry", EntryChallengeRequest, kBoardWaitingCall,
             call::Reply<call::Apply<&OnSingleEntryOpened>>>::Send([entryId](auto& m) { m.entryId = entryId; });
}

void ServerApi::CommitSingleCommander(int32_t entryId, int32_t commanderId) {
  auto message = ServerCall<"CommitSingleCommander", ChallengeCommanderRequest, kBoardCall,
                            call::Reply<call::Apply<&OnSingleCommanderCommitted>>>::Send([&](auto& m) {
    m.entryId = entryId;
    m.commanderId = commanderId;
  });
  HideOnDrop(*message);
}

void ServerApi::RequestBoardStandings(bool show) {
  // The standings window is opened by its screen; the reply ends the wait.
  ServerCall<"RequestBoardStandings", BoardSidesRequest, kBoardWaitingCall, call::Reply<>>::Send(
      [show](auto& m) { m.viewKind = show ? 1 : 0; });
}

void ServerApi::RequestBoardResults(bool show) {
  ServerCall<"RequestBoardResults", BoardMemberListRequest, kBoardWaitingCall,
             call::Reply<call::Apply<&OnBoardResults>>>::Send([show](auto& m) { m.viewKind = show ? 1 : 0; });
}

}  // namespace game

// ---- clan war status, updates and side lists ---------------------------------

#include "game/base/ClanWarModel.h"
#include "game/base/ClanWarPoller.h"
#include "game/base/ClanWarRequests.h"
#include "game/base/ClanWarState.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/LocalizedStringTable.h"
#include "game/net/messages/ClanWarAttackCheckRequest.h"
#include "game/net/messages/ClanWarBattleLogRequest.h"
#include "game/net/messages/ClanWarBoostPurchaseRequest.h"
#include "game/net/messages/ClanWarBoostStatusRequest.h"
#include "game/net/messages/ClanWarEntryStatusRequest.h"
#include "game/net/messages/ClanWarLineupChangeRequest.h"
#include "game/net/messages/ClanWarLineupEntryRequest.h"
#include "game/net/messages/ClanWarLineupRequest.h"
#include "game/net/messages/ClanWarLineupValuesRequest.h"
#include "game/net/messages/ClanWarMemberStatsRequest.h"
#include "game/net/messages/ClanWarOptionRequest.h"
#include "game/net/messages/ClanWarProgressRequest.h"
#include "game/net/messages/ClanWarRewardClaimRequest.h"
#include "game/net/messages/ClanWarSearchCancelRequest.h"
#include "game/net/messages/ClanWarSearchRequest.h"
#include "game/net/messages/ClanWarSideStatsRequest.h"
#include "game/net/messages/ClanWarSidesRequest.h"
#include "game/net/messages/ClanWarStatusRequest.h"
#include "game/scene/PlayerData.h"

namespace game {
namespace {

void OnClanWarStatus(ClanWarStatusRequest& m) {
  auto timing = std::make_shared<ClanWarTiming>();
  timing->participating = m.state;
  timing->finished = m.flag;
  timing->tier = m.value3;
  timing->searchSeconds = m.value4;
  timing->phase1Seconds = m.value5;
  timing->phase2Seconds = m.value6;
  timing->phase3Seconds = m.value7;
  timing->phase3Shown = m.value7Copy < 0 ? -1000 : m.value7Copy;
  timing->pollSeconds = m.value8;
  timing->extraValue = m.value9;
  ClanWarState& state = ClanWarState::Instance();
  state.ApplyTiming(timing);
  state.SetTierIndexOf(timing->tier);
}

void OnClanWarEntry(ClanWarSearchRequest& m) {
  auto status = std::make_shared<ClanWarSearchStatus>();
  ClanWarState& state = ClanWarState::Instance();
  if (m.searchState == 4) {
    // The search goes on without an opponent yet, at the tier asked for.
    status->code = -1;
    status->tier = m.warSize;
    state.MarkSearching();
  } else {
    status->code = m.searchState;
    status->tier = m.foundWarSize;
    status->retryAllowed = m.lowerSizeFlag == 1;
  }
  status->opponentName = m.opponentClanName;
  status->opponentEmblem = m.opponentEmblem;
  status->opponentClanId = m.opponentClanId;
  state.ApplySearchStatus(std::move(status));
  ClanWarState::RequestStatus();
}

void OnClanWarCancelled(ClanWarSearchCancelRequest&) {
  ClanWarState::RequestStatus();
  ClanWarState::Instance().ApplySearchCancelled();
}

void OnClanWarRoom(ClanWarEntryStatusRequest& m) {
  auto info = std::make_shared<ClanWarRoomInfo>();
  info->roomValue = m.entryCount;
  info->roomFlag = m.registered;
  ClanWarState::Instance().ApplyRoomInfo(std::move(info));
}

void OnClanWarOverview(ClanWarSidesRequest& m) {
  if (m.warState <= 0) return;
  ClanWarModel& model = ClanWarModel::Instance();
  model.ApplyParticipants(m.ownParticipants.value_or(std::vector<std::shared_ptr<ClanWarOwnParticipant>>{}),
                          m.opponentParticipants.value_or(std::vector<std::shared_ptr<ClanWarOpponentParticipant>>{}));
  model.ApplySummaries(m.ownSummary.get(), m.opponentSummary.get());
  model.SetWarRecord(m.rewards);
  model.SetSelectedValue(m.selectedOption);
}

void OnClanWarReward(ClanWarOptionRequest& m) { ClanWarModel::Instance().SetSelectedValue(m.selectedOption); }

void OnClanWarRoomOpened(ClanWarEntryStatusRequest& m) {
  OnClanWarRoom(m);
  // The clan war window opens here once the client has one.
}

void OnClanWarClaim(ClanWarBoostPurchaseRequest& m) {
  if (m.result != 1) return;
  PlayerData::SetCounterPoints(m.counterPoints);
  MainSceneController::SetPremiumResource(m.premiumAmount);
}

void OnClanWarWallet(ClanWarRewardClaimRequest& m) {
  PlayerData::SetCounterPoints(m.counterPoints);
  PlayerData::SetCappedPoints(m.cappedPoints);
  MainSceneController::SetResources(m.walletAmount1, m.walletAmount2, m.walletAmount3, m.premiumAmount);
  MainSceneController::SetCappedPoints(m.cappedPoints);
  PlayerDataLoader::Instance().RequestKeyedLists();
}

// A change the server took: the member's first and third lineup values.
constexpr int32_t kLineupChangeTaken = 1;
constexpr int32_t kLineupChangeRefused = 0;

void OnWarLineupEntry(ClanWarLineupChangeRequest& m) {
  if (m.changeResult == kLineupChangeTaken) {
    if (const auto participant = ClanWarModel::Instance().FindParticipant(m.targetUserId)) {
      participant->lineupValue2 = m.lineupValue3;
      participant->lineupValue1 = m.lineupValue1;
    }
  } else if (m.changeResult == kLineupChangeRefused) {
    PopupManager::Instance().ShowMessageBoxById(2, 2, 136);
  }
}

void OnWarAttack(ClanWarAttackCheckRequest& m) {
  ServerApi::HideWaitIndicator();
  if (m.result == 1) {
    GameFlowController::Instance().StartClanWarBattle();
    return;
  }
  PopupManager::Instance().ShowMessageBox(1, LocalizedStringTable::Instance().GetText(4517),
                                          GameFlowController::ChosenOpponentText(4678));
}

void OnClanWarUpdate(ClanWarProgressRequest& m) { ClanWarPoller::Instance().ApplyReply(m); }

void OnWarLineups(ClanWarMemberStatsRequest& m) { ClanWarRequests::Instance().ApplySideDetails(&m.stats, m.kind == 1); }

void OnAttackList(ClanWarBattleLogRequest& m) {
  if (m.kind == 1) {
    ClanWarRequests::Instance().ApplyOwnBattles(m.entries);
  } else {
    ClanWarRequests::Instance().ApplyOpponentBattles(m.entries);
  }
}

void OnWarSummaryLists(ClanWarSideStatsRequest& m) {
  ClanWarRequests::Instance().ApplyStats(m.ownStats, m.opponentStats);
}

}  // namespace

void ServerApi::OnClanWarEntrySet(ServerRequest&) { ClanWarState::RequestRoomInfo(); }

void ServerApi::RequestClanWarStatus() {
  ServerCall<"RequestClanWarStatus", ClanWarStatusRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarStatus>>>::Send([](auto&) {});
}

void ServerApi::SetClanWarEntry(int32_t tier, int32_t option) {
  ServerCall<"SetClanWarEntry", ClanWarSearchRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarEntry>>>::Send(
      [&](auto& m) {
        m.warSize = tier;
        m.searchOption = option;
      });
}

void ServerApi::RefreshClanWar() {
  ServerCall<"RefreshClanWar", ClanWarSearchCancelRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarCancelled>>>::Send([](auto&) {});
}

void ServerApi::RequestClanWarRoom() {
  ServerCall<"RequestClanWarRoom", ClanWarEntryStatusRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarRoom>>>::Send([](auto&) {});
}

void ServerApi::RefreshClanWarOverview() {
  ServerCall<"RefreshClanWarOverview", ClanWarSidesRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarOverview>>>::Send([](auto&) {});
}

void ServerApi::RequestClanWarReward(int32_t value) {
  ServerCall<"RequestClanWarReward", ClanWarOptionRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarReward>>>::Send([&](auto& m) { m.option = value; });
}

void ServerApi::RequestClanWarUpdate() {
  ServerCall<"RequestClanWarUpdate", ClanWarProgressRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarUpdate>>>::Send([](auto&) {});
}

void ServerApi::RequestWarLineups(bool ownSide) {
  ServerCall<"RequestWarLineups", ClanWarMemberStatsRequest, CallTraits{},
             call::Reply<call::Apply<&OnWarLineups>>>::Send([&](auto& m) { m.kind = ownSide ? 1 : 2; });
}

void ServerApi::RequestAttackList(bool ownSide) {
  ServerCall<"RequestAttackList", ClanWarBattleLogRequest, CallTraits{}, call::Reply<call::Apply<&OnAttackList>>>::Send(
      [&](auto& m) { m.kind = ownSide ? 1 : 2; });
}

void ServerApi::RequestWarSummaryLists() {
  ServerCall<"RequestWarSummaryLists", ClanWarSideStatsRequest, CallTraits{},
             call::Reply<call::Apply<&OnWarSummaryLists>>>::Send([](auto&) {});
}

void ServerApi::OpenClanWarRoom() {
  auto message = ServerCall<"OpenClanWarRoom", ClanWarEntryStatusRequest, CallTraits{},
                            call::Reply<call::Apply<&OnClanWarRoomOpened>, call::WaitEnd>>::Send();
  HideOnDrop(*message);
}

void ServerApi::RequestClanWarOverview() {
  // The clan war window or the launcher shows the overview once the client
  // has them; the models take it as the refresh's reply does.
  ServerCall<"RequestClanWarOverview", ClanWarSidesRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarOverview>>>::Send();
}

void ServerApi::RequestClanWarScores() {
  // Only the result window shows the scores.
  ServerCall<"RequestClanWarScores", ClanWarBoostStatusRequest, CallTraits{}, call::Reply<>>::Send();
}

void ServerApi::ClaimClanWarReward(int32_t a, int32_t b, int32_t c) {
  // b goes first, then a (the offer: 1 the first, 2 the second), then c.
  ServerCall<"ClaimClanWarReward", ClanWarBoostPurchaseRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarClaim>>>::Send([&](auto& m) {
    m.kind = b;
    m.offerFlag = a == 1;
    m.offerValue = c;
  });
}

void ServerApi::RequestClanWarWallet() {
  ServerCall<"RequestClanWarWallet", ClanWarRewardClaimRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarWallet>>>::Send();
}

void ServerApi::SetWarLineupEntry(const std::string& userId, int32_t kind, const std::string& itemId) {
  ServerCall<"SetWarLineupEntry", ClanWarLineupChangeRequest, CallTraits{},
             call::Reply<call::Apply<&OnWarLineupEntry>>>::Send([&](auto& m) {
    m.targetUserId = userId;
    m.isCommander = kind != 0;
    m.itemId = itemId;
  });
}

void ServerApi::RequestWarLineup() {
  // The reply's reader writes the lineup values into the war model.
  ServerCall<"RequestWarLineup", ClanWarLineupValuesRequest, CallTraits{}, call::Reply<>>::Send();
}

void ServerApi::RequestWarLineupDetail(const std::string& userId) {
  // Only the unit selection window takes the detail; closed, nothing changes.
  ServerCall<"RequestWarLineupDetail", ClanWarLineupRequest, CallTraits{}, call::Reply<>>::Send(
      [&](auto& m) { m.targetUserId = userId; });
}

void ServerApi::ClearWarLineupEntry(int32_t kind, const std::string& entryText) {
  ServerCall<"ClearWarLineupEntry", ClanWarLineupEntryRequest, CallTraits{}, call::Reply<>>::Send([&](auto& m) {
    m.kind = kind;
    m.entryText = entryText;
  });
}

void ServerApi::RequestWarAttack(const std::string& opponentId) {
  auto message =
      ServerCall<"RequestWarAttack", ClanWarAttackCheckRequest, CallTraits{},
                 call::Reply<call::Apply<&OnWarAttack>>>::Send([&](auto& m) { m.targetUserId = opponentId; });
  HideOnDrop(*message);
}

}  // namespace game

// ---- the rank's timed pass ---------------------------------------------------

#include "game/net/messages/StoreReportRequests.h"

namespace game {
namespace {

void OnTimedPassReported(RankTimedEffectBuyRequest& m) {
  // Against the wallet as it stands now, resource 3 kept.
  ServerApi::ApplyWallet(WalletRule::CheckKeepThird, ServerApi::CurrentWallet(),
                         {m.wallet1, m.wallet2, m.wallet3, m.walletPremium});
  // Server seconds kept in 32 bits, as the rank status stores them.
  PlayerData::SetTimedPassEnd(static_cast<int32_t>(
      std::clamp<int64_t>(m.effectEndTime, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
}

}  // namespace

void ServerApi::ReportTimedPassPurchase(int32_t passRowId) {
  ServerCall<"ReportTimedPassPurchase", RankTimedEffectBuyRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&OnTimedPassReported>>>::Send([&](auto& m) { m.effectId = passRowId; });
}

}  // namespace game
