/*
 * Keeps the clan state the screens read and fills it from server replies. A request starts in
 * BeginRequest and is closed by EndRequest when its reply comes, or by AbandonRequest when it was
 * dropped. The list appliers replace what they hold instead of merging into it. ApplyOwnClan has
 * to run before ApplyMemberTimes, which can mark only members already held, and a rename spans two
 * calls that share pendingName.
 */
#include "game/base/ClanModel.h"

#include <utility>

#include "game/api/ServerApi.h"
#include "game/core/LocalizedStringTable.h"
#include "game/net/messages/ClanInfoRequest.h"
#include "game/platform/AccountSession.h"
#include "game/scene/PlayerData.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// The clan and its members by user id; `own`, when given, receives the
// signed-in player's record.
void FillClan(ClanInfo& into, const ClanInfoRequest& message, ClanMember* own) {
  into.clan = message.clan;
  into.members.clear();
  const std::string& ownUserId = AccountSession::Instance().GetUserId();
  for (const ClanMemberData& record : message.members) {
    ClanMember member;
    member.record = record;
    if (const ClanMember* known = into.members.find(record.userId)) member.rank = known->rank;
    // Copied before the next line moves the member away. If the player is not in the list, `own`
    // keeps its earlier value.
    if (own != nullptr && record.userId == ownUserId) *own = member;
    into.members.insert_or_assign(record.userId, std::move(member));
  }
}

}  // namespace

void ClanModel::ResetClanState() {
  inClan = false;
  lastOutcome = 0;
  ownClan = ClanInfo{};
  // Keeps the id in ownClan equal to clanId_, as SetClanId does. Reset zeroes clanId_ before it
  // calls this, so both are 0 then.
  ownClan.clan.clanId = clanId_;
  ownMember = ClanMember{};
  viewedClan = ClanInfo{};
  viewedClanRequested = viewedClanReady = false;
  detailsRequested = detailsReady = false;
  memberSquadsRequested = memberSquadsReady = false;
  applicantsRequested = applicantsReady = false;
  entriesRequested = entriesReady = false;
  applicantsClanId = 0;
  clanList.clear();
  applicants.clear();
  memberRequests.clear();
  entryRecords.clear();
  waitingForReply = replyArrived = false;
  lastResultCode = 0;
  // Callbacks of a request still in flight are dropped without being run.
  onSuccess = nullptr;
  onFailure = nullptr;
  requestCooldownStart = 0;
  requestCooldownKnown = false;
  joinCooldownSeconds = 0.0f;
  joinCooldownRequested = false;
  donationTarget = Squad{};
  memberSquads.clear();
  openSquadRequests.clear();
  donationStatus = 0;
  for (int32_t& counter : donationCounters) counter = 0;
  pendingName.clear();
}

void ClanModel::BeginRequest(SuccessCallback success, FailureCallback failure) {
  onSuccess = std::move(success);
  onFailure = std::move(failure);
  waitingForReply = true;
  replyArrived = false;
  PopupManager::Instance().ShowWaitIndicator();
}

// Only records the reply: waitingForReply and both callbacks stay set for the frame step that
// finishes the request.
bool ClanModel::EndRequest(int64_t code) {
  replyArrived = true;
  lastResultCode = code;
  return code == 0;
}

void ClanModel::AbandonRequest(int64_t code) {
  // With no request waiting this does nothing, so a repeated call cannot run the failure callback
  // twice.
  if (!waitingForReply) return;
  waitingForReply = false;
  replyArrived = false;
  lastResultCode = code;
  PopupManager::Instance().HideWaitIndicator();
  // Taken first: the callback may begin the next request.
  FailureCallback failure = std::move(onFailure);
  onSuccess = nullptr;
  if (failure) failure(code);
}

void ClanModel::ApplyOwnClan(const ClanInfoRequest& message) {
  // Runs before the test for 0 so that leaving a clan also zeroes the stored ids. The early return
  // leaves the former members in ownClan, so check inClan before reading them.
  SetClanId(message.clan.clanId);
  if (message.clan.clanId == 0) {
    inClan = false;
    return;
  }
  inClan = true;
  FillClan(ownClan, message, &ownMember);
}

// Passing no `own` leaves ownMember untouched, even when the player belongs to the viewed clan.
void ClanModel::ApplyViewedClan(const ClanInfoRequest& message) { FillClan(viewedClan, message, nullptr); }

void ClanModel::ApplyMemberTimes(const std::vector<ClanMemberValueEntry>& entries) {
  memberRequests.clear();
  for (const ClanMemberValueEntry& entry : entries) {
    memberRequests.insert_or_assign(entry.userId, entry);
    // A user who is not among the held members gets an entry in memberRequests but no mark.
    // ApplyOwnClan rebuilds the members without marks, so this has to follow it.
    if (ClanMember* member = ownClan.members.find(entry.userId)) {
      member->hasOpenRequest = true;
      member->openRequestValue = entry.value;
    }
  }
}

void ClanModel::ApplySearchResults(const std::vector<ClanData>& clans) {
  clanList = clans;
  if (clans.empty()) PopupManager::Instance().ShowMessageBox(2, "", LocalizedStringTable::Instance().GetText(4384));
}

void ClanModel::ApplyApplications(const std::vector<ClanPlayerEntry>& entries) {
  applicants.clear();
  for (const ClanPlayerEntry& entry : entries) applicants.insert_or_assign(entry.entryId, entry);
}

void ClanModel::ApplyInvitations(const std::vector<ClanPendingEntry>& entries) {
  entryRecords.clear();
  for (const ClanPendingEntry& entry : entries) entryRecords.insert_or_assign(entry.entryId, entry);
}

void ClanModel::ApplyClanSquads(const std::vector<Squad>& squads, const std::string& ownUserId) {
  memberSquads.clear();
  for (const Squad& squad : squads) {
    if (squad.idText != ownUserId) memberSquads.insert_or_assign(squad.idText, squad);
  }
}

void ClanModel::RenameAndSend(const std::string& name) {
  // The accepting reply's applier takes no name, so the name has to be kept here. A second rename
  // before that reply replaces the first.
  pendingName = name;
  ServerApi::RenameClan(name);
}

void ClanModel::ApplyRename() {
  ownClan.clan.name = pendingName;
  PlayerData::RequestData();
}

}  // namespace game
