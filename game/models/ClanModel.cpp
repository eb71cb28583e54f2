/*
 * Keeps the client's copy of clan state in step with server replies and tracks the one clan
 * request a screen can wait on. Control runs from BeginRequest through CompleteRequest, called
 * when the reply comes, to the screen's polling of TakeReply, which then leads to one of the two
 * callbacks. Appliers copy a message into the shared containers and keep the first of any
 * duplicate entries. The player's own record exists twice, in ownClan.members and in ownMember, so
 * a change often has to reach both. ClanPresence is a separate singleton for online state, and
 * both singletons hand their reset function to the client session at the end.
 */
#include "game/models/ClanModel.h"

#include <exception>
#include <utility>

#include "game/models/ModelRequests.h"
#include "game/models/BuildingLevels.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/ServerConfig.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/json/JsonCodec.h"
#include "game/json/JsonData.h"
#include "game/models/UnitLevelIndex.h"
#include "game/net/GenericServerRequest.h"
#include "game/net/NetworkManager.h"
#include "game/net/ReplyReader.h"
#include "game/net/ServerCallParams.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/messages/clan/ClanInfoRequest.h"
#include "game/net/messages/clan/ClanMemberValuesRequest.h"
#include "game/net/messages/clan/ClanPendingListRequest.h"
#include "game/net/messages/clan/ClanPlayerEntryListRequest.h"
#include "game/net/messages/clan/ClanSearchRequest.h"
#include "game/net/messages/clan/ClanSquadListRequest.h"
#include "game/net/messages/clan/SquadStateRequest.h"
#include "game/net/messages/clan/SquadValues.h"
#include "game/core/SessionCredentials.h"
#include "game/models/ServiceLink.h"
#include "game/models/ChatModel.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// Analytics name of the clan id attribute (ours to choose).
constexpr std::string_view kClanIdAttribute = "clan_id";

std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// A member entry of the clan reply. Its eight ints are level, join time,
// the two donation counters, rank, score, extra value and extra value 3;
// its flag and five flags are status flags 1 to 6.
ClanMember MemberOf(const ClanMemberData& d, bool withFlags) {
  // Without withFlags all six status flags stay false, which then means "not copied" rather than
  // "off".
  ClanMember m;
  m.userId = d.userId;
  m.nickname = d.nickname;
  m.avatarId = d.text2;
  m.displayText = d.text3;
  m.level = d.values[0];
  m.joinTime = d.values[1];
  m.donationCount = d.values[2];
  m.donationTotal = d.values[3];
  m.rank = d.values[4];
  m.score = d.values[5];
  m.extraValue = d.values[6];
  m.extraValue3 = d.values[7];
  if (withFlags) {
    m.statusFlags[0] = d.flag;
    // Shifted by one because d.flag already took slot 0: d.flags[3] lands in statusFlags[4], which
    // GetStatusFlag knows as flag 5.
    for (size_t i = 0; i < d.flags.size(); ++i) m.statusFlags[i + 1] = d.flags[i];
  }
  return m;
}

// The record's three further ints are member count, member capacity and score.
void CopyCounts(ClanInfo& into, const ClanData& clan) {
  // The capacity stored here is the server's number; HasFreeSlot doesn't read it but goes through
  // GetMemberCapacity and the level table. The score stays as given only until GetScore finds
  // members to sum.
  into.joinMode = clan.joinMode;
  into.requiredLevel = clan.option1;
  into.requiredScore = clan.option2;
  into.memberCount = clan.further[0];
  into.memberCapacity = clan.further[1];
  into.score = clan.further[2];
}

}  // namespace

// ---- ClanMember and ClanInfo ----

std::string ClanMember::GetRankText() const {
  // Differs from ClanModel::GetRankText outside 1 to 3: rank 0 gives an empty text here, but text
  // 61 there.
  switch (rank) {
    case 1: return Text(59);
    case 2: return Text(60);
    case 3: return Text(61);
    default: return {};
  }
}

// The id, name, emblem, join mode and stored score survive this, so a caller that wants the clan
// gone has to clear the id as well.
void ClanInfo::Reset() {
  SetExperience(0);
  // Has to follow SetExperience, which writes the level too and would replace the 1.
  level = 1;
  description.clear();
  requiredLevel = 1;
  requiredScore = 0;
  members.clear();
}

void ClanInfo::SetExperience(int32_t value) {
  experience = value;
  level = GameDataRegistry::Instance().GetClanLevelForExperience(value);
}

// Clan list entries get a stored level but no experience, so for them this gives the level for
// experience 0; GetStoredLevel returns what the list reply said.
int32_t ClanInfo::GetLevel() const { return GameDataRegistry::Instance().GetClanLevelForExperience(experience); }

// A level without a table row counts as capacity 0, which makes HasFreeSlot answer false.
int32_t ClanInfo::GetMemberCapacity() const {
  auto row = GameDataRegistry::Instance().GetClanLevelRow(GetLevel());
  return row ? row->value : 0;
}

int32_t ClanInfo::GetScore() {
  if (members.empty()) return score;
  // Two scores of 2,000,000,000 add up to 4,000,000,000 unsigned, which comes back as
  // -294,967,296. Signed addition would be undefined behaviour at that point.
  uint32_t sum = 0;  // server values: a sum wraps, never traps
  for (const auto& [id, member] : members) sum += static_cast<uint32_t>(member.score);
  // Written back so that the last sum remains the answer after the members are cleared.
  score = static_cast<int32_t>(sum);
  return score;
}

void ClanInfo::SetMemberRank(const std::string& userId, int32_t rank) {
  // Changes the list's record only and ignores an unknown user id. When the id is the player's
  // own, ownMember needs the same change separately, as PromoteToLeader does.
  if (ClanMember* member = members.find(userId)) member->rank = rank;
}

void ClanInfo::RemoveMember(const std::string& userId) { members.erase(userId); }

void ClanInfo::SetOwnStatusFlag1(bool value) {
  if (ClanMember* member = members.find(SessionCredentials::UserId())) member->statusFlags[0] = value;
}

void ClanInfo::SetJoinSettings(ClanJoinMode mode, int32_t minLevel, int32_t minScore) {
  joinMode = mode;
  requiredLevel = minLevel;
  requiredScore = minScore;
}

std::shared_ptr<engine::Texture> ClanInfo::LoadEmblemIcon() const {
  return ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(emblem));
}

// ---- ClanModel: state ----

void ClanModel::Reset() {
  // Callbacks of a request in flight are dropped here without being run.
  inClan = false;
  noticePending = false;
  challengeFlag = false;
  requestCooldownKnown = false;
  requestCooldownAsked = false;
  requestCooldownStart = 0;
  ownClanChanged = false;
  waitingForReply = false;
  replyArrived = false;
  onSuccess = nullptr;
  onFailure = nullptr;
  ownClan.Reset();
  applicants.clear();
  entryRecords.clear();
  memberRequests.clear();
  memberSquads.clear();
  memberTexts.clear();
}

// Works on the living instance field by field instead of replacing it, so references to the model
// stay valid and the board flag listeners stay registered.
void ClanModel::ResetToStart() {
  ClanModel& m = Instance();
  m.Reset();
  m.ownClan = ClanInfo{};
  // A fresh ClanInfo has level 0 and required level 0; Reset raises both to 1, the state the own
  // clan starts from here.
  m.ownClan.Reset();
  m.ownClanAppliedAtMs = 0;
  m.ownClanLoaded = false;
  m.viewedClanRequested = m.viewedClanReady = false;
  m.applicantTotal = 0;
  m.detailsRequested = m.detailsReady = false;
  m.firstVisitReport = true;
  m.memberSquadsRequested = m.memberSquadsReady = false;
  m.applicantsRequested = m.applicantsReady = false;
  m.lastOutcome = 0;
  m.entriesRequested = m.entriesReady = false;
  m.donationResult = {};
  m.lastResultCode = 0;
  m.clanList.clear();
  m.ownMember = ClanMember{};
  m.timedEntries.clear();
  m.timedEntryIds.clear();
  m.clanExtraRecord = RewardBundle{};
  m.selectedCommanderId = 0;
  m.viewedUserId.clear();
  m.viewedPlayerNumber = 0;
  m.viewedClanId = 0;
  m.viewedClan = ClanInfo{};
  m.viewedMember = ClanMember{};
  m.donationTarget = Squad{};
  m.flag268 = m.flag277 = true;
  m.joinCooldownRequested = false;
  m.joinCooldownSeconds = 0.0f;
  m.playerInfoValue = 0;
  m.dailyCooldownSeconds = 0;
  m.dailyCooldownStamp = 0.0f;
  m.pendingName.clear();
  m.waitingForPost = false;
  m.leaderCooldownSeconds = 0;
  m.leaderCooldownStamp = 0.0f;
  m.memberTextsValue = 0;
}

// Writing ownClan.id directly changes the model but leaves the analytics attribute at its old
// value. Id 0, for no clan, is reported as well.
void ClanModel::SetClanId(int32_t clanId) {
  ownClan.id = clanId;
  AnalyticsBridge::SetUserAttribute(kClanIdAttribute, clanId);
}

bool ClanModel::IsClanFeatureActive() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // Missing constants count as unlock level 0, so the switch and the clan id are then what mostly
  // decides.
  const int32_t unlockLevel = constants != nullptr ? constants->ClanFeatureMainLevel : 0;
  return BuildingLevels::Instance().GetValue(1) >= unlockLevel && BuildConfig::switches[84] &&
         Instance().GetClanId() > 0;
}

bool ClanModel::ShouldRefreshOwnClan() {
  // ApplyOwnClan sets this mark only for a reply that holds a clan. A player who has had none
  // since the start therefore gets true on each call, with no interval in between.
  if (!ownClanLoaded) return true;
  // Exactly 10000 ms is still too early; 10001 ms is enough.
  if (GameClock::MillisecondsSince(ownClanAppliedAtMs) <= kOwnClanRefreshMs) return false;
  // Asking has a side effect: a true answer restarts the interval before any reply is in. Call
  // this once per refresh decision, since a second call right after returns false.
  ownClanAppliedAtMs = GameClock::NowMilliseconds();
  return true;
}

std::string ClanModel::GetRankText(int32_t rank) { return Text(rank == 1 ? 59 : rank == 2 ? 60 : 61); }

std::optional<std::string> ClanModel::GetApplicantName(int32_t entryId) const {
  const ClanMember* applicant = applicants.find(entryId);
  if (applicant == nullptr) return std::nullopt;
  return applicant->nickname;
}

std::optional<std::string> ClanModel::GetEntryText(int32_t entryId) const {
  const ClanEntryRecord* record = entryRecords.find(entryId);
  if (record == nullptr) return std::nullopt;
  return record->text2;
}

// ---- the clan request in flight ----

void ClanModel::BeginRequest(SuccessCallback success, FailureCallback failure) {
  BeginRequestQuiet(std::move(success), std::move(failure));
  PopupManager::Instance().ShowWaitIndicator();
}

void ClanModel::BeginRequestQuiet(SuccessCallback success, FailureCallback failure) {
  // There is a single slot. Beginning a request replaces the callbacks of an earlier one without
  // running them.
  onSuccess = std::move(success);
  onFailure = std::move(failure);
  waitingForReply = true;
  // A mark left by a reply nobody waited for would otherwise make the next TakeReply succeed
  // before the new request is answered.
  replyArrived = false;
}

bool ClanModel::CompleteRequest(int64_t code) {
  // Only records the arrival. Callbacks and the wait indicator are left to the screen's next poll,
  // so no screen code runs inside the reply handler.
  replyArrived = true;
  lastResultCode = code;
  return code == 0;
}

bool ClanModel::TakeReply() {
  ClanModel& m = Instance();
  // True at most once per request, because both marks are cleared below. A reply that arrives
  // while nothing is waited for leaves this false.
  if (!(m.waitingForReply && m.replyArrived)) return false;
  m.waitingForReply = false;
  m.replyArrived = false;
  PopupManager::Instance().HideWaitIndicator();
  return true;
}

void ClanModel::InvokeSuccess() {
  if (onSuccess) onSuccess();
}

void ClanModel::InvokeFailure() {
  // The code is the one CompleteRequest stored, so this belongs after a successful TakeReply and
  // before the next request completes.
  if (onFailure) onFailure(lastResultCode);
}

void ClanModel::AbandonRequest(int64_t code) {
  // Makes a second call for the same request harmless: the failure callback runs once at most. A
  // reply that arrived but wasn't polled yet is given up too, and its code is replaced.
  if (!waitingForReply) return;
  waitingForReply = false;
  replyArrived = false;
  lastResultCode = code;
  PopupManager::Instance().HideWaitIndicator();
  // Taken first: the callback may begin the next request.
  FailureCallback failure = std::move(onFailure);
  // Cleared before the call, not after it, or the success callback of a request begun inside
  // failure would be wiped.
  onSuccess = nullptr;
  if (failure) failure(code);
}

void ClanModel::ForgetRequest() {
  // Dropped even when nothing is waited for, because TakeReply leaves the callbacks stored and
  // they may refer to the screen that is going away.
  onSuccess = nullptr;
  onFailure = nullptr;
  if (!waitingForReply) return;
  waitingForReply = false;
  replyArrived = false;
  PopupManager::Instance().HideWaitIndicator();
}

// ---- reply appliers ----

void ClanModel::ApplyOwnClan(const ClanInfoRequest& message) {
  const ClanData& clan = message.clan;
  SetClanId(clan.clanId);
  // Each own clan reply empties both lists, and rebuilding the members below loses their open
  // request marks. The applicant and request replies have to be applied after this one to be seen.
  applicants.clear();
  memberRequests.clear();
  // Without a clan the old name, members and loaded mark stay in place; IsInClan is the test that
  // counts, as it reads the id just set.
  if (clan.clanId == 0) {
    inClan = false;
    challengeFlag = false;
    return;
  }
  challengeFlag = message.challenge == 1;
  ownClanChanged = true;
  ownClanAppliedAtMs = GameClock::NowMilliseconds();
  ownClanLoaded = true;
  inClan = true;
  ownClan.name = clan.name;
  ownClan.SetExperience(clan.experience);
  ownClan.emblem = clan.emblemId;
  ownClan.ownClanValue = clan.last;
  ownClan.description = clan.description;
  CopyCounts(ownClan, clan);
  ownClan.members.clear();
  // A clan of one counts as flagged whatever its member's flag says. With three members it takes
  // at least one with statusFlags[4] set.
  bool flagged = message.members.size() == 1;
  const std::string& ownUserId = SessionCredentials::UserId();
  for (const ClanMemberData& entry : message.members) {
    ClanMember member = MemberOf(entry, true);
    flagged = flagged || member.statusFlags[4];
    // A user id listed twice keeps its first entry.
    if (ownClan.members.contains(member.userId)) continue;
    // Copied before the move below empties the record. If the reply doesn't list the player,
    // ownMember keeps its former contents.
    if (member.userId == ownUserId) ownMember = member;
    const std::string key = member.userId;  // the value moves before the key is read
    ownClan.members.insert_or_assign(key, std::move(member));
  }
  ownClan.anyMemberFlagged = flagged;
  // Leader and officers see the clan-wide result, while a plain member keeps the personal flag.
  // The player's entry in ownClan.members isn't touched and still holds the server's value.
  if (ownMember.rank != 3) ownMember.statusFlags[4] = flagged;
}

namespace {
ListenerList<>& viewedClanListeners() {
  // Built on first use and kept outside the model, so neither Reset nor ResetToStart removes these
  // listeners.
  static ListenerList<> listeners;
  return listeners;
}
}  // namespace

int64_t ClanModel::AddViewedClanListener(ViewedClanListener listener) {
  return viewedClanListeners().Add(std::move(listener));
}

void ClanModel::RemoveViewedClanListener(int64_t handle) { viewedClanListeners().Remove(handle); }

void ClanModel::NotifyViewedClan() { viewedClanListeners().Notify(); }

void ClanModel::ApplyViewedClan(const ClanInfoRequest& message) {
  const ClanData& clan = message.clan;
  viewedClan.id = clan.clanId;
  // The previous clan's name and members remain stored, so check viewedClan.id before showing
  // them. Listeners aren't told here; NotifyViewedClan does that.
  if (clan.clanId == 0) return;
  viewedClan.name = clan.name;
  viewedClan.SetExperience(clan.experience);
  viewedClan.emblem = clan.emblemId;
  // Another clan's description is not shown.
  viewedClan.description.clear();
  CopyCounts(viewedClan, clan);
  viewedClan.members.clear();
  for (const ClanMemberData& entry : message.members) {
    if (viewedClan.members.contains(entry.userId)) continue;
    ClanMember member = MemberOf(entry, false);
    // Needs viewedUserId set before the reply is applied; without a match viewedMember keeps its
    // earlier record.
    if (member.userId == viewedUserId) viewedMember = member;
    viewedClan.members.insert_or_assign(entry.userId, std::move(member));
  }
}

void ClanModel::ApplyClanList(const ClanSearchRequest& message) {
  clanList.clear();
  // A reply with no list empties the old one silently, whereas a list with no clans in it also
  // tells the player.
  if (!message.listGiven) return;
  if (message.clans.empty()) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, "", Text(4384));
    return;
  }
  for (const ClanData& clan : message.clans) {
    ClanInfo& info = clanList.emplace_back();
    info.id = clan.clanId;
    info.emblem = clan.emblemId;
    info.name = clan.name;
    // The reader gives 1 for a reply without the level.
    info.level = clan.first;
    CopyCounts(info, clan);
  }
}

// An applicant entry: its name text is the nickname, then avatar and
// display text; its three ints are level, score and extra value 2.
void ClanModel::ApplyApplicants(const ClanPlayerEntryListRequest& message) {
  applicants.clear();
  for (const ClanPlayerEntry& entry : message.entries) {
    // The key is the entry id, so one player can appear under several entries. RejectApplicant
    // relies on this when it removes them together.
    if (applicants.contains(entry.entryId)) continue;
    // The rank isn't filled in and stays at its default 3, so an accepted applicant enters the
    // clan as a plain member.
    ClanMember member;
    member.userId = entry.userId;
    member.nickname = entry.displayText;
    member.avatarId = entry.text2;
    member.displayText = entry.text3;
    member.level = entry.values[0];
    member.score = entry.values[1];
    member.extraValue2 = entry.values[2];
    applicants.insert_or_assign(entry.entryId, std::move(member));
  }
  applicantTotal = message.clanId;
}

// The reply's one value per member is both the request's value and its
// time in seconds.
void ClanModel::ApplyMemberRequests(const ClanMemberValuesRequest& message) {
  memberRequests.clear();
  for (const ClanMemberValueEntry& entry : message.entries) {
    if (memberRequests.contains(entry.userId)) continue;
    ClanMemberRequest request{entry.value, entry.userId, entry.value};
    if (ClanMember* member = ownClan.members.find(entry.userId)) {
      member->hasOpenRequest = true;
      member->openRequestValue = request.value;
      // The time is 64 bits wide, which the product needs: 1,700,000,000 s becomes
      // 1,700,000,000,000 ms, far beyond 32 bits.
      member->openRequestTimeMs = request.time * 1000;
    }
    memberRequests.insert_or_assign(entry.userId, std::move(request));
  }
}

void ClanModel::ApplyMemberSquads(const ClanSquadListRequest& message) {
  memberSquads.clear();
  const std::string& ownUserId = SessionCredentials::UserId();
  for (const SquadValues& values : message.squads) {
    // The list offers squads to donate to, so the player's own is left out.
    if (values.ownerUserId == ownUserId || memberSquads.contains(values.ownerUserId)) continue;
    Squad squad;
    squad.TakeValues(values);
    memberSquads.insert_or_assign(values.ownerUserId, std::move(squad));
  }
}

void ClanModel::ApplyEntryRecords(const ClanPendingListRequest& message) {
  entryRecords.clear();
  for (const ClanPendingEntry& entry : message.entries) {
    if (!entryRecords.contains(entry.entryId)) entryRecords.insert_or_assign(entry.entryId, entry);
  }
}

void ClanModel::ApplyMemberSquadState(const SquadStateRequest& message) {
  // The reader leaves the counts at 0 for a squad without a request time.
  Squad squad;
  if (message.squad.requestTime != 0) squad.TakeValues(message.squad);
  squad.ownerUserId = message.squad.ownerUserId;
  // With 20 units used, a capacity of 30 and extraInt1 of 10, the comparison below sees 20 of 20.
  // The squad is still listed if its commanders are at 0 of 1, because full needs both pairs.
  squad.unitSpaceCapacity -= squad.extraInt1;
  squad.commanderCapacity -= squad.extraInt2;
  const bool full = squad.unitSpaceUsed == squad.unitSpaceCapacity && squad.commandersUsed == squad.commanderCapacity;
  const bool empty = squad.unitSpaceCapacity == 0 && squad.commanderCapacity == 0;
  if (full || empty) return;
  if (memberSquads.contains(squad.ownerUserId) || squad.ownerUserId == SessionCredentials::UserId()) return;
  memberSquads.insert_or_assign(squad.ownerUserId, squad.CloneHeader());
}

void ClanModel::ApplyRename() {
  // Takes the name RequestRename stored. If two renames were sent, both replies apply the later
  // name.
  ownClan.name = pendingName;
  PlayerData::RequestData();
}

// ---- local changes ----

void ClanModel::CreateOwnClanLocally(const std::string& name, int32_t emblem, const std::string& description,
                                     ClanJoinMode joinMode, int32_t requiredLevel, int32_t requiredScore) {
  // The clan id isn't set here. IsInClan and GetClanId follow SetClanId, not this flag.
  inClan = true;
  ownClan.name = name;
  ownClan.emblem = emblem;
  ownClan.description = description;
  ownClan.SetJoinSettings(joinMode, requiredLevel, requiredScore);
  ownClan.members.clear();
  const ServiceLink& account = ServiceLink::Get();
  ClanMember own;
  own.userId = SessionCredentials::UserId();
  own.nickname = account.GetNickname();
  own.avatarId = account.GetAvatarId();
  own.displayText = std::to_string(playerInfoValue);
  own.level = PlayerData::GetLevel();
  own.rank = 1;
  own.statusFlags[0] = true;
  own.score = PlayerData::GetScore();
  own.joinTime = static_cast<int32_t>(GameClock::NowSeconds());
  // Matches the rule in ApplyOwnClan that a clan with one member counts as flagged.
  ownClan.anyMemberFlagged = true;
  // The list gets a copy first; the move on the next line empties own, so the two can't change
  // places.
  ownClan.members.insert_or_assign(own.userId, own);
  ownMember = std::move(own);
  ChatModel::Instance().ClearClanReadState();
}

void ClanModel::LeaveClanLocally() {
  inClan = false;
  // Needed besides Reset, because ClanInfo::Reset leaves the id alone.
  SetClanId(0);
  Reset();
  ChatModel::Instance().ClearClanReadState();
}

void ClanModel::PromoteToLeader(const std::string& userId) {
  ownClan.SetMemberRank(userId, 1);
  // Both copies of the player's record take the new rank, or the member list and ownMember would
  // disagree until the next clan reply.
  ownClan.SetMemberRank(ownMember.userId, 3);
  ownMember.rank = 3;
}

void ClanModel::AcceptApplicant(int32_t entryId) {
  const ClanMember* applicant = applicants.find(entryId);
  if (applicant == nullptr) return;
  const ClanMember member = *applicant;
  if (!ownClan.members.contains(member.userId)) ownClan.members.insert_or_assign(member.userId, member);
  // Serves as plain local removal here: it sends nothing to the server. It also runs when the
  // player was a member already, so stale entries go as well.
  RejectApplicant(entryId);
}

void ClanModel::RejectApplicant(int32_t entryId) {
  const ClanMember* applicant = applicants.find(entryId);
  if (applicant == nullptr) return;
  // A copy, because erasing the applicant destroys the string it points to.
  const std::string userId = applicant->userId;
  // Ids are collected first so the map doesn't change while it is walked. If entries 11 and 14
  // belong to one user, rejecting 11 removes both.
  std::vector<int32_t> gone;
  for (const auto& [id, entry] : applicants) {
    if (entry.userId == userId) gone.push_back(id);
  }
  for (int32_t id : gone) applicants.erase(id);
}

void ClanModel::AddDonatedUnit(TroopType unitType) {
  for (SquadUnitEntry& entry : donationTarget.units) {
    if (entry.unitId == unitType) {
      // Repeated donations of a type share one entry, whose level stays as it was when the first
      // unit was added.
      entry.count += 1;
      return;
    }
  }
  donationTarget.units.emplace_back().InitWithoutKey(unitType, {}, 1,
                                                     UnitLevelIndex::Instance().GetLevel(unitType));
}

void ClanModel::AddDonatedCommander(int32_t commanderId) { donationTarget.commanders.emplace_back(commanderId); }

void ClanModel::ApplyDonationGain() {
  // Added as unsigned so an overflow wraps instead of being undefined. Going through SetExperience
  // keeps the stored level in line with the new experience.
  ownClan.SetExperience(static_cast<int32_t>(static_cast<uint32_t>(ownClan.experience) +
                                             static_cast<uint32_t>(donationResult[2])));
  // Only ownMember gains; the player's entry in the member list shows the old counts until
  // ApplyOwnClan rebuilds it.
  ownMember.donationCount += donationResult[3];
  ownMember.donationTotal += donationResult[3];
}

void ClanModel::RequestRename(const std::string& name) {
  // Stored before sending, so the name is in place whenever ApplyRename runs.
  pendingName = name;
  ModelRequests::Get().RenameClan(name);
}

void ClanModel::InvitePlayer(const std::string& userId) {
  ModelRequests::Get().InviteToClan(GetClanId(), userId);
  PopupManager::Instance().ShowNotice(Text(1232));
}

void ClanModel::SendSquadItemAction(const std::string& itemKey, const std::string& kindText) {
  ModelRequests::Get().SendSquadEntryAction(itemKey, kindText);
}

// ---- the unit-request cooldown ----

namespace {
int64_t RequestInterval() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  return constants != nullptr ? constants->ClanActionIntervalSeconds : 0;
}
}  // namespace

bool ClanModel::IsTimedActionReady() {
  if (requestCooldownKnown) {
    if (requestCooldownStart == 0) return true;
    // Strictly more than the interval: with a start of 1000 and an interval of 600, 1600 is not
    // ready and 1601 is.
    return GameClock::NowSeconds() - requestCooldownStart > RequestInterval();
  }
  if (!requestCooldownAsked) {
    // Set before the request goes out, so a screen that polls this repeatedly sends it once. Reset
    // clears the mark, which allows asking again.
    requestCooldownAsked = true;
    ModelRequests::Get().RequestOwnSquadStatus();
  }
  return false;
}

int32_t ClanModel::GetTimedActionRemaining() const {
  // Here 0 means "not known yet", not "ready"; IsTimedActionReady is the one to decide by.
  if (!requestCooldownKnown) return 0;
  // Not limited at 0: with a start of 1000 and an interval of 600, the result at 1700 is -100. A
  // start of 0 gives a large negative number.
  return static_cast<int32_t>(RequestInterval() - (GameClock::NowSeconds() - requestCooldownStart));
}

// ---- the entry board flag ----

int64_t ClanModel::AddBoardFlagListener(BoardFlagListener listener) {
  return boardFlagListeners_.Add(std::move(listener));
}

void ClanModel::RemoveBoardFlagListener(int64_t handle) { boardFlagListeners_.Remove(handle); }

void ClanModel::ApplyMemberBoardFlag(const std::string& userId, bool on) {
  // Flags are numbered from 1 but stored from 0, so flag 4 sits at index 3.
  if (IsOwnUserId(userId)) ownMember.statusFlags[ClanMember::kBoardFlag - 1] = on;
  if (ClanMember* listed = FindMember(userId)) listed->statusFlags[ClanMember::kBoardFlag - 1] = on;
  // Raised after both records are written, so a listener reads the new value. It is raised even
  // when the user id is in neither record.
  boardFlagListeners_.Notify(userId, on);
}

// ---- ClanPresence ----

ClanPresence& ClanPresence::Instance() {
  std::unique_ptr<ClanPresence>& held = ClientSession::Held<ClanPresence>();
  // Created on first use; the session's holder owns the object.
  if (!held) held.reset(new ClanPresence());
  return *held;
}

// Assigns a fresh value to the same object, so references from Instance() stay valid while the
// online set, the mark and the reply count start over.
void ClanPresence::ResetToStart() { Instance() = ClanPresence{}; }

void ClanPresence::Request(const std::vector<std::string>* userIds) {
  NetworkManager& net = NetworkManager::Instance();
  if (!net.loggedIn() || userIds == nullptr || userIds->empty()) return;
  JsonList list;
  for (const std::string& id : *userIds) list.emplace_back(id);
  GenericParameters parameters;
  // The ids travel as one parameter whose text is itself a JSON list.
  parameters[std::string(ProtocolKeys::kUserList)] = JsonCodec::Serialize(JsonData(std::move(list)));
  parameters[std::string(ProtocolKeys::kClientCode)] = BuildConfig::ClientCode;
  // The reply callback captures nothing and looks up Instance() when it runs, so it holds no
  // pointer to this object while the request is under way.
  net.SendGeneric(ServerConfig::GetServiceUrls(), ServerConfig::kClanPresencePath, std::move(parameters),
                  ServerCallParams::SigningSuffix,
                  [](GenericServerRequest& reply) { Instance().ApplyReply(reply.GetReplyText()); },
                  ServerCallParams::kRequestKind);
}

void ClanPresence::ApplyReply(const std::string& text) {
  JsonData reply;
  try {
    reply = JsonCodec::Deserialize(text, ServerConfig::ReplyReadOptions());
  } catch (const std::exception&) {
    // Unreadable text ends here, leaving the last known online set and the mark as they were.
    return;
  }
  const JsonObject* root = reply.If<JsonObject>();
  if (root == nullptr) return;
  const JsonData* value = root->find(ProtocolKeys::kUserList);
  if (const JsonList* ids = value != nullptr ? value->If<JsonList>() : nullptr) {
    // Cleared only once a list is found: an empty list means nobody is online, while a dictionary
    // without one keeps the old set and still counts as a reply.
    online_.clear();
    // Keys are stored in text form because IsOnline looks users up by string.
    for (const JsonData& id : *ids) online_.insert_or_assign(ReplyReader::TextForm(id), true);
  }
  updated = true;
  ++replyCount;
}

// Enters the client session.
namespace {
// Constructed as namespace-scope objects, so no function has to register them. Each reset is
// passed as a plain function pointer, which is why both ResetToStart methods are static and take
// no arguments.
const ClientSession::Part kClanModelSessionPart(SessionPart::ClanModel, &ClanModel::ResetToStart);
const ClientSession::Part kClanPresenceSessionPart(SessionPart::ClanPresence, &ClanPresence::ResetToStart);
}  // namespace

}  // namespace game
