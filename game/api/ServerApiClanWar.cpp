// The clan war's server calls: its status, updates and side lists; with them
// the social network's friends, the main scene's frame-loop calls and the
// unit levels and army of the unit stats models.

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
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarPoller.h"
#include "game/models/ClanWarRequests.h"
#include "game/models/ClanWarState.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/ClanStatusTexts.h"
#include "game/net/NamedValueNames.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/board/BoardOptionsRequest.h"
#include "game/net/messages/clan_war/ClanWarBattleLogRequest.h"
#include "game/net/messages/clan_war/ClanWarEntryStatusRequest.h"
#include "game/net/messages/player/ClanWarFlagRequest.h"
#include "game/net/messages/clan_war/ClanWarMemberStatsRequest.h"
#include "game/net/messages/clan_war/ClanWarOptionRequest.h"
#include "game/net/messages/clan_war/ClanWarProgressRequest.h"
#include "game/net/messages/clan_war/ClanWarSearchCancelRequest.h"
#include "game/net/messages/clan_war/ClanWarSearchRequest.h"
#include "game/net/messages/clan_war/ClanWarSideStatsRequest.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/net/messages/clan_war/ClanWarStatusRequest.h"
#include "game/net/messages/home_battle/HomeBattleRunPriceRequest.h"
#include "game/net/messages/player/PublicProfilesRequest.h"
#include "game/net/messages/buffs/UnitLaneActionRequest.h"
#include "game/net/messages/production/UnitProductionFinishNowRequest.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/ui/windows/PopupManager.h"

// ---- clan war status, updates and side lists ---------------------------------

namespace game {
namespace {

// The main scene's two calls, the board flags and the extra battle price, are sent with this
// trait; the clan war calls go out with default traits.
constexpr CallTraits kUrgentCall{.urgent = true};
constexpr CallTraits kRosterWalletCall{.wallet = WalletRecord::All};

// The reply's numbered values get their meaning only here, so a change in the message's field
// order must be matched in this mapping. The state first takes the whole timing, then the tier
// index is set from the same object.
void OnClanWarStatus(ClanWarStatusRequest& m) {
  auto timing = std::make_shared<ClanWarTiming>();
  timing->participating = m.state;
  timing->finished = m.flag;
  timing->tier = m.value3;
  timing->searchSeconds = m.value4;
  timing->phase1Seconds = m.value5;
  timing->phase2Seconds = m.value6;
  timing->phase3Seconds = m.value7;
  // Any negative value becomes the single marker -1000, while zero and above pass unchanged: -5 is
  // stored as -1000, 0 as 0 and 90 as 90. The plain phase3Seconds above keeps its own number.
  timing->phase3Shown = m.value7Copy < 0 ? -1000 : m.value7Copy;
  timing->pollSeconds = m.value8;
  timing->extraValue = m.value9;
  ClanWarState& state = ClanWarState::Instance();
  // The pointer is passed without std::move because the next line still reads the tier through it.
  state.ApplyTiming(timing);
  state.SetTierIndexOf(timing->tier);
}

// Turns the search's reply into a status object for the shared state, then asks for the war status
// anew, so the timing comes from the server and not from this reply.
void OnClanWarEntry(ClanWarSearchRequest& m) {
  auto status = std::make_shared<ClanWarSearchStatus>();
  ClanWarState& state = ClanWarState::Instance();
  // Code 4 is the server's refusal of the search.
  state.ApplySearchAnswered(m.searchState == 4);
  // A refusal never reads searchState into the status: code 4 is stored as -1, and retryAllowed
  // keeps its default. Another code, such as 2, is stored as 2 with the war size the server found.
  if (m.searchState == 4) {
    // The search goes on without an opponent yet, at the tier asked for.
    status->code = -1;
    // The reply is read into the same message object that was sent, so warSize still holds the
    // tier SetClanWarEntry put there.
    status->tier = m.warSize;
    state.MarkSearching();
  } else {
    // Here the size comes from foundWarSize, which can differ from the size asked for; a retry is
    // allowed only when lowerSizeFlag is exactly 1.
    status->code = m.searchState;
    status->tier = m.foundWarSize;
    status->retryAllowed = m.lowerSizeFlag == 1;
  }
  status->opponentName = m.opponentClanName;
  status->opponentEmblem = m.opponentEmblem;
  status->opponentClanId = m.opponentClanId;
  // The status is moved away here, so every field must be filled before this line.
  state.ApplySearchStatus(std::move(status));
  ClanWarState::RequestStatus();
}

void OnClanWarCancelled(ClanWarSearchCancelRequest&) {
  ClanWarState::RequestStatus();
  ClanWarState::Instance().ApplySearchCancelled();
}

// The state takes the room info before the screen steps run, so a step that looks at the state
// finds this reply's room and not the one before it.
void OnClanWarRoom(ClanWarEntryStatusRequest& m) {
  auto info = std::make_shared<ClanWarRoomInfo>();
  info->roomValue = m.entryCount;
  info->roomFlag = m.registered;
  ClanWarState::Instance().ApplyRoomInfo(std::move(info));
  ServerApi::RunScreenSteps("RequestClanWarRoom", m);
}

void OnClanWarOverview(ClanWarSidesRequest& m) {
  // The player's clan's participants belong to the player's clan.
  if (m.ownParticipants) {
    // The participants are shared pointers, so the clan id written here is also seen in the copied
    // list handed to the model further down. It is written before the war state is looked at, and
    // so also when there is no war.
    const int32_t clanId = ClanModel::Instance().GetClanId();
    for (const auto& participant : *m.ownParticipants) participant->clanId = clanId;
  }
  // Zero and negative states both count as no war. The model keeps the participants and summaries
  // it had, since the return comes before any of them is replaced.
  if (m.warState <= 0) {
    // No war: the war overview leaves.
    ServerApi::RunScreenSteps("RefreshClanWarOverview.NoWar", m);
    return;
  }
  // The participants go in first, and the side shown, the summaries and the option lists follow.
  // Keep that order when adding a step that needs the participants.
  ClanWarModel& model = ClanWarModel::Instance();
  // A list the reply left out becomes an empty one, so the model always gets two lists and old
  // participants are not kept by a missing field.
  model.ApplyParticipants(m.ownParticipants.value_or(std::vector<std::shared_ptr<ClanWarOwnParticipant>>{}),
                          m.opponentParticipants.value_or(std::vector<std::shared_ptr<ClanWarOpponentParticipant>>{}));
  ClanWarModel::ShowSideOfPhase();
  // These are plain pointers into objects the message goes on owning, so they are good only as
  // long as the message lives.
  model.ApplySummaries(m.ownSummary.get(), m.opponentSummary.get());
  model.SetWarRecord(m.rewards);
  model.SetSelectedValue(m.selectedOption);
  ClanWarModel::ShowWarValue(m.selectedOption);
  // As with the participants, an option list missing from the reply is shown as an empty list.
  ClanWarModel::ShowWarLists(m.offeredOptions.value_or(std::vector<int32_t>{}),
                             m.markedOptions.value_or(std::vector<int32_t>{}));
}

// Takes the option from the reply's selectedOption, not from the option that was sent, so what is
// shown is the server's answer even if it kept another choice.
void OnClanWarReward(ClanWarOptionRequest& m) {
  ClanWarModel::Instance().SetSelectedValue(m.selectedOption);
  ClanWarModel::ShowWarValue(m.selectedOption);
}

void OnClanWarUpdate(ClanWarProgressRequest& m) { ClanWarPoller::Instance().ApplyReply(m); }

// The members' values into their participant entries and the side values,
// member by member as the reply gave them.
void ApplyWarMemberValues(ClanWarMemberStatsRequest& m) {
  // Without a member list there is nothing to apply. This function runs for complete replies
  // through OnWarLineups and for refused ones through the step added in RequestWarLineups.
  if (!m.members) return;
  ClanWarModel& model = ClanWarModel::Instance();
  for (const ClanWarMemberStatsEntry& e : *m.members) {
    // An id the model does not know is skipped and the loop goes on, so one unknown member does
    // not cost the others their values.
    std::shared_ptr<ClanWarParticipant> participant = model.FindParticipant(e.userId);
    if (!participant) continue;
    // Each value is optional: one the reply did not give leaves the entry's earlier value in
    // place. A member with only a level changes its level and nothing else.
    if (e.markerNumber) participant->markerNumber = *e.markerNumber;
    if (e.level) participant->level = *e.level;
    // The two side values are kept by the model under the user id, while the other values are
    // written straight into the participant entry.
    if (e.sideValueA) model.SetSideValueA(e.userId, *e.sideValueA);
    if (e.sideValueB) model.SetSideValueB(e.userId, *e.sideValueB);
    if (e.lineupValue1) participant->lineupValue1 = *e.lineupValue1;
    if (e.lineupValue2) participant->lineupValue2 = *e.lineupValue2;
  }
}

// Writes the values first, so the participants collected afterwards already carry them, then hands
// the ranking and the collected entries to the clan war requests.
void OnWarLineups(ClanWarMemberStatsRequest& m) {
  ApplyWarMemberValues(m);
  ClanWarMemberStats stats;
  stats.ranking = m.ranking;
  if (m.members) {
    const ClanWarModel& model = ClanWarModel::Instance();
    // Makes the list present even if it stays empty. A reply without members leaves it absent,
    // while one with three incomplete members gives a present, empty list.
    stats.members.emplace();
    for (const ClanWarMemberStatsEntry& e : *m.members) {
      // An entry the reply did not finish still had its known values applied above, but it is not
      // listed among the side's members.
      if (!e.complete) continue;
      if (std::shared_ptr<ClanWarParticipant> participant = model.FindParticipant(e.userId)) {
        stats.members->push_back(std::move(participant));
      }
    }
  }
  // The details live on this function's stack, so the pointer must not be kept after the call.
  // Kind 1 is the own side, as RequestWarLineups sets it.
  ClanWarRequests::Instance().ApplySideDetails(&stats, m.kind == 1);
}

void OnAttackList(ClanWarBattleLogRequest& m) {
  // The kind set at sending decides which side's battles these are: 1 is the own side, and any
  // other value is taken as the opponent's.
  if (m.kind == 1) {
    ClanWarRequests::Instance().ApplyOwnBattles(m.entries);
  } else {
    ClanWarRequests::Instance().ApplyOpponentBattles(m.entries);
  }
}

void OnWarSummaryLists(ClanWarSideStatsRequest& m) { ClanWarRequests::Instance().ApplyStats(m.ownStats, m.opponentStats); }

void OnClanWarAvailability(ClanWarFlagRequest& m) { ClanWarState::Instance().ApplyFeatureState(m.value); }

}  // namespace

// Reads nothing from the message; it only has the room info asked for again, so the room comes
// from its own reply.
void ServerApi::detail::OnClanWarEntrySet(ServerRequest&) { ClanWarState::RequestRoomInfo(); }

// Gives code outside this file a way to the handler above, which is local to this file.
void ServerApi::detail::ApplyClanWarRoom(ClanWarEntryStatusRequest& message) {
  // Only the heads-up display's clan war buttons open the launcher with the
  // room (its step of that call); the clan window's and the room's own
  // requests change the models.
  OnClanWarRoom(message);
}

void ServerApi::detail::ApplyClanWarOverview(ClanWarSidesRequest& message) { OnClanWarOverview(message); }

void ServerApi::RequestClanWarStatus() {
  ServerCall<"RequestClanWarStatus", ClanWarStatusRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarStatus>>>::Send(
      [](auto&) {});
}

// The filler captures the arguments by reference, so it must run before Send returns, as it does
// for the other calls here that take arguments.
void ServerApi::SetClanWarEntry(int32_t tier, int32_t option) {
  ServerCall<"SetClanWarEntry", ClanWarSearchRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarEntry>>>::Send(
      [&](auto& m) {
        m.warSize = tier;
        m.searchOption = option;
      });
}

void ServerApi::RefreshClanWar() {
  ServerCall<"RefreshClanWar", ClanWarSearchCancelRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarCancelled>>>::Send(
      [](auto&) {});
}

void ServerApi::RequestClanWarRoom() {
  ServerCall<"RequestClanWarRoom", ClanWarEntryStatusRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarRoom>>>::Send(
      [](auto&) {});
}

void ServerApi::RefreshClanWarOverview() {
  ServerCall<"RefreshClanWarOverview", ClanWarSidesRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarOverview>>>::Send(
      [](auto&) {});
}

void ServerApi::RequestClanWarReward(int32_t value) {
  ServerCall<"RequestClanWarReward", ClanWarOptionRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarReward>>>::Send([&](auto& m) { m.option = value; });
}

void ServerApi::RequestClanWarUpdate() {
  ServerCall<"RequestClanWarUpdate", ClanWarProgressRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarUpdate>>>::Send(
      [](auto&) {});
}

// The side is sent as 1 or 2, and the ids are those the model holds at the moment of sending. The
// handler reads the kind back from the same message to know whose details came.
void ServerApi::RequestWarLineups(bool ownSide) {
  auto message =
      ServerCall<"RequestWarLineups", ClanWarMemberStatsRequest, CallTraits{}, call::Reply<call::Apply<&OnWarLineups>>>::Send(
          [&](auto& m) {
            m.kind = ownSide ? 1 : 2;
            m.participantIds = ClanWarModel::Instance().GetParticipantIds();
          });
  // A refused reply uses the smaller step: the values read so far reach the participants, but no
  // side details are handed on, since the list may be cut short.
  ApplyWhenRefused(*message, &ApplyWarMemberValues);
}

void ServerApi::RequestAttackList(bool ownSide) {
  ServerCall<"RequestAttackList", ClanWarBattleLogRequest, CallTraits{}, call::Reply<call::Apply<&OnAttackList>>>::Send(
      [&](auto& m) { m.kind = ownSide ? 1 : 2; });
}

void ServerApi::RequestWarSummaryLists() {
  ServerCall<"RequestWarSummaryLists", ClanWarSideStatsRequest, CallTraits{}, call::Reply<call::Apply<&OnWarSummaryLists>>>::Send(
      [](auto&) {});
}

void ServerApi::RequestClanWarAvailability() {
  ServerCall<"RequestClanWarAvailability", ClanWarFlagRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarAvailability>>>::Send(
      [](auto&) {});
}

// ---- the social network's friends ----

void ServerApi::RequestFriendGameData(const std::vector<PlayerSummary>* friends) {
  // With no friends to ask about, no request is sent. The bridge is still told at once, so it gets
  // an answer on this path too.
  if (friends == nullptr || friends->empty()) {
    FacebookGameBridge::ApplyFriendGameData(nullptr);
    return;
  }
  ServerCall<"RequestFriendGameData", PublicProfilesRequest, CallTraits{},
             call::Reply<call::Apply<&detail::OnFriendGameData>>>::Send([&](auto& m) {
    // The list is read only while the message is filled; the message keeps its own ids, so the
    // friends need not outlive this call.
    for (const PlayerSummary& entry : *friends) m.userIds.push_back(entry.userId);
  });
}

// Builds one summary for each profile, in the reply's order. The bridge gets a pointer even when
// the reply holds no profiles, unlike the null of the path without friends.
void ServerApi::detail::OnFriendGameData(PublicProfilesRequest& message) {
  std::vector<PlayerSummary> players;
  players.reserve(message.profiles.size());
  for (const PublicProfile& profile : message.profiles) {
    PlayerSummary player;
    player.nickname = profile.nickname;
    player.userId = profile.userId;
    player.avatar = profile.avatarId;
    player.extraText = profile.profileText;
    player.level = profile.playerLevel;
    player.clanId = profile.clanId;
    // Membership is derived from the clan id: 0 means no clan, and any other id sets the flag.
    player.inClan = profile.clanId != 0;
    // An empty name or badge is not copied, so the summary's own default stands for a player
    // without one.
    if (!profile.clanName.empty()) player.clanName = profile.clanName;
    if (!profile.clanBadge.empty()) player.clanBadge = profile.clanBadge;
    players.push_back(std::move(player));
  }
  // The list is local to this function, so the pointer is good only during this call.
  FacebookGameBridge::ApplyFriendGameData(&players);
}

// ---- main scene frame loop ----

void ServerApi::RequestBoardFlags() {
  ServerCall<"RequestBoardFlags", BoardOptionsRequest, kUrgentCall, call::Reply<call::Apply<&detail::OnPlayerState>>>::Send(
      [](auto&) {});
}

void ServerApi::detail::OnPlayerState(BoardOptionsRequest& message) {
  // A nonzero result leaves both flags as they were, so a failed answer does not switch anything
  // off.
  if (message.resultCode != 0) return;
  PlayerStateModel& state = PlayerStateModel::Instance();
  // Each flag is set by one exact value: optionA 2 makes the state active, while 1 or 3 makes it
  // inactive. The notice likewise needs optionB to be 1.
  state.active = message.optionA == 2;
  state.boardNotice = message.optionB == 1;
}

namespace {
// Runs as part of sending the price request, so a price from an earlier request is not taken for
// the new one's answer.
void ClearEntryPrice() { BattleState::Instance().entryPriceReceived = false; }
}  // namespace

void ServerApi::RequestExtraBattlePrice() {
  auto message = ServerCall<"RequestExtraBattlePrice", HomeBattleRunPriceRequest, kUrgentCall,
                            call::Reply<call::Apply<&detail::OnExtraBattlePrice>>, nullptr, &ClearEntryPrice>::Send();
  // A dropped reply never sets entryPriceReceived, so this second flag lets whoever waits tell a
  // lost answer from one still on its way.
  if (message) AddFailureStep(*message, [](ServerRequest&) { BattleState::Instance().ladderReplyDropped = true; });
}

void ServerApi::detail::OnExtraBattlePrice(HomeBattleRunPriceRequest& message) {
  BattleState& state = BattleState::Instance();
  // The price is stored before the received flag is raised, so a reader that sees the flag also
  // finds the new price.
  state.SetEntryPrice(message.price);
  state.entryPriceReceived = true;
}

// ---- unit levels and the army (unit stats models) ----
namespace {

constexpr CallTraits kUnitLevelFreeCall{.waiting = true};

}  // namespace

// The caller names only the unit type. The message needs its index and its lane, and the lane is
// looked up at sending from the unit stats.
void ServerApi::FinishUnitLevelFree(TroopType unitType) {
  ServerCall<"FinishUnitLevelFree", UnitLaneActionRequest, kUnitLevelFreeCall,
             call::Reply<call::Apply<&detail::OnUnitLevelFreeFinished>>>::Send([&](auto& m) {
    m.unitType = TroopIndex(unitType);
    m.lane = UnitStatsModel::GetLaneOfType(unitType);
  });
}

// Takes nothing from the reply, so the unit's level and lane are not changed here when the answer
// comes.
void ServerApi::detail::OnUnitLevelFreeFinished(UnitLaneActionRequest& /*message*/) {}

}  // namespace game
