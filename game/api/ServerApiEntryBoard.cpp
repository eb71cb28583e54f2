// The entry board's server calls, and the game flow's friendly-battle
// states and board value.

#include "game/api/ServerApi.h"

#include <algorithm>
#include <string>

#include "engine/log/Debug.h"
#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiCommander.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerApiStore.h"
#include "game/api/ServerCall.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/FriendBattleList.h"
#include "game/models/FlowLink.h"
#include "game/models/CommanderGrowthModel.h"
#include "game/models/FriendListService.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/ClanStatusTexts.h"
#include "game/net/NamedValueNames.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/battles/BattleEntryStatesRequest.h"
#include "game/net/messages/player/BattleStatsRequest.h"
#include "game/net/messages/board/BoardEntryListsRequest.h"
#include "game/net/messages/board/BoardFlagRequest.h"
#include "game/net/messages/board/BoardIdListRequest.h"
#include "game/net/messages/board/BoardState.h"
#include "game/net/messages/board/BoardStateRequest.h"
#include "game/net/messages/board/BoardSyncMode.h"
#include "game/net/messages/board/BoardSyncRequest.h"
#include "game/net/messages/player/BoardValueRequest.h"
#include "game/net/messages/board/CommanderGrowthRequest.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AchievementService.h"
#include "game/models/ChatModel.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/PopupManager.h"

// ---- entry board ------------------------------------------------------------

namespace game {
namespace {

// Traits of the board calls. SyncEntryBoard and RequestMarkedEntries are sent with the waiting
// variant, and their reply handlers hide the wait indicator before they look at the result code,
// so a failed reply takes it down too.
constexpr CallTraits kBoardCall{.urgent = true};
constexpr CallTraits kBoardWaitingCall{.urgent = true, .waiting = true};

PlayerStateModel& Board() { return PlayerStateModel::Instance(); }

// Keeps the seconds together with the local clock at arrival, since the reply only gives a length
// of time. A countdown of 90 stamped at clock 1000 has 60 left at clock 1030. The clock counts
// from application start, so a stamp means nothing in a later run.
void Stamp(PlayerStateModel::Countdown& countdown, int32_t seconds) {
  countdown.seconds = seconds;
  countdown.receivedAt = engine::Time::realtimeSinceStartup();
}

void ShowBoardFailure(int32_t titleId, int32_t textId) {
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, titleId, textId);
}

// The content of one state (1 to 6) of a state reply.
void ApplyStateContent(PlayerStateModel& m, const BoardStateRequest& r, BoardState which) {
  // The four options are replaced as one set. Index 2, filled from switch3, is the one
  // OnBoardSwitch later changes alone.
  const auto switches = [&] {
    m.stateFlags = {r.switch1, r.switch2, r.switch3, r.switch4};
  };
  // The own slot and the board instance are always taken over, but each of the three per-slot
  // arrays only when the reply carries it; an absent array leaves the earlier values in place.
  const auto slots = [&] {
    m.ownSlot = r.ownSide;
    m.boardInstanceId = r.sideValue;
    for (size_t i = 0; i < PlayerStateModel::kSlotCount; ++i) {
      if (r.sideNames) m.slotDescriptors[i] = (*r.sideNames)[i];
      if (r.sideTexts) m.slotTexts[i] = (*r.sideTexts)[i];
      if (r.sideScores) m.slotScores[i] = (*r.sideScores)[i];
    }
  };
  // Only the countdown that belongs to the given state is stamped. The other countdowns keep their
  // earlier stamps, so a reader has to pick the one that fits m.state.
  switch (which) {
    case BoardState::Switches:
    case BoardState::SwitchesWithSide:
      Stamp(m.countdown1, r.secondsState1);
      switches();
      // In the plain Switches state the reply's side is not taken over, so ownSlot stays as it
      // was.
      if (which == BoardState::SwitchesWithSide) m.ownSlot = r.ownSide;
      m.stateValueA = r.switchValue;
      m.stateFlagA = r.fromStateFive;
      break;
    case BoardState::Countdown2:
      Stamp(m.countdown2, r.secondsState2);
      break;
    case BoardState::Sides:
      Stamp(m.countdown3, r.secondsState3);
      slots();
      break;
    case BoardState::Battle:
      Stamp(m.countdown4, r.secondsState4);
      slots();
      break;
    case BoardState::Countdown6:
      Stamp(m.countdown6, r.secondsState6);
      break;
    default:
      break;
  }
}

// The launcher's board tile redraws in the launcher's steps of these calls.
void OnBoardState(BoardStateRequest& reply) {
  if (reply.resultCode != 0) return;
  ServerApi::ApplyBoardState(reply);
  ServerApi::RunScreenSteps("RequestBoardState", reply);
}

void OnBoardStateForLauncher(BoardStateRequest& reply) {
  if (reply.resultCode != 0) return;
  ServerApi::ApplyBoardState(reply);
  // A cleared alert leaves the flag for the launcher to play and clear.
  if (reply.noticeFlag) Board().replyFlag = true;
  // The steps run last so that they find the new state and the raised flag in the model.
  ServerApi::RunScreenSteps("RequestBoardStateForLauncher", reply);
}

void OnBoardStateForWait(BoardStateRequest& reply) {
  if (reply.resultCode != 0) return;
  ServerApi::ApplyBoardState(reply);
  // This reads the model and not the reply, because ApplyBoardState may have put a sub-state in
  // place of Chained: a Chained reply with sub-state Sides gives 1, one with sub-state Countdown2
  // stays Chained and gives 0.
  Board().restoreView = Board().state == BoardState::Sides || Board().state == BoardState::Battle ? 1 : 0;
}

// An id without a progress record is skipped silently.
void AssignCommander(int32_t commanderId, int32_t entryId) {
  if (auto record = ProgressRecordManager::Instance().FindRecord(commanderId)) record->SetAssignedEntry(entryId);
}

// Reason 3: every owner, occupant and assignment is cleared, then set again
// from the reply's records of each slot.
void ApplyBoardDetail(PlayerStateModel& m, BoardSyncRequest& r) {
  // The reply names only the commanders that stand on an entry. Without this reset a commander
  // that has left one would stay tied to it.
  for (const auto& record : ProgressRecordManager::Instance().GetAllRecords()) {
    if (record) record->SetAssignedEntry(-1);
  }
  // Owner slot -1 marks an entry that no slot lists. The remaining fields are overwritten only for
  // entries the reply does list, so ownerSlot has to be read before them.
  for (auto& [entryId, entry] : m.entries) {
    entry.ownerSlot = -1;
    entry.commanders.clear();
    entry.bonusActive = false;
  }
  const std::string& userId = AccountSession::Instance().GetUserId();
  // One clock reading serves the whole reply, so the remaining and the elapsed time of all its
  // entries count from the same moment.
  const float now = engine::Time::realtimeSinceStartup();
  if (r.sideEntries) {
    for (int32_t side = 0; side < PlayerStateModel::kSlotCount; ++side) {
      const auto& list = (*r.sideEntries)[static_cast<size_t>(side)];
      if (!list) continue;
      for (const auto& source : *list) {
        if (!source) continue;
        // Among these calls only ApplyBoardHeader creates entries, so a Detail reply can fill
        // nothing until a Full reply has built the map.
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
        // The first number of each commander item is the commander id. The test for an empty user
        // id keeps an entry without an owner id from matching when no user id is known.
        if (!userId.empty() && entry->ownerUserId == userId) {
          for (const auto& commander : entry->commanders) AssignCommander(commander[0], entry->entryId);
        }
        // The guest is tested apart from the owner, since the player can be a guest on an entry
        // someone else owns. Its first number is the user id, compared as text, and its second the
        // commander id: with user id "1234", a guest of 1234 and 7 assigns commander 7 to this
        // entry.
        if (entry->guest && !userId.empty() && std::to_string((*entry->guest)[0]) == userId) {
          AssignCommander((*entry->guest)[1], entry->entryId);
        }
      }
    }
  }
  // Both lists are moved out of the reply, so the screen steps that run afterwards have to read
  // them from the model.
  m.groupItems = std::move(r.posts);
  m.groupBonuses = std::move(r.sideTimers);
}

// The battle map of an entry kind, from the kind table; 0 for a kind
// without a row.
int32_t BoardKindMap(int32_t kind) {
  const auto row = GameDataRegistry::Instance().GetBoardKindRow(kind);
  return row != nullptr ? row->mapId : 0;
}

// Reason 1: the board header; the entries are rebuilt from the reply's list.
void ApplyBoardHeader(PlayerStateModel& m, BoardSyncRequest& r) {
  // Both ids count only while the board is in battle; in any other state they become -1. The state
  // comes from ApplyBoardState, so the state reply has to be applied before a Full reply for these
  // ids to be kept.
  m.commitEntryId = m.state == BoardState::Battle ? r.currentEntryId : -1;
  m.singleEntryId = m.state == BoardState::Battle ? r.secondEntryId : -1;
  m.stageId = r.stageId;
  m.boardTier = r.stageKind;
  m.tierConstant = PlayerStateModel::TierConstantFor(m.boardTier, m.tierConstant);
  for (size_t i = 0; i < PlayerStateModel::kSlotCount; ++i) {
    if (r.sideNames) m.slotDescriptors[i] = (*r.sideNames)[i];
    if (r.sideTexts) m.slotTexts[i] = (*r.sideTexts)[i];
  }
  // This drops owners, commanders and timers along with the entries, and makes pointers from
  // earlier FindEntry calls invalid. The new entries stay without an owner until the Detail reply
  // requested below arrives.
  m.entries.clear();
  if (r.stagePairs) {
    for (const auto& [entryId, kind] : *r.stagePairs) {
      BoardEntry entry;
      entry.entryId = entryId;
      entry.kind = kind;
      entry.kindValue = BoardKindMap(kind);
      // A repeated id replaces the earlier entry. The name and icon below go through the returned
      // reference because the local entry has been moved from; writing to that one would not reach
      // the map.
      BoardEntry& stored = m.entries.insert_or_assign(entryId, std::move(entry)).first->second;
      if (const auto row = m.GetEntryRow(entryId)) {
        stored.name = row->text1;
        stored.icon = row->column3;
      }
    }
  }
  // A triple overrides the kind given by the pair list, so kindValue has to be looked up again
  // with it. With a pair of entry 5 and kind 2, then a triple of key 5 and values 31 and 4, entry
  // 5 ends with row 31, kind 4 and the map of kind 4. Triples for unlisted entries are skipped.
  for (const StageTripleRecord& triple : r.stageTriples) {
    BoardEntry* entry = m.FindEntry(triple.key);
    if (entry == nullptr) continue;
    entry->rowId = triple.first;
    entry->kind = triple.second;
    entry->kindValue = BoardKindMap(triple.second);
  }
  m.boardId = r.boardRowId;
  m.entryKinds = std::move(r.stageValues);
  // Sent only once the map is filled, because the Detail reply looks its entries up there. A
  // Detail reply sends no further sync, so the chain ends after this second call.
  ServerApi::SyncEntryBoard(BoardSyncMode::Detail);
  // A room id above 0 counts as known; otherwise the chat model is asked for the board's latest
  // id.
  m.chatRoomKnown = m.boardChatRoomId > 0;
  if (!m.chatRoomKnown) ChatModel::Instance().RequestBoardLatestId();
}

void OnBoardSync(BoardSyncRequest& reply) {
  PopupManager::Instance().HideWaitIndicator();
  // A reply can fail in two ways: a result code other than 0 ends here without a box, while a
  // status in the list below shows one. Both leave the model as it was.
  if (reply.resultCode != 0) return;
  // The entries' answer is in: the entry banner leaves, whatever its status.
  if (reply.mode == BoardSyncMode::Detail) ServerApi::RunScreenSteps("SyncEntryBoard.Answered", reply);
  switch (reply.status) {
    case -99: ShowBoardFailure(3221, 3225); return;
    case -3: ShowBoardFailure(3221, 3240); return;
    case -2:
    case -1: ShowBoardFailure(3221, 3239); return;
    default: break;  // any other status is applied like a success
  }
  PlayerStateModel& m = Board();
  // The scores and the battle countdown are refreshed in every mode, before the part that belongs
  // to the mode. Missing scores keep the old ones, but the countdown is always stamped anew.
  if (reply.sideScores) m.slotScores = *reply.sideScores;
  Stamp(m.countdown4, reply.timeSeconds);
  if (reply.mode == BoardSyncMode::Detail) {
    ApplyBoardDetail(m, reply);
    // After the entries' owners arrived: an open board is redrawn; otherwise,
    // unless a server wait answered, the board opens on its ended or its
    // running view (the board's step).
    ServerApi::RunScreenSteps("SyncEntryBoard.Detail", reply);
  } else if (reply.mode == BoardSyncMode::Ownership) {
    // Without the lists there is nothing to change, and the Ownership screen steps are left out as
    // well.
    if (!reply.sideEntryIds) return;
    for (int32_t side = 0; side < PlayerStateModel::kSlotCount; ++side) {
      // Owners are only set here, not cleared first as in ApplyBoardDetail: an entry that is in
      // none of the lists keeps the owner slot it had.
      for (int32_t entryId : (*reply.sideEntryIds)[static_cast<size_t>(side)]) {
        if (BoardEntry* entry = m.FindEntry(entryId)) entry->ownerSlot = side;
      }
    }
    ServerApi::RunScreenSteps("SyncEntryBoard.Ownership", reply);
  } else if (reply.mode == BoardSyncMode::Full) {
    // No screen steps follow a Full reply directly; they come with the Detail reply that
    // ApplyBoardHeader asks for.
    ApplyBoardHeader(m, reply);
  }
}

void OnMarkedEntries(BoardIdListRequest& reply) {
  PopupManager::Instance().HideWaitIndicator();
  if (reply.resultCode != 0) return;
  // Only a status above 0 fetches the entries again. The screen steps below run for every status
  // and do not wait for that second reply.
  if (reply.status > 0) ServerApi::SyncEntryBoard(BoardSyncMode::Detail);
  ServerApi::RunScreenSteps("RequestMarkedEntries", reply);
}

void OnBoardLists(BoardEntryListsRequest& reply) {
  if (reply.resultCode != 0) return;
  // The lists are moved into the model before the steps run, so the steps have to take them from
  // there and not from the reply.
  Board().logA = std::move(reply.firstList);
  Board().logB = std::move(reply.secondList);
  ServerApi::RunScreenSteps("RequestBoardLists", reply);
}

void OnBoardSwitch(BoardFlagRequest& reply) {
  if (reply.resultCode != 0) return;
  // A refused change leaves the stored option, which the tile shows again.
  switch (reply.status) {
    case -99: ShowBoardFailure(3221, 3225); break;
    case -3:
    case -2: ShowBoardFailure(3221, 3224); break;
    case -1: ShowBoardFailure(3221, 3223); break;
    // The value the reply confirms is stored, not the one that was asked for, and only 1 counts as
    // on.
    default: Board().stateFlags[2] = reply.flag == 1;
  }
  ServerApi::RunScreenSteps("SetBoardSwitch", reply);
}

// The growth reply of either caller; false for a failure, whose box is shown.
bool ApplyEntryGrowth(CommanderGrowthRequest& reply, int32_t textForMinusOne) {
  PopupManager::Instance().HideWaitIndicator();
  if (reply.resultCode != 0) return false;
  // Only a status above 0 is a success. The bonuses are then summed over all returned commanders;
  // the first part of the result goes to growthTotal and the second to growthSum.
  if (reply.status > 0) {
    std::vector<GrowthEntry> entries;
    entries.reserve(reply.growth.size());
    for (const auto& [commanderId, points, trackId] : reply.growth) entries.push_back({commanderId, points, trackId});
    const GrowthBonus sum = CommanderGrowthModel::Instance().LoadAndSumBonuses(entries);
    Board().growthTotal = sum.first;
    Board().growthSum = sum.second;
    return true;
  }
  // Most refusals share this title, and only -2 brings its own. Text 0 stands for no box: status
  // -4 shows 3221 with 3268, while status 0 shows nothing and still returns false. The text for -1
  // differs by caller, 2632 for the board battle and 3243 for the hub.
  int32_t title = 3221;
  int32_t text = 0;
  switch (reply.status) {
    case -1: text = textForMinusOne; break;
    case -2: title = 1511; text = 2630; break;
    case -3: text = 3271; break;
    case -4: text = 3268; break;
    case -5: text = 3269; break;
    case -6:
    case -7: text = 3243; break;
    default: break;  // 0 and below -7 show nothing
  }
  if (text != 0) ShowBoardFailure(title, text);
  return false;
}

void OnEntryGrowth(CommanderGrowthRequest& reply) {
  if (ApplyEntryGrowth(reply, 2632)) {
    // The board gives the base its camera back and starts the battle.
    ServerApi::RunScreenSteps("RequestEntryGrowth", reply);
    return;
  }
  // A failed call leaves the chosen entry and the sums alone; only a refusal by status undoes them
  // below.
  if (reply.resultCode != 0) return;
  // The board battle's choice is undone.
  PlayerStateModel& m = Board();
  // Takes back what RequestEntryGrowth stored before sending, so that later steps do not find an
  // entry whose battle was refused.
  m.battleEntryId = -1;
  m.growthSum = 0.0f;
  m.growthTotal = 0.0f;
  m.pendingIds.clear();
}

// Nothing is undone on a refusal, because RequestEntryGrowthForHub does not store its entry in
// battleEntryId.
void OnEntryGrowthForHub(CommanderGrowthRequest& reply) {
  if (!ApplyEntryGrowth(reply, 3243)) return;
  ServerApi::RunScreenSteps("RequestEntryGrowthForHub", reply);
}

}  // namespace

void ServerApi::RequestBoardState() {
  ServerCall<"RequestBoardState", BoardStateRequest, kBoardCall, call::Reply<call::Apply<&OnBoardState>>>::Send([](auto&) {});
}

void ServerApi::RequestBoardStateForLauncher() {
  ServerCall<"RequestBoardStateForLauncher", BoardStateRequest, kBoardCall,
             call::Reply<call::Apply<&OnBoardStateForLauncher>>>::Send([](auto&) {});
}

// The request is returned so that the caller can wait for it. Its handler runs no screen steps and
// leaves the view to restore in restoreView.
std::shared_ptr<ServerRequest> ServerApi::RequestBoardStateForWait() {
  return ServerCall<"RequestBoardStateForWait", BoardStateRequest, kBoardCall, call::Reply<call::Apply<&OnBoardStateForWait>>>::Send(
      [](auto&) {});
}

void ServerApi::ApplyBoardState(const BoardStateRequest& r) {
  PlayerStateModel& m = Board();
  m.state = r.state;
  // A bonus becomes a percentage of the base value: 25 gives 125 and -10 gives 90. The sum is made
  // in 64 bits because a bonus near the 32-bit limit would overflow when 100 is added.
  m.percentA = static_cast<float>(int64_t{100} + r.bonusA);
  m.percentB = static_cast<float>(int64_t{100} + r.bonusB);
  m.active = r.overrideOn;
  m.durationOverride = r.overrideValue;
  m.enteredThroughState7 = false;
  if (r.state != BoardState::Chained) {
    ApplyStateContent(m, r, r.state);
    return;
  }
  // A Chained reply carries its real state in subState. With sub-state Sides the model ends in
  // Sides with countdown3 stamped, and this flag is the only trace of the way it was reached.
  m.enteredThroughState7 = true;
  m.state = r.subState;
  // The exception among the sub-states: the model stays in Chained with the flag cleared, and the
  // time goes to countdown6 from secondsState6, not to countdown2.
  if (r.subState == BoardState::Countdown2) {
    Stamp(m.countdown6, r.secondsState6);
    m.state = BoardState::Chained;
    m.enteredThroughState7 = false;
    return;
  }
  // The range test relies on the numeric order of BoardState. A sub-state outside the range is
  // still kept in m.state, but no content is applied for it.
  if (r.subState >= BoardState::Switches && r.subState <= BoardState::SwitchesWithSide) {
    ApplyStateContent(m, r, r.subState);
  }
}

// The reason travels in the request, and OnBoardSync chooses its branch by the mode found in the
// reply. The returned request lets a caller wait for the answer; ApplyBoardHeader and
// OnMarkedEntries ignore it.
std::shared_ptr<ServerRequest> ServerApi::SyncEntryBoard(BoardSyncMode reason) {
  return ServerCall<"SyncEntryBoard", BoardSyncRequest, kBoardWaitingCall, call::Reply<call::Apply<&OnBoardSync>>>::Send(
      [reason](BoardSyncRequest& m) { m.mode = reason; });
}

void ServerApi::RequestMarkedEntries() {
  ServerCall<"RequestMarkedEntries", BoardIdListRequest, kBoardWaitingCall,
             call::Reply<call::Apply<&OnMarkedEntries>>>::Send();
}

void ServerApi::RequestBoardLists() {
  ServerCall<"RequestBoardLists", BoardEntryListsRequest, kBoardCall, call::Reply<call::Apply<&OnBoardLists>>>::Send([](auto&) {});
}

void ServerApi::SetBoardSwitch(bool on) {
  // The stored option is not touched here. It changes only when the reply accepts the new value,
  // so a refusal needs no rollback.
  ServerCall<"SetBoardSwitch", BoardFlagRequest, kBoardCall, call::Reply<call::Apply<&OnBoardSwitch>>>::Send(
      [on](BoardFlagRequest& m) { m.flag = on ? 1 : 0; });
}

// The entry is stored before the request goes out, and OnEntryGrowth sets it back to -1 when the
// status refuses it.
void ServerApi::RequestEntryGrowth(int32_t entryId) {
  // The entry chosen for the board battle: its set-up and reports read it.
  Board().battleEntryId = entryId;
  auto message =
      ServerCall<"RequestEntryGrowth", CommanderGrowthRequest, kBoardCall, call::Reply<call::Apply<&OnEntryGrowth>>>::Send(
          [entryId](CommanderGrowthRequest& m) { m.entryId = entryId; });
  // The reply handler is what normally hides the wait indicator. A dropped request never reaches
  // it, so the drop has to hide the indicator itself.
  detail::HideWaitOnDrop(*message);
}

void ServerApi::RequestEntryGrowthForHub(int32_t entryId) {
  auto message = ServerCall<"RequestEntryGrowthForHub", CommanderGrowthRequest, kBoardCall,
                            call::Reply<call::Apply<&OnEntryGrowthForHub>>>::Send(
      [entryId](CommanderGrowthRequest& m) { m.entryId = entryId; });
  detail::HideWaitOnDrop(*message);
}

// ---- game flow: friendly-battle states and the board value ----

namespace {

// Marks the states as not loaded; OnFriendBattleStates sets the flag again after it has applied
// the new ones.
void ClearFriendBattleStates() { FriendBattleList::Instance().statesLoaded = false; }

void OnFriendBattleStates(BattleEntryStatesRequest& reply) {
  FriendBattleList& list = FriendBattleList::Instance();
  list.ApplyStates(reply);
  list.statesLoaded = true;
}

void OnBoardValue(BoardValueRequest& reply) {
  PlayerData::SetBoardValue(reply.boardValue);
  ServerApi::RunScreenSteps("RequestBoardValue", reply);
}

// The clan switch and the flow value beside the statistics, each as the
// reply gave it; every statistics reply runs it first, also a refused one.
constexpr int32_t kFirstStatisticEvent = 54;

void ApplyStatSwitches(BattleStatsRequest& reply) {
  // Both values are optional, and an absent one leaves the stored value unchanged.
  if (reply.clanSwitch) ModeSlotModel::Instance().clanSwitch = *reply.clanSwitch;
  if (reply.flowValue) FlowLink::Get().KeepStatsValue(*reply.flowValue);
}

// The player's own statistics also count for the achievements: the first
// one as event 54, also from a reply refused after it. Another player's
// statistics count for nothing of the player's.
void ApplyOwnStatSwitches(BattleStatsRequest& reply) {
  ApplyStatSwitches(reply);
  if (reply.firstStatistic) {
    AchievementService::Instance().ReportEvent(kFirstStatisticEvent, 0, *reply.firstStatistic);
  }
}

// The player's own statistics and those of a viewed profile have separate flags, so asking for a
// profile does not make the player's own count as unloaded.
void ClearOwnBattleStats() { BattleStatsModel::Instance().loaded = false; }
void ClearProfileBattleStats() { BattleStatsModel::Instance().otherLoaded = false; }

// Merged, not replaced: a reply without a statistic the client counted
// (a campaign battle's, after its result asked for them again) keeps it.
void ApplyOwnBattleStats(BattleStatsRequest& reply) { BattleStatsModel::Instance().MergeLoaded(reply.statValues); }

void ApplyProfileBattleStats(BattleStatsRequest& reply) {
  BattleStatsModel& stats = BattleStatsModel::Instance();
  // Replaced as a whole, unlike the player's own statistics: the earlier values may belong to
  // another profile, and merging would mix two players.
  stats.otherValues = reply.statValues;
  stats.otherLoaded = true;
}

}  // namespace

void ServerApi::RequestFriendBattleStates() {
  ServerCall<"RequestFriendBattleStates", BattleEntryStatesRequest, CallTraits{},
             call::Reply<call::Apply<&OnFriendBattleStates>>, nullptr, &ClearFriendBattleStates>::Send();
}

void ServerApi::RequestBoardValue(int32_t flag) {
  ServerCall<"RequestBoardValue", BoardValueRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&OnBoardValue>>>::Send([flag](BoardValueRequest& m) { m.flag = flag; });
}

void ServerApi::RequestBattleStats() {
  auto message = ServerCall<"RequestBattleStats", BattleStatsRequest, CallTraits{},
                            call::Reply<call::Apply<&ApplyOwnStatSwitches>, call::Apply<&ApplyOwnBattleStats>,
                                        // The statistics button's own request: the
                                        // open HUD opens the window (the model is
                                        // loaded by then).
                                        call::ScreenSteps<"RequestBattleStats">>,
                            nullptr, &ClearOwnBattleStats>::Send(
      [](BattleStatsRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
  // A refused reply still delivers the switches and the achievement event, but its statistics are
  // not merged.
  ApplyWhenRefused(*message, &ApplyOwnStatSwitches);
}

// The same request and handling as RequestBattleStats without its screen steps, so the numbers can
// be renewed without opening the statistics window.
void ServerApi::RefreshBattleStats() {
  auto message = ServerCall<"RefreshBattleStats", BattleStatsRequest, CallTraits{},
                            call::Reply<call::Apply<&ApplyOwnStatSwitches>, call::Apply<&ApplyOwnBattleStats>>, nullptr,
                            &ClearOwnBattleStats>::Send(
      [](BattleStatsRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
  ApplyWhenRefused(*message, &ApplyOwnStatSwitches);
}

void ServerApi::RequestProfileBattleStats() {
  // This uses the plain switch handler, here and for a refusal, so a viewed profile's first
  // statistic is not reported as an achievement of the player.
  auto message = ServerCall<"RequestProfileBattleStats", BattleStatsRequest, CallTraits{},
                            call::Reply<call::Apply<&ApplyStatSwitches>, call::Apply<&ApplyProfileBattleStats>>,
                            nullptr, &ClearProfileBattleStats>::Send([](BattleStatsRequest& m) {
    // The profile is looked up while the message is being filled; without a target profile the
    // user id is sent empty.
    const PlayerSummary* profile = FriendListService::Instance().GetTargetProfile();
    m.userId = profile != nullptr ? profile->userId : std::string();
  });
  ApplyWhenRefused(*message, &ApplyStatSwitches);
}

}  // namespace game
