#pragma once
// The client's picture of the clan feature: the player's own clan with its
// members, a clan the player looks at, the player's own member record, the
// lists the clan screens page through (with requested / ready marks), the
// clan request in flight, the squads of other members that take donations
// and a few server timers. The model holds no authority: it mirrors the
// replies of the clan commands (the appliers below), plus the local changes
// the screens make right after a successful reply.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"

#include "game/core/ListenerList.h"
#include "game/core/ModelBase.h"
#include "game/models/Squad.h"
#include "game/net/messages/clan/ClanData.h"

namespace engine {
class Texture;
}  // namespace engine

namespace game {

class ClanInfoRequest;
class ClanMemberValuesRequest;
class ClanPendingListRequest;
class ClanPlayerEntryListRequest;
class ClanSearchRequest;
class ClanSquadListRequest;
class SquadStateRequest;

// One entry of the timed list (command 410015).
struct ClanTimedEntry {
  int32_t id = 0;
  int32_t offerId = 0;
  std::string nickname;
  std::string endTime;  // server seconds as decimal text
  int32_t premiumPrice = 0;
  float ratio = 0.0f;
  int32_t thirdValue = 0;  // no reply fills it; the claim's analytics carry it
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

// One member of a clan, or one join applicant.
struct ClanMember {
  std::string userId;
  std::string nickname;
  std::string avatarId;
  std::string displayText;
  int32_t level = 0;
  int32_t joinTime = 0;  // server Unix seconds
  int32_t rank = 3;      // 1 leader, 2 officer, 3 member
  int32_t donationCount = 0;
  int32_t donationTotal = 0;
  int32_t score = 0;
  int32_t extraValue = 0;
  bool hasOpenRequest = false;
  int32_t openRequestValue = 0;
  int32_t extraValue2 = 0;
  int64_t openRequestTimeMs = 0;
  int32_t extraValue3 = 0;
  std::array<bool, 6> statusFlags{};  // flags 1 to 6 at 0 to 5
  // The status flag that says the member takes part on the entry board.
  static constexpr int32_t kBoardFlag = 4;

  // Text ids 59, 60, 61 for ranks 1, 2, 3; the empty text for any other rank.
  std::string GetRankText() const;
  bool GetStatusFlag(int32_t flag) const { return flag >= 1 && flag <= 6 && statusFlags[flag - 1]; }
};

// One clan.
struct ClanInfo {
  int32_t id = 0;  // 0: no clan
  std::string name;
  int32_t emblem = 0;
  int32_t level = 0;  // stored: from the experience, or the list reply's
  int32_t experience = 0;
  int32_t score = 0;
  ClanJoinMode joinMode = ClanJoinMode::Open;
  int32_t requiredLevel = 0;
  int32_t requiredScore = 0;
  std::string description;
  int32_t memberCount = 0;
  int32_t memberCapacity = 0;
  engine::OrderedMap<std::string, ClanMember> members;  // by user id
  int32_t ownClanValue = 0;
  bool anyMemberFlagged = false;

  // Experience 0 with its level recomputed and then set to 1, description
  // empty, required level 1 and score 0, no members.
  void Reset();
  // Stores the experience and the level the clan level table gives for it.
  void SetExperience(int32_t value);
  // The level of the stored experience, from the table on each call.
  int32_t GetLevel() const;
  int32_t GetStoredLevel() const { return level; }
  // The member limit of the level's row; 0 without the row.
  int32_t GetMemberCapacity() const;
  // With members, their summed score (also stored); without, the stored score.
  int32_t GetScore();
  int32_t CountMembers() const { return static_cast<int32_t>(members.size()); }
  bool MeetsRequiredLevel(int32_t value) const { return value >= requiredLevel; }
  bool MeetsRequiredScore(int32_t value) const { return value >= requiredScore; }
  void SetMemberRank(const std::string& userId, int32_t rank);
  void RemoveMember(const std::string& userId);
  // Status flag 1 of the signed-in player's record, when present.
  void SetOwnStatusFlag1(bool value);
  void SetJoinSettings(ClanJoinMode mode, int32_t minLevel, int32_t minScore);
  std::shared_ptr<engine::Texture> LoadEmblemIcon() const;
};

// An open request of a member (command 220021).
struct ClanMemberRequest {
  int32_t value = 0;
  std::string userId;
  int64_t time = 0;  // seconds
};

// One entry of the pending list (command 220022), as the reply gives it.
using ClanEntryRecord = ClanPendingEntry;

// The answers the server gives as `ClanModel::lastOutcome`, one set per
// command: the same number means something else in each, and numbers none
// names are kept as they came.
// The answer to joining an open clan (command 220005).
enum class ClanJoinAnswer : int32_t {
  Joined = 1,
  ClanFull = 2,
  Refused = 3,
  NotTakingMembers = 4,
  NowByApplication = 5,  // the clan switched to applications without requirements
};
// The answer to accepting an invitation (command 220023).
enum class ClanInvitationAnswer : int32_t { Joined = 1, ClanFull = 2, InvitationGone = 3, NotTakingMembers = 4 };
// The answer to accepting an applicant (command 220008).
enum class ClanApplicantAnswer : int32_t {
  Joined = 1,
  InOtherClan = 2,
  RequestGone = 3,
  ClanFull = 4,
  CannotJoinYet = 5,
  LeftClanFeature = 6,
};

class ClanModel : public ModelBase {
 public:
  using SuccessCallback = std::function<void()>;
  using FailureCallback = std::function<void(int64_t code)>;

  static constexpr int64_t kOwnClanRefreshMs = 10000;
  static constexpr int32_t kMaxNameLength = 16;
  static constexpr int32_t kRequiredLevelLowest = 1;
  static constexpr int32_t kRequiredLevelHighest = 150;
  static constexpr int32_t kRequiredScoreLowest = 0;
  static constexpr int32_t kRequiredScoreHighest = 10000;

  static ClanModel& Instance() { return InstanceOf<ClanModel>(); }

  // A clan notice that waits for the own base: showing the own base clears it.
  bool noticePending = false;
  // The own clan takes the battle list's first type of challenge, as its
  // record says (cleared out of a clan).
  bool challengeFlag = false;

  // After a new sign-in: out of any clan, no cooldown state, no request in
  // flight, the own clan reset and the member lists emptied. The viewed
  // clan, the own member record, the clan list, the timers and the loaded
  // marks keep their values.
  void Reset() override;
  // Every field back to its value at creation (tests share the singleton).
  static void ResetToStart();

  // ---- access and state ----
  int32_t GetClanId() const { return ownClan.id; }
  bool IsInClan() const { return ownClan.id != 0; }
  // Also reported to analytics as a user attribute.
  void SetClanId(int32_t clanId);
  // The main building reaches the clan unlock level, the clan switch is on
  // and the player has a clan.
  static bool IsClanFeatureActive();
  // True before the first own clan; after it, true once more than 10000 ms
  // passed since the last true (which restarts the interval).
  bool ShouldRefreshOwnClan();
  ClanMember* FindMember(const std::string& userId) { return ownClan.members.find(userId); }
  static bool IsOwnUserId(const std::string& userId) { return userId == Instance().ownMember.userId; }
  bool HasFreeSlot() const { return ownClan.CountMembers() < ownClan.GetMemberCapacity(); }
  // Text ids 59 for rank 1, 60 for 2, 61 for any other.
  static std::string GetRankText(int32_t rank);
  int32_t GetApplicantCount() const { return static_cast<int32_t>(applicants.size()); }
  std::optional<std::string> GetApplicantName(int32_t entryId) const;
  std::optional<std::string> GetEntryText(int32_t entryId) const;
  void RemoveEntryRecord(int32_t entryId) { entryRecords.erase(entryId); }
  bool HasMemberRequest(const std::string& userId) const { return memberRequests.contains(userId); }

  // ---- the entry board flag ----
  // Raised after the server took a member's board flag, with the member's
  // user id and the flag. A listener added or removed while it is raised
  // takes effect from the next one. The handle removes it; handles are never
  // reused. Listeners belong to whoever added them: the test reset keeps them.
  using BoardFlagListener = std::function<void(const std::string& userId, bool on)>;
  int64_t AddBoardFlagListener(BoardFlagListener listener);
  void RemoveBoardFlagListener(int64_t handle);
  // The server took the flag (command 430011): the own record (for the own
  // user id) and the member list's record of that member take it, then the
  // listeners hear of it.
  void ApplyMemberBoardFlag(const std::string& userId, bool on);

  // ---- the clan request in flight ----
  // A clan screen begins a request before it calls the server API: both
  // callbacks kept, waiting, no reply yet, the wait indicator up (not for
  // the quiet form). The reply handler completes it; the screen polls
  // TakeReply each frame and then invokes a callback.
  void BeginRequest(SuccessCallback success, FailureCallback failure);
  void BeginRequestQuiet(SuccessCallback success, FailureCallback failure);
  // The reply arrived with this code; true for 0 (success).
  bool CompleteRequest(int64_t code);
  // When waiting and a reply arrived: both cleared, the indicator hidden, true.
  static bool TakeReply();
  void InvokeSuccess();
  void InvokeFailure();
  // A request whose command the transport dropped: nothing is waited for any
  // more, the indicator goes and the failure callback runs with the code.
  void AbandonRequest(int64_t code);
  // The screen that began the request is gone: its callbacks are dropped
  // unrun, nothing is waited for and the indicator goes.
  void ForgetRequest();

  // ---- reply appliers ----
  void ApplyOwnClan(const ClanInfoRequest& message);
  void ApplyViewedClan(const ClanInfoRequest& message);
  // A screen that shows the viewed clan listens while it is open; every
  // reply about it (also one without a clan) tells the listeners.
  using ViewedClanListener = std::function<void()>;
  static int64_t AddViewedClanListener(ViewedClanListener listener);
  static void RemoveViewedClanListener(int64_t handle);
  static void NotifyViewedClan();
  void ApplyClanList(const ClanSearchRequest& message);
  void ApplyApplicants(const ClanPlayerEntryListRequest& message);
  void ApplyMemberRequests(const ClanMemberValuesRequest& message);
  void ApplyMemberSquads(const ClanSquadListRequest& message);
  void ApplyEntryRecords(const ClanPendingListRequest& message);
  // The state of another member's squad (command 220018): listed for
  // donations unless both pairs are full, both capacities are 0, it is
  // listed already or it is the player's own.
  void ApplyMemberSquadState(const SquadStateRequest& message);
  // The accepted new name becomes the own clan's; the player data is asked again.
  void ApplyRename();

  // ---- local changes after a successful reply ----
  void CreateOwnClanLocally(const std::string& name, int32_t emblem, const std::string& description,
                            ClanJoinMode joinMode, int32_t requiredLevel, int32_t requiredScore);
  void LeaveClanLocally();
  void SetOwnJoinSettings(ClanJoinMode joinMode, int32_t requiredLevel, int32_t requiredScore) {
    ownClan.SetJoinSettings(joinMode, requiredLevel, requiredScore);
  }
  void SetOwnDescription(const std::string& text) { ownClan.description = text; }
  // The member leads; the player becomes a plain member.
  void PromoteToLeader(const std::string& userId);
  void PromoteToOfficer(const std::string& userId) { ownClan.SetMemberRank(userId, 2); }
  void DemoteToMember(const std::string& userId) { ownClan.SetMemberRank(userId, 3); }
  void RemoveMember(const std::string& userId) { ownClan.RemoveMember(userId); }
  // The applicant joins the members (unless there already); every applicant
  // entry of the same user id goes.
  void AcceptApplicant(int32_t entryId);
  void RejectApplicant(int32_t entryId);
  void AddDonatedUnit(TroopType unitType);
  void AddDonatedCommander(int32_t commanderId);
  // The last donation's clan experience and member donation gains.
  void ApplyDonationGain();
  // Keeps the name until the server accepts it, and sends it.
  void RequestRename(const std::string& name);
  void InvitePlayer(const std::string& userId);
  static void SendSquadItemAction(const std::string& itemKey, const std::string& kindText);

  // ---- the unit-request cooldown ----
  // Known: ready when there is no start or more than the interval passed.
  // Unknown: asks the state once (command 220018) and is not ready.
  bool IsTimedActionReady();
  int32_t GetTimedActionRemaining() const;

  // ---- state ----
  int64_t ownClanAppliedAtMs = 0;
  bool ownClanLoaded = false;
  bool viewedClanRequested = false;
  bool viewedClanReady = false;
  int32_t applicantTotal = 0;
  // Set for the model's lifetime until the clan window's first reload in a
  // clan after the tutorial reports the clan visit.
  bool firstVisitReport = true;
  bool detailsRequested = false;
  bool detailsReady = false;
  bool memberSquadsRequested = false;
  bool memberSquadsReady = false;
  bool applicantsRequested = false;
  bool applicantsReady = false;
  // The answer of the last clan action, as a number: each command's reply
  // writes its own answer set (a join, an invitation, an applicant, the
  // founding), 0 or -5 after a member action, and the screen that asked
  // reads it as that command's answer.
  int32_t lastOutcome = 0;
  bool entriesRequested = false;
  bool entriesReady = false;
  // The last donation: its status, a second value, the clan experience and
  // the member donation count gained.
  std::array<int32_t, 4> donationResult{};
  bool waitingForReply = false;
  bool replyArrived = false;
  int64_t lastResultCode = 0;
  bool ownClanChanged = false;
  SuccessCallback onSuccess;
  FailureCallback onFailure;
  std::vector<ClanInfo> clanList;
  engine::OrderedMap<int32_t, ClanMember> applicants;  // by entry id
  engine::OrderedMap<std::string, ClanMemberRequest> memberRequests;
  engine::OrderedMap<int32_t, ClanEntryRecord> entryRecords;
  bool inClan = false;
  ClanInfo ownClan;
  ClanMember ownMember;
  std::vector<ClanTimedEntry> timedEntries;
  std::vector<int32_t> timedEntryIds;  // emptied when an entry is new
  RewardBundle clanExtraRecord;
  // The commander the last war lineup reply named (0 before its first).
  int32_t selectedCommanderId = 0;
  std::string viewedUserId;
  int32_t viewedPlayerNumber = 0;  // the viewed player's list number, with viewedUserId
  int32_t viewedClanId = 0;
  ClanInfo viewedClan;
  ClanMember viewedMember;
  int32_t requestCooldownStart = 0;  // server seconds; 0 = none
  bool requestCooldownKnown = false;
  bool requestCooldownAsked = false;
  Squad donationTarget;
  engine::OrderedMap<std::string, Squad> memberSquads;  // by owner user id
  bool flag268 = true;
  bool flag277 = true;
  bool joinCooldownRequested = false;
  float joinCooldownSeconds = 0.0f;
  int32_t playerInfoValue = 0;
  int32_t dailyCooldownSeconds = 0;
  float dailyCooldownStamp = 0.0f;
  std::string pendingName;
  bool waitingForPost = false;  // a chat post is under way

  // The leader's cooldown as the server last sent it, and when it came
  // (real seconds since start-up, truncated), so it can be counted down.
  void SetRemainingTime(int32_t value, int32_t receivedAt) {
    leaderCooldownSeconds = value;
    leaderCooldownStamp = static_cast<float>(receivedAt);
  }
  int32_t GetRemainingTime() const { return leaderCooldownSeconds; }
  int32_t leaderCooldownSeconds = 0;
  float leaderCooldownStamp = 0.0f;

  // The members' short entries (command 220029: member id to its joined
  // texts) and the number that came with them.
  void SetDirectoryNumber(int32_t number) { memberTextsValue = number; }
  int32_t GetDirectoryNumber() const { return memberTextsValue; }
  void ClearMemberDirectory() { memberTexts.clear(); }
  // False, leaving the table alone, when the member is there already.
  bool AddMemberDirectoryEntry(const std::string& memberId, std::string text) {
    if (memberTexts.contains(memberId)) return false;
    memberTexts.insert_or_assign(memberId, std::move(text));
    return true;
  }
  const engine::OrderedMap<std::string, std::string>& GetMemberDirectory() const { return memberTexts; }
  engine::OrderedMap<std::string, std::string> memberTexts;
  int32_t memberTextsValue = 0;

  // ---- the clan war's reinforcements ----
  // The commanders (ids as decimal text) the player has already sent into
  // the war: their rows tell the player so instead of sending again.
  std::vector<std::string> WarUsedCommanderIds;
  bool IsWarUsedCommander(int32_t commanderId) const {
    const std::string id = std::to_string(commanderId);
    for (const std::string& used : WarUsedCommanderIds) {
      if (used == id) return true;
    }
    return false;
  }

 private:
  friend class ModelBase;
  ClanModel() = default;
  ListenerList<const std::string&, bool> boardFlagListeners_;
};

// Which clan members are online, by user id, as the last presence reply
// said; `updated` is set by each reply and cleared by the clan window.
class ClanPresence {
 public:
  static ClanPresence& Instance();
  static void ResetToStart();

  // Asks which of the user ids are online (a signed service request);
  // nothing is sent before sign-in or without ids.
  void Request(const std::vector<std::string>* userIds);
  // The reply text: a dictionary with the list key replaces the set by the
  // list's elements; any dictionary sets `updated`; anything else changes
  // nothing.
  void ApplyReply(const std::string& text);
  bool IsOnline(const std::string& userId) const { return online_.contains(userId); }
  size_t CountOnline() const { return online_.size(); }
  bool updated = false;

  // ---- the clan event window ----
  // Counts the replies, so a second reader of them needs no flag of its own.
  int32_t replyCount = 0;

 private:
  engine::OrderedMap<std::string, bool> online_;
};

}  // namespace game
