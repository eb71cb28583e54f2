#pragma once
// The feature lobby, clan entry, event time, clan badge and offer, and inbox
// calls of ServerApi; game/api/ServerApi.h says how every call is made.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/json/JsonData.h"

namespace game {

class ClanDailyActionRequest;
class ClanMemberDirectoryRequest;
class ClanResourceRequest;
class ClientSwitchRequest;
class InboxClaimRequest;
class InboxCountsRequest;
class InboxEntryClaimRequest;
class InboxListRequest;
class InboxMarkRequest;
class LobbyEntryCheckRequest;
class LobbyEntryDetailRequest;
class LobbyFlagRequest;
class LobbyFullStateRequest;
class LobbyKindEntriesRequest;
class LobbyKindListRequest;
class LobbyRewardClaimRequest;
class LobbySelectionRequest;
class LobbySelectionUpdateRequest;
class LobbyStateRequest;
class LobbySummaryRequest;

namespace ServerApi {

// ---- the feature lobby (FeatureLobbyModel), all urgent ----
// A kind is the lobby's kind text of the command: 410003 takes the yes
// text for troops and the no text for commanders; 410004 and 410005 the
// unit and commander kind texts.
// 410001: the schedule.
void RequestLobbySchedule();
// 410002 behind the wait indicator; detail 1 also asks for the pools, the
// offer values and the status.
void RequestLobbyState(int32_t detail);
// 410003 behind the wait indicator: a new pool of the kind for premium.
void RerollLobbyPool(std::string_view kind);
// 410004 behind the wait indicator: picks the entry (its id as decimal text).
void PickLobbyEntry(std::string_view kind, int32_t entryId);
// 410005 behind the wait indicator: changes an entry of the kind.
void UpdateLobbyEntry(std::string_view kind, const std::string& entryText);
// 410006 behind the wait indicator: the lineup is final.
void ConfirmLobbyLineup();
// 410008 behind the wait indicator; the rewards go to the reward grid.
void ClaimLobbyReward(int32_t rewardId);
// 410011 behind the wait indicator: the run starts over.
void ResetLobby();
// 410012: whether the player may take part now.
void RequestLobbyJoinState();
// 410013 behind the wait indicator: the current stage's battle.
void StartLobbyStage();

// ---- event times, clan gifts, the server feature switch, placements ----
// All urgent, none waits. 410014: the game flow's three effect end times.
void RequestEventTimes();
// 410015: the clan gifts into the clan model (a new one marked in the
// preferences), shown by an open clan window.
void RequestClanGifts();
// 410016: a gift claimed (the premium paid, 0 when free) or discarded
// (flag 1); the reply's reward is the clan model's current reward, and a
// claim's reply is presented by an open clan window.
void ClaimClanGift(int32_t giftId, int32_t premiumPaid, int32_t discard);
// 410017: ClientSettings' server feature switch.
void RequestFeatureSwitch();
// 410018: the battle state's placement values (its reader fills them).
void RequestPlacementValues();

// ---- clan badge and member offers, all urgent, none waits ----
// 220028: the badge chosen (its position from 1); an accepted one starts
// the one-day wait.
void SetClanBadge(int32_t badge);
// 220029: the clan members' rows (the reader refills the clan model's
// member table). The key rides in the message: a member's key opens that
// member's offer window, an empty one redraws an open clan window.
void SendClanMemberData(const std::string& key);
// 220030: pays a member's offer in the resource the row names ("1" to "3").
void BuyClanOffer(const std::string& memberKey, const std::string& resourceKind);

// ---- the inbox (InboxModel), all urgent ----
// 420001: one opening of the inbox. A reply holding expired entries asks
// for one purge first; the list shown after it is shown whatever it holds.
void RequestInbox();
// 420007: the server drops expired entries; its reply asks for the list.
void PurgeExpiredInbox();
// 420002: an entry was read.
void MarkInboxEntryRead(int32_t entryId);
// 420005 behind the wait indicator: deletes an entry.
void DeleteInboxEntry(int32_t entryId);
// 420006: the two counters of the inbox badge.
void RequestInboxCounts();
// 420003 and 420004 behind the wait indicator: one entry's or every
// entry's rewards; both ask for the player data again.
void ClaimInboxEntry(int32_t entryId);
void ClaimAllInbox();
// 420008 behind the wait indicator: a typed text and what it is about.
// Results -1, -2, -4 and -5 show a box.
void SubmitCode(const JsonData& target, const std::string& text);
// What the lobby and inbox calls keep between a request and its reply.
struct LobbyCallState {
  // Set by an inbox reply that asked for the purge, cleared by the next
  // opening: one purge per opening, whatever the clocks say.
  bool inboxPurgeSent = false;
};
LobbyCallState& LobbyCalls();

// What only the calls themselves and their declarations name.
namespace detail {

void OnLobbySchedule(LobbySummaryRequest& message);
void OnLobbyState(LobbyFullStateRequest& message);
void OnLobbyRerolled(LobbyKindListRequest& message);
void OnLobbyPicked(LobbyKindEntriesRequest& message);
void OnLobbyUpdated(LobbySelectionUpdateRequest& message);
void OnLobbyLineupConfirmed(LobbyFlagRequest& message);
void OnLobbyRewardClaimed(LobbyEntryDetailRequest& message);
void OnLobbyReset(LobbyStateRequest& message);
void OnLobbyJoinState(LobbyEntryCheckRequest& message);
void OnLobbyStageStarted(LobbySelectionRequest& message);
void OnClanEntryAnswered(LobbyRewardClaimRequest& message);
void OnFeatureSwitch(ClientSwitchRequest& message);
void OnClanBadgeSet(ClanDailyActionRequest& message);
// The member table from the reply, as far as it was read (also refused).
void ApplyClanMemberDirectory(ClanMemberDirectoryRequest& message);
void OnClanMemberData(ClanMemberDirectoryRequest& message);
void OnClanOfferBought(ClanResourceRequest& message);
void SendInboxRequest();
void OnInbox(InboxListRequest& message);
void OnInboxCounts(InboxCountsRequest& message);

}  // namespace detail
}  // namespace ServerApi

}  // namespace game
