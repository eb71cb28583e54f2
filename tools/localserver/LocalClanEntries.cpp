// The local server's clan applications and invitations, kept for the run.

#include <algorithm>
#include <string>
#include <utility>

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalClan.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
using params::IntParam;
using params::S;
using params::Text;
using params::TextParam;
namespace K = game::ProtocolKeys;

// The outcomes the client tells apart. An application's answer: taken in,
// the applicant joined another clan, no such application, the clan full.
constexpr int32_t kTakenIn = 1;
constexpr int32_t kInOtherClan = 2;
constexpr int32_t kNoApplication = 3;
constexpr int32_t kClanFull = 4;
// An invitation sent, or its player in a clan already.
constexpr int32_t kInvited = 1;
constexpr int32_t kAlreadyInAClan = 3;
// An invitation's answer: joined, the clan full, no such invitation.
constexpr int32_t kJoined = 1;
constexpr int32_t kInvitingClanFull = 2;
constexpr int32_t kNoInvitation = 3;

// The outcome travels in the reply's data under kStatus, while the element's own first argument
// stays 0. A request from someone without the right to make it is answered with kNotAllowedCode
// there instead, and carries no status.
JsonData Status(int32_t status) { return FakeGameServer::Element(0, JsonObject{{S(K::kStatus), Text(status)}}); }

bool Full(const LocalClan::Clan& clan) { return clan.members.size() >= static_cast<size_t>(LocalClan::kMemberCapacity); }

}  // namespace

// The handlers capture this, so the LocalClan has to outlive the server's use of them. Who is
// asking is taken from the command's userId and handed on beside the params, and the rights checks
// below rest on it.
void LocalClan::ServeEntries(FakeGameServer& server) {
  server.SetReply(220006, [this](const FakeGameServer::Command& c) { return Applications(c.userId); });
  server.SetReply(220008, [this](const FakeGameServer::Command& c) { return AcceptApplication(c.params, c.userId); });
  server.SetReply(220009, [this](const FakeGameServer::Command& c) { return RejectApplication(c.params, c.userId); });
  server.SetReply(220010, [this](const FakeGameServer::Command& c) { return Invite(c.params, c.userId); });
  server.SetReply(220022, [this](const FakeGameServer::Command& c) { return Invitations(c.userId); });
  server.SetReply(220023, [this](const FakeGameServer::Command& c) { return AnswerInvitation(c.params, c.userId); });
  server.SetReply(220024, [this](const FakeGameServer::Command& c) { return DeclineInvitation(c.params, c.userId); });
}

// The caller holds mutex_ and has already checked that the player is in no clan and that the clan
// has room; nothing is checked again here. The member comes by value because the erasing below
// would destroy a record that still lay in an applicants list.
void LocalClan::EnterClanLocked(Clan& clan, Member member) {
  const std::string userId = member.userId;
  // All clans are swept, the joined one included: a player who applied to 101 and 102 and is taken
  // in by 102 also vanishes from 101's list. Iterators into applicants or invitations_ held by the
  // caller are no longer valid after this call.
  for (Clan& other : clans_) std::erase_if(other.applicants, [&](const Member& a) { return a.userId == userId; });
  std::erase_if(invitations_, [&](const Invitation& i) { return i.userId == userId; });
  // The entry id named the application, which has just ended, so the member's record keeps none.
  member.entryId = 0;
  clan.members.push_back(std::move(member));
}

namespace {

// The asking player's record in the clan, if the clan holds one.
const LocalClan::Member* RecordOf(const LocalClan::Clan& clan, const std::string& userId) {
  const auto it = std::find_if(clan.members.begin(), clan.members.end(), [&](const auto& m) { return m.userId == userId; });
  // The pointer leads into clan.members, so it is good only while the lock is held and the list is
  // not changed.
  return it != clan.members.end() ? &*it : nullptr;
}

// Null counts as not managing, so RecordOf's result can be passed straight in.
bool Manages(const LocalClan::Member* member) { return member != nullptr && member->rank != LocalClan::kMember; }

}  // namespace

// A player who manages no clan gets an empty list with code 0, not a refusal. The const_cast only
// reaches the non-const lookup; the clan is read through a const pointer.
JsonData LocalClan::Applications(const std::string& userId) const {
  std::lock_guard lock(mutex_);
  JsonList rows;
  // Only the clan's leader and officers see its applications.
  if (const Clan* clan = const_cast<LocalClan*>(this)->ManagedClanLocked(userId)) {
    for (const Member& a : clan->applicants) {
      // The entry id sent here is the one ApplicationOf looks up when the accept or reject comes
      // back.
      rows.push_back(JsonData(JsonObject{{S(K::kClanEntryId), Text(a.entryId)},
                                         {S(K::kUserIdText), JsonData(a.userId)},
                                         {S(K::kClanId), Text(clan->id)},
                                         {S(K::kDisplayText), JsonData(a.nickname)},
                                         {S(K::kValue1), Text(a.level)},
                                         {S(K::kValue2), Text(a.score)},
                                         {S(K::kValue3), Text(0)}}));
    }
  }
  return FakeGameServer::Element(0, JsonData(std::move(rows)));
}

// Needs mutex_ held. Null stands both for a player in no clan and for a plain member, and the
// callers that answer an application refuse both alike.
LocalClan::Clan* LocalClan::ManagedClanLocked(const std::string& userId) {
  Clan* clan = ClanOfLocked(userId);
  return clan != nullptr && Manages(RecordOf(*clan, userId)) ? clan : nullptr;
}

namespace {

// The application of that id the clan holds; the end when none.
std::vector<LocalClan::Member>::iterator ApplicationOf(LocalClan::Clan& clan, const JsonData& params) {
  const int32_t entryId = IntParam(params, K::kClanEntryId);
  // Only this clan's list is searched, so the id of an application to another clan finds nothing.
  // The iterator lasts until applicants changes.
  return std::find_if(clan.applicants.begin(), clan.applicants.end(),
                      [entryId](const LocalClan::Member& a) { return a.entryId == entryId; });
}

}  // namespace

// The order of the checks decides the answer: for an applicant who has since joined a clan, a full
// clan still answers kInOtherClan (2), not kClanFull (4).
JsonData LocalClan::AcceptApplication(const JsonData& params, const std::string& userId) {
  std::lock_guard lock(mutex_);
  Clan* clan = ManagedClanLocked(userId);
  if (clan == nullptr) return FakeGameServer::Element(kNotAllowedCode);
  const auto it = ApplicationOf(*clan, params);
  if (it == clan->applicants.end()) return Status(kNoApplication);
  if (ClanOfLocked(it->userId) != nullptr) {
    // Copied because erase_if shifts the elements while it compares, and a reference into the list
    // would change under it.
    const std::string applicant = it->userId;
    std::erase_if(clan->applicants, [&](const Member& a) { return a.userId == applicant; });
    return Status(kInOtherClan);
  }
  // The application stays in the list here, so it can be accepted later once a place is free.
  if (Full(*clan)) return Status(kClanFull);
  // A copy, since EnterClanLocked erases the applicant's record that the iterator points to.
  Member member = *it;
  member.rank = kMember;
  EnterClanLocked(*clan, std::move(member));
  return Status(kTakenIn);
}

// Goes through all clans and returns how many applications were removed, 0 when the player had
// none.
int32_t LocalClan::WithdrawApplicationsForSetup(const std::string& userId) {
  std::lock_guard lock(mutex_);
  size_t withdrawn = 0;
  for (Clan& clan : clans_) {
    withdrawn += std::erase_if(clan.applicants, [&](const Member& a) { return a.userId == userId; });
  }
  return static_cast<int32_t>(withdrawn);
}

// Looks up the clan's leader and sends the invitation in that name through Invite, so the rules of
// command 220010 hold here too. Returns 1 when the player is invited or was already, 3 when the
// player is in a clan, and 0 when the clan or its leader is not found or the reply has no data.
int32_t LocalClan::InviteForSetup(int32_t clanId, const std::string& userId) {
  std::string leader;
  {
    // This block ends the lock before Invite, which takes mutex_ itself. The leader's id is
    // therefore kept as a copy, not as a pointer into the members.
    std::lock_guard lock(mutex_);
    if (const Clan* clan = FindClan(clanId)) {
      for (const Member& m : clan->members) {
        if (m.rank == kLeader) leader = m.userId;
      }
    }
  }
  if (leader.empty()) return 0;
  // No nickname is sent, so Invite falls back to the leader's own.
  const JsonData reply = Invite(JsonData(JsonObject{{S(K::kClanId), Text(clanId)}, {S(K::kPlayerId), JsonData(userId)}}),
                                leader);
  const JsonObject* element = reply.If<JsonObject>();
  const JsonData* data = element != nullptr ? element->find(K::kData) : nullptr;
  return data != nullptr ? IntParam(*data, K::kStatus) : 0;
}

// An entry id the clan does not hold gets the same reply as a removed one, so repeating a
// rejection does no harm.
JsonData LocalClan::RejectApplication(const JsonData& params, const std::string& userId) {
  std::lock_guard lock(mutex_);
  Clan* clan = ManagedClanLocked(userId);
  if (clan == nullptr) return FakeGameServer::Element(kNotAllowedCode);
  const auto it = ApplicationOf(*clan, params);
  // Every application of that applicant goes, as the client drops them all.
  if (it != clan->applicants.end()) {
    const std::string applicant = it->userId;
    std::erase_if(clan->applicants, [&](const Member& a) { return a.userId == applicant; });
  }
  return FakeGameServer::Element(0);
}

// Being a member of the named clan is enough to invite; unlike the answers to applications, no
// rank is asked for.
JsonData LocalClan::Invite(const JsonData& params, const std::string& userId) {
  const int32_t clanId = IntParam(params, K::kClanId);
  const std::string invited = TextParam(params, K::kPlayerId);
  std::lock_guard lock(mutex_);
  Clan* clan = ClanOfLocked(userId);
  const Member* self = clan != nullptr ? RecordOf(*clan, userId) : nullptr;
  // The null test has to come first: self is null whenever clan is, and only then may clan->id be
  // read.
  if (self == nullptr || clan->id != clanId || invited.empty() || invited == userId) {
    return FakeGameServer::Element(kNotAllowedCode);
  }
  if (ClanOfLocked(invited) != nullptr) return Status(kAlreadyInAClan);
  // One invitation is held per clan and player. If a second member of clan 101 invites the same
  // player, no entry is added and the first inviter stays on record, yet the answer is kInvited;
  // an invitation from clan 102 would be held beside it.
  const bool held = std::any_of(invitations_.begin(), invitations_.end(),
                                [&](const Invitation& i) { return i.clanId == clanId && i.userId == invited; });
  if (!held) {
    const std::string nickname = TextParam(params, K::kNickname);
    // The nickname is the inviter's, stored with the entry so that it can be shown even after the
    // inviter has left the clan.
    invitations_.push_back({nextEntryId_++, clanId, invited, userId, nickname.empty() ? self->nickname : nickname});
  }
  return Status(kInvited);
}

// Rows are put together from the clans as they stand now, so a renamed clan shows its new name on
// an older invitation.
JsonData LocalClan::Invitations(const std::string& userId) const {
  std::lock_guard lock(mutex_);
  JsonList rows;
  for (const Invitation& i : invitations_) {
    const auto found = std::find_if(clans_.begin(), clans_.end(), [&](const Clan& c) { return c.id == i.clanId; });
    // An invitation whose clan no longer exists is passed over but stays stored; AnswerInvitation
    // drops it when it is answered.
    if (i.userId != userId || found == clans_.end()) continue;
    const Clan* clan = &*found;
    // The clan's score is the sum over its members: 300, 200 and 100 give 600.
    int32_t score = 0;
    for (const Member& m : clan->members) score += m.score;
    // Null when the inviter is no longer in the clan; the row then shows level 1.
    const Member* inviter = RecordOf(*clan, i.inviterId);
    rows.push_back(JsonData(JsonObject{{S(K::kPendingEntryId), Text(i.id)},
                                       {S(K::kClanId), Text(clan->id)},
                                       {S(K::kName), JsonData(clan->name)},
                                       {S(K::kClanEmblem), Text(clan->emblem)},
                                       {S(K::kClanFirst), Text(1)},
                                       {S(K::kClanFurther3), Text(score)},
                                       {S(K::kUserIdText), JsonData(i.inviterId)},
                                       {S(K::kNickname), JsonData(i.inviterName)},
                                       {S(K::kValue1), Text(inviter != nullptr ? inviter->level : 1)},
                                       {S(K::kValue2), Text(0)}}));
  }
  return FakeGameServer::Element(0, JsonData(std::move(rows)));
}

// Each outcome is sent back with the entry id that was asked about, also when no such invitation
// is held.
JsonData LocalClan::AnswerInvitation(const JsonData& params, const std::string& userId) {
  const int32_t entryId = IntParam(params, K::kPendingEntryId);
  std::lock_guard lock(mutex_);
  const auto answered = [entryId](int32_t status) {
    return FakeGameServer::Element(0, JsonObject{{S(K::kPendingEntryId), Text(entryId)}, {S(K::kStatus), Text(status)}});
  };
  // Both the id and the player must match, so an id belonging to another player's invitation finds
  // nothing.
  const auto it = std::find_if(invitations_.begin(), invitations_.end(),
                               [&](const Invitation& i) { return i.id == entryId && i.userId == userId; });
  Clan* clan = it != invitations_.end() ? FindClan(it->clanId) : nullptr;
  // Also reached when the inviting clan is gone or the player has joined one meanwhile. The
  // invitation can no longer be used then, so it is erased and reported as not there.
  if (clan == nullptr || ClanOfLocked(userId) != nullptr) {
    if (it != invitations_.end()) invitations_.erase(it);
    return answered(kNoInvitation);
  }
  // The invitation is kept, so the player can try again when a member has left.
  if (Full(*clan)) return answered(kInvitingClanFull);
  // The nickname sent with the answer is the invitation's (its inviter's).
  EnterClanLocked(*clan, Member{userId, S("Player"), 1, kMember, 0});
  // EnterClanLocked has already removed this invitation along with the player's others, so nothing
  // is erased here and the iterator must not be used any more.
  return answered(kJoined);
}

// The reply repeats the entry id whether or not an invitation was removed; one addressed to
// another player is left alone.
JsonData LocalClan::DeclineInvitation(const JsonData& params, const std::string& userId) {
  const int32_t entryId = IntParam(params, K::kPendingEntryId);
  std::lock_guard lock(mutex_);
  std::erase_if(invitations_, [&](const Invitation& i) { return i.id == entryId && i.userId == userId; });
  return FakeGameServer::Element(0, JsonObject{{S(K::kPendingEntryId), Text(entryId)}});
}

// Returns a copy taken under the lock, which the caller can read while the server goes on changing
// the list.
std::vector<LocalClan::Invitation> LocalClan::invitations() const {
  std::lock_guard lock(mutex_);
  return invitations_;
}

}  // namespace localserver
