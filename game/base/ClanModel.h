#pragma once
// The player's clan: the clan id (0 while the player is in no clan), the
// mark of a chat post in progress, and the feature lobby's offers and
// current reward, which the lobby replies write. The clan calls' part: the
// own and the viewed clan, the lists the clan screens page through with
// their requested / ready marks, the request in flight, and the squad and
// donation state.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"

#include "game/base/ModelBase.h"
#include "game/base/Squad.h"
#include "game/net/messages/ClanData.h"

namespace game {

// One offer of the feature lobby.
struct LobbyOffer {
  int32_t id = 0;
  int32_t offerId = 0;
  std::string nickname;
  std::string endTime;  // server seconds as decimal text
  int32_t premiumPrice = 0;
  float ratio = 0.0f;
};

// An item of a reward and its amount.
struct RewardItemAmount {
  int32_t itemId = 0;
  int32_t amount = 0;
};

// A reward: resources 1 to 3, premium, a further amount, counter points, items.
struct RewardBundle {
  int32_t amounts[6] = {};
  std::vector<RewardItemAmount> items;
};

// One member of a clan as the clan screens keep it.
struct ClanMember {
  ClanMemberData record;
  int32_t rank = 3;  // 1 leader, 2 officer, 3 member
  // The member has an open request (from the clan details), and its value.
  bool hasOpenRequest = false;
  int32_t openRequestValue = 0;
};

// One clan with its members by user id.
struct ClanInfo {
  ClanData clan;
  engine::OrderedMap<std::string, ClanMember> members;
};

class ClanInfoRequest;

class ClanModel : public ModelBase {
 public:
  using SuccessCallback = std::function<void()>;
  using FailureCallback = std::function<void(int64_t code)>;

  static ClanModel& Instance() { return InstanceOf<ClanModel>(); }

  void Reset() override {
    clanId_ = 0;
    remainingTime_ = 0;
    remainingTimeReceivedAt_ = 0;
    waitingForPost = false;
    lobbyOffers.clear();
    offerNoticeIds.clear();
    currentReward = RewardBundle{};
    directoryNumber_ = 0;
    memberDirectory_.clear();
    percentValue = 0;
    lineupCommanderId = 0;
    ResetClanState();
    ownClanName.clear();
    ownClanEmblemId = 0;
    ownMemberRank = 3;
  }

  int32_t GetClanId() const { return clanId_; }
  bool IsInClan() const { return clanId_ != 0; }
  // Also the own clan's id.
  void SetClanId(int32_t clanId) {
    clanId_ = clanId;
    ownClan.clan.clanId = clanId;
  }

  // ---- the clan request in flight ----
  // A clan screen begins a request before it calls the server API: busy,
  // no reply yet, the wait indicator up. The reply handler ends it; the
  // clan window's frame step then hides the indicator and runs a callback.
  void BeginRequest(SuccessCallback onSuccess, FailureCallback onFailure);
  // The reply arrived with this code; true for 0 (success).
  bool EndRequest(int64_t code);
  // A request whose command the transport dropped: nothing is waited for any
  // more, the indicator goes and the failure callback runs with the code.
  void AbandonRequest(int64_t code);

  // ---- reply appliers ----
  // The own clan from a clan info reply: clan 0 leaves the clan; otherwise
  // the clan and its members, the player's own record among them.
  void ApplyOwnClan(const ClanInfoRequest& message);
  // The clan the player looks at, with its members.
  void ApplyViewedClan(const ClanInfoRequest& message);
  // The members' open request values by user id; the own clan's members that
  // have one are marked.
  void ApplyMemberTimes(const std::vector<ClanMemberValueEntry>& entries);
  // The search results; an empty result says so in a box.
  void ApplySearchResults(const std::vector<ClanData>& clans);
  void ApplyApplications(const std::vector<ClanPlayerEntry>& entries);
  void ApplyInvitations(const std::vector<ClanPendingEntry>& entries);
  // The clan's squads by owner, the player's own left out.
  void ApplyClanSquads(const std::vector<Squad>& squads, const std::string& ownUserId);
  // Keeps the new name until the server accepts it, then sends it.
  void RenameAndSend(const std::string& name);
  // The accepted new name becomes the own clan's.
  void ApplyRename();

  bool inClan = false;
  int32_t lastOutcome = 0;
  ClanInfo ownClan;
  ClanMember ownMember;
  ClanInfo viewedClan;
  bool viewedClanRequested = false;
  bool viewedClanReady = false;
  bool detailsRequested = false;
  bool detailsReady = false;
  bool memberSquadsRequested = false;
  bool memberSquadsReady = false;
  bool applicantsRequested = false;
  bool applicantsReady = false;
  bool entriesRequested = false;
  bool entriesReady = false;
  // The clan id the applications list came with.
  int32_t applicantsClanId = 0;
  std::vector<ClanData> clanList;
  engine::OrderedMap<int32_t, ClanPlayerEntry> applicants;
  engine::OrderedMap<std::string, ClanMemberValueEntry> memberRequests;
  engine::OrderedMap<int32_t, ClanPendingEntry> entryRecords;
  // The request in flight.
  bool waitingForReply = false;
  bool replyArrived = false;
  int64_t lastResultCode = 0;
  SuccessCallback onSuccess;
  FailureCallback onFailure;
  // The clan's timed action: its start (server seconds) once a reply told it.
  int32_t requestCooldownStart = 0;
  bool requestCooldownKnown = false;
  // Seconds until the player may join a clan, and its request in flight.
  float joinCooldownSeconds = 0.0f;
  bool joinCooldownRequested = false;
  // The member squad selected for donating, the squads that take donations
  // and the members' open squad requests, by owner user id.
  Squad donationTarget;
  engine::OrderedMap<std::string, Squad> memberSquads;
  engine::OrderedMap<std::string, Squad> openSquadRequests;
  // The last donation: its status and three counters.
  int32_t donationStatus = 0;
  int32_t donationCounters[3] = {};
  std::string pendingName;

  // The clan's remaining-time value as the server last sent it, and when it
  // came (real seconds since start-up, truncated), so the time left can be
  // counted down from there.
  void SetRemainingTime(int32_t value, int32_t receivedAt) {
    remainingTime_ = value;
    remainingTimeReceivedAt_ = receivedAt;
  }
  int32_t GetRemainingTime() const { return remainingTime_; }
  int32_t GetRemainingTimeReceivedAt() const { return remainingTimeReceivedAt_; }
  bool waitingForPost = false;
  // The own clan's name and emblem id and the player's rank in it (1 leader,
  // 2 officer, 3 member).
  std::string ownClanName;
  int32_t ownClanEmblemId = 0;
  int32_t ownMemberRank = 3;
  // A percentage the player-info reply (command 120001) brings.
  int32_t percentValue = 0;
  // The last commander a war lineup reply named (0 before its first).
  int32_t lineupCommanderId = 0;
  std::vector<LobbyOffer> lobbyOffers;
  std::vector<int32_t> offerNoticeIds;  // emptied when an offer is new
  RewardBundle currentReward;

  // The short entries of the clan's members (member id to its joined texts)
  // and the number that came with them.
  void SetDirectoryNumber(int32_t number) { directoryNumber_ = number; }
  int32_t GetDirectoryNumber() const { return directoryNumber_; }
  void ClearMemberDirectory() { memberDirectory_.clear(); }
  // False, leaving the table alone, when the member is there already.
  bool AddMemberDirectoryEntry(const std::string& memberId, std::string text) {
    if (memberDirectory_.contains(memberId)) return false;
    memberDirectory_.insert_or_assign(memberId, std::move(text));
    return true;
  }
  const engine::OrderedMap<std::string, std::string>& GetMemberDirectory() const { return memberDirectory_; }

 private:
  friend class ModelBase;
  ClanModel() = default;

  int32_t clanId_ = 0;
  int32_t remainingTime_ = 0;
  int32_t remainingTimeReceivedAt_ = 0;
  int32_t directoryNumber_ = 0;
  engine::OrderedMap<std::string, std::string> memberDirectory_;

  void ResetClanState();
};

}  // namespace game
