/*
 * Keeps a set of clans in memory, loaded once from a JSON list, and answers clan commands by
 * reading or changing them. Serve binds command numbers to the methods, which take the asking
 * player's id from the command, find that player's clan, apply the change and build the reply from
 * the row helpers at the top. The clans, the id counters and the army callbacks are shared state,
 * so the reply methods hold mutex_ while they touch them; helpers ending in Locked expect the
 * caller to hold it already. Loading runs before anything is served, and changes stay in memory,
 * as nothing here writes them back to the file.
 */
#include "tools/localserver/LocalClan.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/json/JsonCodec.h"
#include "game/net/ClanStatusTexts.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/keys/SquadKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

// Keys and texts are held as string_view constants, while the JSON objects and values are built
// from std::string, hence this short conversion at each use.
std::string S(std::string_view text) { return std::string(text); }

// The outcomes the clan replies carry.
constexpr int32_t kJoined = 1;
constexpr int32_t kClanFull = 2;
constexpr int32_t kJoinRefused = 3;
// Shares the value 1 with kJoined without a clash, because the two answer different commands.
constexpr int32_t kLeftLast = 1;
constexpr int32_t kLeaderNotAlone = -4;
// Also the answer of LeaveAsLast to a player who is in no clan, not just to one who does not lead.
constexpr int32_t kNotLeader = -5;
constexpr std::string_view kNobody = "Player";

// Being noreturn, it lets callers test a pointer, call this and then dereference the pointer
// without an else branch. The exception leaves the constructor, so a bad file yields no LocalClan
// object at all.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

// Reads a parameter as text whether it was sent as text or as a whole number: "12" and 12 both
// give "12". A missing key, another value type or parameters that are not an object give an empty
// text, so callers can't tell a missing value from an empty one.
std::string TextParam(const JsonData& params, std::string_view key) {
  if (const JsonObject* object = params.If<JsonObject>()) {
    if (const JsonData* value = object->find(key)) {
      if (const std::string* text = value->If<std::string>()) return *text;
      if (const int64_t* number = value->If<int64_t>()) return std::to_string(*number);
    }
  }
  return {};
}

// Goes through TextParam, so it takes 12 and "12" alike. Anything that doesn't parse as a 32-bit
// integer counts as 0, which matches no clan because clan ids start at 1.
int32_t IntParam(const JsonData& params, std::string_view key) {
  int32_t value = 0;
  return engine::TryParseInt32(TextParam(params, key), value) ? value : 0;
}

// The number travels as text, so -4 is sent as "-4". The leading 0 in Element is the reply's own
// code; a refusal of this kind is still a reply with code 0, and the outcome is in the status
// field.
JsonData Status(int32_t status) { return FakeGameServer::Element(0, JsonObject{{S(K::kStatus), JsonData(std::to_string(status))}}); }

JsonData StatusText(std::string_view status) { return FakeGameServer::Element(0, JsonObject{{S(K::kStatus), JsonData(S(status))}}); }

// The part of a clan that the search list and the full clan reply have in common. Numbers are
// written as text, and the member count and total score are worked out on each call, so no stored
// total has to follow joins and leaves.
JsonData ClanRow(const LocalClan::Clan& c) {
  int32_t score = 0;
  // The clan's score is the sum of its members' scores: 120, 80 and 0 give "200", and a clan
  // without members gives "0".
  for (const auto& m : c.members) score += m.score;
  return JsonData(JsonObject{{S(K::kClanId), JsonData(std::to_string(c.id))},
                             {S(K::kName), JsonData(c.name)},
                             {S(K::kClanEmblem), JsonData(std::to_string(c.emblem))},
                             {S(K::kClanFirst), JsonData(S("1"))},
                             {S(K::kClanExperience), JsonData(std::to_string(c.experience))},
                             {S(K::kJoinMode), JsonData(std::to_string(c.joinMode))},
                             {S(K::kClanOption1), JsonData(std::to_string(c.minLevel))},
                             {S(K::kClanOption2), JsonData(std::to_string(c.minScore))},
                             {S(K::kClanFurther1), JsonData(std::to_string(c.members.size()))},
                             {S(K::kClanFurther2), JsonData(std::to_string(LocalClan::kMemberCapacity))},
                             {S(K::kClanFurther3), JsonData(std::to_string(score))}});
}

JsonData MemberRow(const LocalClan::Member& m) {
  // Level, last login, two donation counters, rank, score, change, a further value.
  const int32_t values[8] = {m.level, 0, 0, 0, m.rank, m.score, 0, 0};
  JsonObject row{{S(K::kUserIdText), JsonData(m.userId)},
                 {S(K::kNickname), JsonData(m.nickname)},
                 {S(K::kText2), JsonData(S(""))},
                 {S(K::kMemberFlag), JsonData(S("0"))}};
  // Pairs values[i] with kMemberValues[i] by position, so the order of the array above is part of
  // the reply's format; swapping two entries would show one figure under another's key.
  for (size_t i = 0; i < 8; ++i) row.insert_or_assign(S(K::kMemberValues[i]), JsonData(std::to_string(values[i])));
  // Every member may leave and be removed (status flags 5 and 6).
  row.insert_or_assign(S(K::kMemberFlags[3]), JsonData(S("1")));
  row.insert_or_assign(S(K::kMemberFlags[4]), JsonData(S("1")));
  return JsonData(std::move(row));
}

// Returns null both for a missing key and for a value that isn't text. The pointer refers into the
// object and is good only as long as the object is.
const std::string* TextOf(const JsonObject& o, std::string_view key) {
  const JsonData* value = o.find(key);
  return value != nullptr ? value->If<std::string>() : nullptr;
}

// Stricter than IntParam, since it reads the data file: a missing key gives the fallback, but a
// key that is present must hold an integer, so "5" in quotes is refused instead of being read as
// 5.
int32_t IntOf(const JsonObject& o, std::string_view key, int32_t fallback, const std::string& path) {
  const JsonData* value = o.find(key);
  if (value == nullptr) return fallback;
  const int64_t* number = value->If<int64_t>();
  // The range is checked before the cast below, so the narrowing to 32 bits can't change the
  // value. The upper limit also leaves room to add 1 to an id when nextId_ is worked out.
  if (number == nullptr || *number < -1000000 || *number > 1000000000) Refuse(path, "\"" + S(key) + "\" is not a number");
  return static_cast<int32_t>(*number);
}

// The people of a clan's list `key` (none without it): each object with its
// user id, nickname, level and score read.
std::vector<std::pair<const JsonObject*, LocalClan::Member>> People(const JsonObject& clan, std::string_view key,
                                                                    const std::string& clanName, const std::string& path) {
  std::vector<std::pair<const JsonObject*, LocalClan::Member>> people;
  const JsonData* value = clan.find(key);
  // A missing list is not an error here; a caller that requires the list has to check for the key
  // itself.
  if (value == nullptr) return people;
  const JsonList* list = value->If<JsonList>();
  if (list == nullptr) Refuse(path, "clan \"" + clanName + "\": \"" + S(key) + "\" is not a list");
  for (const JsonData& entry : *list) {
    const JsonObject* o = entry.If<JsonObject>();
    const std::string* id = o != nullptr ? TextOf(*o, "user_id") : nullptr;
    if (id == nullptr) Refuse(path, "clan \"" + clanName + "\": an entry of \"" + S(key) + "\" without a \"user_id\" text");
    LocalClan::Member person;
    person.userId = *id;
    if (const std::string* nickname = TextOf(*o, "nickname")) person.nickname = *nickname;
    person.level = IntOf(*o, "level", 1, path);
    person.score = IntOf(*o, "score", 0, path);
    // The object is kept beside the person so that the caller can read further keys, such as rank
    // or squad. The pointer borrows from the parsed JSON and must not outlive it.
    people.emplace_back(o, std::move(person));
  }
  return people;
}

}  // namespace

// Builds each clan completely before adding it to clans_, and throws at the first fault. It calls
// FindClan without the mutex, which works because no other thread can know the object yet.
LocalClan::LocalClan(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  for (const JsonData& item : params::ReadListFile(path)) {
    const JsonObject* o = item.If<JsonObject>();
    const std::string* name = o != nullptr ? TextOf(*o, "name") : nullptr;
    if (name == nullptr) Refuse(path, "a clan without a \"name\" text");
    Clan clan;
    clan.id = IntOf(*o, "id", 0, path);
    // A missing id falls back to 0 and is refused with the negative ones, which keeps 0 free to
    // mean "no clan" in ClanOf. The lookup covers the clans read so far, so of two clans with the
    // same id the second is refused.
    if (clan.id <= 0 || FindClan(clan.id) != nullptr) Refuse(path, "clan \"" + *name + "\": no id of its own");
    clan.name = *name;
    clan.emblem = IntOf(*o, "emblem", 1, path);
    clan.experience = IntOf(*o, "experience", 0, path);
    clan.joinMode = IntOf(*o, "join_mode", 1, path);
    clan.minLevel = IntOf(*o, "min_level", 1, path);
    clan.minScore = IntOf(*o, "min_score", 0, path);
    if (const std::string* description = TextOf(*o, "description")) clan.description = *description;
    // People treats a missing key as an empty list, so the requirement that a clan names its
    // members has to be enforced here. Applicants may be left out.
    if (o->find("members") == nullptr) Refuse(path, "clan \"" + clan.name + "\": \"members\" is not a list");
    for (const auto& [m, read] : People(*o, "members", clan.name, path)) {
      Member member = read;
      member.rank = IntOf(*m, "rank", kMember, path);
      if (const JsonData* squad = m->find("squad")) {
        const JsonObject* q = squad->If<JsonObject>();
        if (q == nullptr) Refuse(path, "member \"" + member.userId + "\": \"squad\" is not an object");
        member.squadSpace = IntOf(*q, "space", 0, path);
        member.squadCapacity = IntOf(*q, "capacity", 0, path);
        member.squadCommanders = IntOf(*q, "commanders", 0, path);
        member.squadPlaces = IntOf(*q, "places", 0, path);
      }
      // Without this object requestKind stays 0, which MemberRequests takes as no request.
      if (const JsonData* request = m->find("request")) {
        const JsonObject* q = request->If<JsonObject>();
        if (q == nullptr) Refuse(path, "member \"" + member.userId + "\": \"request\" is not an object");
        member.requestKind = IntOf(*q, "kind", 0, path);
        member.requestAmount = IntOf(*q, "amount", 0, path);
      }
      clan.members.push_back(std::move(member));
    }
    // Applications the clan holds at the start of the run.
    for (auto& [a, applicant] : People(*o, "applicants", clan.name, path)) {
      // Loaded applications draw on the same counter as those made later through Apply, so their
      // ids don't collide.
      applicant.entryId = nextEntryId_++;
      clan.applicants.push_back(std::move(applicant));
    }
    // Keeps the next id above all loaded ones, whatever their order in the file: ids 7 and then 3
    // leave it at 8, as max(8, 4) is 8. Found relies on this to hand out an unused id.
    nextId_ = std::max(nextId_, clan.id + 1);
    clans_.push_back(std::move(clan));
  }
  LoadGifts(dataDir);
}

// The handlers capture this object by pointer, so it must also stay at the same address while the
// server can call them. Commands that need no clan data are answered by fixed replies.
void LocalClan::Serve(FakeGameServer& server) {
  server.SetReply(220001, [this](const FakeGameServer::Command& c) { return Found(c.params, c.userId); });
  server.SetReply(220002, [this](const FakeGameServer::Command& c) { return Leave(c.userId); });
  server.SetReply(220004, [this](const FakeGameServer::Command& c) { return Search(c.params); });
  server.SetReply(220005, [this](const FakeGameServer::Command& c) { return Join(c.params, c.userId); });
  server.SetReply(220007, [this](const FakeGameServer::Command& c) { return Apply(c.params, c.userId); });
  server.SetReply(220011, [this](const FakeGameServer::Command& c) { return ClanInfo(c.params, c.userId); });
  server.SetReply(220016, [this](const FakeGameServer::Command& c) { return LeaveAsLast(c.userId); });
  server.SetReply(220019, [this](const FakeGameServer::Command& c) { return Donate(c.params, c.userId); });
  server.SetReply(220025, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
  server.SetReply(220026, [this](const FakeGameServer::Command& c) { return Squads(c.userId); });
  server.SetReply(220029, [this](const FakeGameServer::Command& c) { return MemberRequests(c.userId); });
  server.SetReply(220027, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{S(K::kClanValue), JsonData(S("0"))}});
  });
  server.SetReply(220021, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, JsonData(JsonList())); });
  ServeEntries(server);
  for (int32_t command : {220012, 220013, 220014, 220015}) {
    // The command number is captured by value, because the loop variable is gone by the time the
    // handler runs; MemberAction needs it to tell the four actions apart.
    server.SetReply(command, [this, command](const FakeGameServer::Command& c) {
      return MemberAction(command, c.params, c.userId);
    });
  }
}

std::vector<LocalClan::Clan> LocalClan::clans() const {
  // The copy is made under the lock, so the caller can walk through it while handlers go on
  // changing the real clans.
  std::lock_guard lock(mutex_);
  return clans_;
}

int32_t LocalClan::ClanOf(const std::string& userId) const {
  std::lock_guard lock(mutex_);
  const Clan* clan = ClanOfLocked(userId);
  // 0 can't be mistaken for a clan, since loading refuses ids below 1 and founding counts up from
  // at least 1.
  return clan != nullptr ? clan->id : 0;
}

// The pointer leads into the clans_ vector: adding or erasing a clan can make it invalid, so use
// it before such a change and only under the lock.
LocalClan::Clan* LocalClan::FindClan(int32_t id) {
  auto it = std::find_if(clans_.begin(), clans_.end(), [id](const Clan& c) { return c.id == id; });
  return it != clans_.end() ? &*it : nullptr;
}

// Searches all members of all clans and returns the first match, so membership is stored in one
// place, the member lists. The caller holds mutex_, which is not recursive: calling a public
// method that locks it from under the lock would not work. The pointer has the same limits as
// FindClan's.
LocalClan::Clan* LocalClan::ClanOfLocked(const std::string& userId) {
  for (Clan& clan : clans_) {
    for (const Member& m : clan.members) {
      if (m.userId == userId) return &clan;
    }
  }
  return nullptr;
}

const LocalClan::Clan* LocalClan::ClanOfLocked(const std::string& userId) const {
  // The cast is sound because the other overload changes nothing; the result becomes const again
  // on return.
  return const_cast<LocalClan*>(this)->ClanOfLocked(userId);
}

JsonData LocalClan::Found(const JsonData& params, const std::string& userId) {
  std::lock_guard lock(mutex_);
  // A player belongs to one clan at a time, so founding is refused to someone who is already a
  // member, before an id is used up.
  if (ClanOfLocked(userId) != nullptr) return StatusText(game::ClanStatusTexts::kB);
  Clan clan;
  clan.id = nextId_++;
  clan.name = TextParam(params, K::kName);
  clan.emblem = IntParam(params, K::kClanEmblem);
  clan.joinMode = IntParam(params, K::kJoinMode);
  clan.minLevel = IntParam(params, K::kClanOption1);
  clan.minScore = IntParam(params, K::kClanOption2);
  clan.description = TextParam(params, K::kDescription);
  // Taken before the clan is moved into the list, as the reply still needs it afterwards.
  const int32_t id = clan.id;
  clans_.push_back(std::move(clan));
  // The clan has to be in clans_ first, so that the founder is entered into the stored clan and
  // not into the moved-from local. The values are user id, nickname, level, rank and score.
  EnterClanLocked(clans_.back(), Member{userId, S(kNobody), 1, kLeader, 0});
  return FakeGameServer::Element(0, JsonObject{{S(K::kClanId), JsonData(std::to_string(id))},
                                               {S(K::kStatus), JsonData(S(game::ClanStatusTexts::kA))}});
}

JsonData LocalClan::Search(const JsonData& params) const {
  const std::string text = TextParam(params, K::kClanSearch);
  std::lock_guard lock(mutex_);
  JsonList rows;
  for (const Clan& clan : clans_) {
    // The match is case-sensitive and may lie anywhere in the name. An empty search text is found
    // in every name and so lists all clans.
    if (clan.name.find(text) != std::string::npos) rows.push_back(ClanRow(clan));
  }
  return FakeGameServer::Element(0, JsonData(std::move(rows)));
}

JsonData LocalClan::Join(const JsonData& params, const std::string& userId) {
  std::lock_guard lock(mutex_);
  Clan* clan = FindClan(IntParam(params, K::kClanId));
  // Unknown clan, player already in a clan and a join mode other than 1 share one answer. This is
  // tested before the room, so a full clan that isn't open answers refused, not full.
  if (clan == nullptr || ClanOfLocked(userId) != nullptr || clan->joinMode != 1) return Status(kJoinRefused);
  // With a capacity of 50, a clan of 49 takes one more and a clan of 50 is full.
  if (clan->members.size() >= static_cast<size_t>(kMemberCapacity)) return Status(kClanFull);
  EnterClanLocked(*clan, Member{userId, S(kNobody), 1, kMember, 0});
  return Status(kJoined);
}

JsonData LocalClan::Apply(const JsonData& params, const std::string& userId) {
  std::lock_guard lock(mutex_);
  Clan* clan = FindClan(IntParam(params, K::kClanId));
  // The null test comes first, so the applicant list is searched only when the clan exists.
  const bool held = clan != nullptr && std::any_of(clan->applicants.begin(), clan->applicants.end(),
                                                   [&](const Member& m) { return m.userId == userId; });
  // An application is kept only for an existing clan, once per player and clan, and only from a
  // player without a clan. In the other cases nothing changes and the reply is the same.
  if (clan != nullptr && !held && ClanOfLocked(userId) == nullptr) {
    std::string nickname = TextParam(params, K::kNickname);
    Member applicant{userId, nickname.empty() ? S(kNobody) : nickname, 1, kMember, 0};
    applicant.entryId = nextEntryId_++;
    clan->applicants.push_back(std::move(applicant));
  }
  return FakeGameServer::Element(0);
}

JsonData LocalClan::Leave(const std::string& userId) {
  std::lock_guard lock(mutex_);
  Clan* clan = ClanOfLocked(userId);
  if (clan != nullptr) {
    auto& members = clan->members;
    // The leader leaves only as the last member (220016).
    const auto it = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.userId == userId; });
    // The iterator can't be the end, since ClanOfLocked found the clan through this very member. A
    // leader stays in the clan although the reply looks the same, which keeps the clan from being
    // left without a lead.
    if (it->rank != kLeader) members.erase(it);
  }
  return FakeGameServer::Element(0);
}

bool LocalClan::TakeLeadForSetup(const std::string& userId) {
  std::lock_guard lock(mutex_);
  Clan* clan = ClanOfLocked(userId);
  if (clan == nullptr) return false;
  // One pass does both changes: with A leading and B asking, B gets rank 1 and A rank 3. Officers
  // keep their rank, and a user who already leads stays leader.
  for (Member& m : clan->members) {
    if (m.userId == userId) {
      m.rank = kLeader;
    } else if (m.rank == kLeader) {
      m.rank = kMember;
    }
  }
  return true;
}

JsonData LocalClan::LeaveAsLast(const std::string& userId) {
  std::lock_guard lock(mutex_);
  Clan* clan = ClanOfLocked(userId);
  if (clan == nullptr) return Status(kNotLeader);
  const auto& members = clan->members;
  const auto me = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.userId == userId; });
  if (me->rank != kLeader) return Status(kNotLeader);
  // Tested after the rank, so a plain member learns that they don't lead, whatever the number of
  // members.
  if (members.size() != 1) return Status(kLeaderNotAlone);
  // Copied because erasing shifts and destroys elements of clans_, after which the clan pointer no
  // longer refers to this clan. The applicants held by the clan disappear with it.
  const int32_t id = clan->id;
  std::erase_if(clans_, [id](const Clan& c) { return c.id == id; });
  return Status(kLeftLast);
}

JsonData LocalClan::OwnClan(const std::string& userId) const {
  std::lock_guard lock(mutex_);
  return ClanReplyLocked(ClanOfLocked(userId));
}

JsonData LocalClan::ClanInfo(const JsonData& params, const std::string& userId) const {
  std::lock_guard lock(mutex_);
  const int32_t mode = IntParam(params, K::kMode);
  if (mode == kInfoByClan) {
    const int32_t id = IntParam(params, K::kClanId);
    const auto it = std::find_if(clans_.begin(), clans_.end(), [id](const Clan& c) { return c.id == id; });
    return ClanReplyLocked(it != clans_.end() ? &*it : nullptr);
  }
  // Only mode 1 reads the player id. An empty id there, or any mode other than 1 and 2, falls back
  // to the asking player.
  const std::string player = mode == kInfoByUser ? TextParam(params, K::kPlayerId) : std::string();
  return ClanReplyLocked(ClanOfLocked(player.empty() ? userId : player));
}

JsonData LocalClan::ClanReplyLocked(const Clan* clan) const {
  // Being in no clan is a normal answer with code 0, marked by an empty clan id instead of an
  // error code.
  if (clan == nullptr) return FakeGameServer::Element(0, JsonObject{{S(K::kClanId), JsonData(S(""))}});
  JsonData row = ClanRow(*clan);
  // ClanRow returns an object in every case, so the pointer can be dereferenced. The reference
  // edits the row in place, adding what only the full reply carries.
  JsonObject& object = *row.If<JsonObject>();
  object.insert_or_assign(S(K::kDescription), JsonData(clan->description));
  object.insert_or_assign(S(K::kClanLast), JsonData(int64_t{0}));
  // Every demo clan takes the battle list's first type of challenge.
  object.insert_or_assign(S(K::kClanChallenge), JsonData(S("1")));
  JsonList members;
  for (const Member& m : clan->members) members.push_back(MemberRow(m));
  object.insert_or_assign(S(K::kMembers), JsonData(std::move(members)));
  return FakeGameServer::Element(0, std::move(row));
}

// One method for the four actions, since they share the same checks. It changes the asker's own
// clan only: the target is looked up among its members, so a player of another clan counts as not
// found.
JsonData LocalClan::MemberAction(int32_t command, const JsonData& params, const std::string& userId) {
  std::lock_guard lock(mutex_);
  Clan* clan = ClanOfLocked(userId);
  if (clan == nullptr) return StatusText(game::ClanStatusTexts::kE);
  auto& members = clan->members;
  const auto find = [&](const std::string& id) {
    return std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.userId == id; });
  };
  const auto me = find(userId);
  const auto target = find(TextParam(params, K::kPlayerId));
  // Officers are refused too, as only the leader's rank passes. Excluding oneself matters for the
  // handover: with target and asker the same member, the two assignments would end at plain member
  // and leave the clan without a leader.
  if (me->rank != kLeader || target == members.end() || target == me) return StatusText(game::ClanStatusTexts::kE);
  switch (command) {
    case 220012: members.erase(target); break;      // removed
    case 220013: target->rank = 2; break;           // an officer
    case 220014: target->rank = kMember; break;     // a plain member again
    case 220015:                                     // the lead handed over
      target->rank = kLeader;
      me->rank = kMember;
      break;
  }
  return StatusText(game::ClanStatusTexts::kA);
}

// ---- squads, donations and requests ----

namespace {

JsonData SquadRow(const LocalClan::Member& m) {
  const auto& k = K::kSquadValues;
  return JsonData(JsonObject{{S(K::kPlayerId), JsonData(m.userId)},
                             {S(K::kSquadFirst), JsonData(S("1"))},
                             {S(k[0]), JsonData(std::to_string(m.squadSpace))},
                             {S(k[1]), JsonData(std::to_string(m.squadCapacity))},
                             {S(k[2]), JsonData(std::to_string(m.squadCommanders))},
                             {S(k[3]), JsonData(std::to_string(m.squadPlaces))}});
}

// The donation outcomes: booked, unit space full, commander places full.
constexpr int32_t kDonationBooked = 1;
// The refusal of a donation to someone who is not another member of the player's clan.
constexpr int64_t kNoSuchMemberCode = 1008001;
// The refusal of units the donor does not hold.
constexpr int64_t kNoSuchUnitCode = 1008002;
constexpr int32_t kSpaceFull = 2;
constexpr int32_t kPlacesFull = 3;

}  // namespace

// Donate calls these functions while it holds mutex_, so they must not call back into methods of
// this class that lock it.
void LocalClan::SetArmy(Army army) {
  std::lock_guard lock(mutex_);
  army_ = std::move(army);
}

JsonData LocalClan::Squads(const std::string& userId) const {
  std::lock_guard lock(mutex_);
  JsonList rows;
  if (const Clan* clan = ClanOfLocked(userId)) {
    for (const Member& m : clan->members) {
      // Leaves out the asker's own squad and members whose capacity is 0, who have no squad to
      // give to. A player in no clan gets an empty list.
      if (m.userId != userId && m.squadCapacity > 0) rows.push_back(SquadRow(m));
    }
  }
  return FakeGameServer::Element(0, JsonData(std::move(rows)));
}

// Finds the receiving member, then books either one commander or a set of units, and answers with
// the squad as it stands afterwards. A full squad is an outcome inside a normal reply; an unknown
// receiver or missing units answer with an error code and change no squad.
JsonData LocalClan::Donate(const JsonData& params, const std::string& userId) {
  std::lock_guard lock(mutex_);
  Clan* clan = ClanOfLocked(userId);
  const std::string target = TextParam(params, K::kPlayerId);
  Member* member = nullptr;
  if (clan != nullptr) {
    for (Member& m : clan->members) {
      if (m.userId == target && m.userId != userId) member = &m;
    }
  }
  // Covers a player without a clan, an unknown receiver and a donation to oneself. Past this point
  // both clan and member are set.
  if (member == nullptr) return FakeGameServer::Element(kNoSuchMemberCode);
  const JsonObject* object = params.If<JsonObject>();
  const JsonData* commanders = object != nullptr ? object->find(K::kCommanderId) : nullptr;
  int32_t outcome = kDonationBooked;
  int32_t gain = 0;
  // The presence of the key alone decides; its value isn't read. A request that names a commander
  // ignores any units it also carries.
  if (commanders != nullptr) {
    if (member->squadCommanders >= member->squadPlaces) {
      outcome = kPlacesFull;
    } else {
      ++member->squadCommanders;
      gain = kCommanderGain;
    }
  } else {
    // Unit type and count, as the donation names them.
    std::vector<std::pair<int32_t, int32_t>> units;
    int32_t space = 0;
    int32_t count = 0;
    const JsonData* donated = object != nullptr ? object->find(K::kMembers) : nullptr;
    // In a donation this key holds an object from unit type to count, such as "3": 5, and not the
    // list of members found under it in the clan reply.
    if (const JsonObject* byType = donated != nullptr ? donated->If<JsonObject>() : nullptr) {
      for (const auto& [typeText, amount] : *byType) {
        int32_t type = 0;
        const int64_t* n = amount.If<int64_t>();
        // Entries that aren't whole numbers from 1 to 999, or whose type isn't a number, are
        // skipped and the rest still counts. The limit also keeps the cast of the count in range.
        if (n == nullptr || *n <= 0 || *n >= 1000 || !engine::TryParseInt32(typeText, type)) continue;
        const int32_t each = army_.space ? army_.space(type) : 1;
        units.emplace_back(type, static_cast<int32_t>(*n));
        // A unit takes at least one place even if the army reports 0 or less, so no donation is
        // free of space or lowers the total.
        space += std::max(each, 1) * static_cast<int32_t>(*n);
        count += static_cast<int32_t>(*n);
      }
    }
    // With 20 of 30 places used and units of 4 places, two units bring it to 28 and fit, while
    // three would need 32 and are refused as a whole. A donation with no usable entry gets the
    // same outcome. As this comes before any unit is taken, there is nothing to give back.
    if (units.empty() || member->squadSpace + space > member->squadCapacity) {
      outcome = kSpaceFull;
    } else {
      // The donor must hold every unit given: none leaves the army otherwise.
      std::vector<std::pair<int32_t, int32_t>> taken;
      for (const auto& [type, n] : units) {
        if (army_.take && !army_.take(type, n)) {
          // Undoes the types already taken: if 5 of type 1 were taken and type 2 is lacking,
          // take(1, -5) returns them. The squad and the experience are still untouched at this
          // point, so the return leaves them as they were.
          for (const auto& [back, m] : taken) army_.take(back, -m);
          return FakeGameServer::Element(kNoSuchUnitCode);
        }
        taken.emplace_back(type, n);
      }
      // Reached only after all units were taken, so the squad grows by exactly what was given.
      member->squadSpace += space;
      gain = kUnitGain * count;
    }
  }
  if (outcome == kDonationBooked) clan->experience += gain;
  // Built after the booking so that it shows the new space and commander counts; a refused
  // donation shows the unchanged ones.
  JsonData reply = SquadRow(*member);
  JsonObject& fields = *reply.If<JsonObject>();
  fields.insert_or_assign(S(K::kResultKind), JsonData(std::to_string(outcome)));
  fields.insert_or_assign(S(K::kSquadExtra1), JsonData(std::to_string(gain)));
  fields.insert_or_assign(S(K::kSquadExtra2), JsonData(std::to_string(gain > 0 ? 1 : 0)));
  return FakeGameServer::Element(0, std::move(reply));
}

JsonData LocalClan::MemberRequests(const std::string& userId) const {
  std::lock_guard lock(mutex_);
  JsonList rows;
  if (const Clan* clan = ClanOfLocked(userId)) {
    for (const Member& m : clan->members) {
      // The asker's own request is left out, so the list holds just those that others in the clan
      // have open.
      if (m.userId == userId || m.requestKind == 0) continue;
      // In the order the client joins them: user id, kind, amount, name, picture.
      rows.push_back(JsonData(JsonObject{{S(K::kUserIdText), JsonData(m.userId)},
                                         {S(K::kText2), JsonData(std::to_string(m.requestKind))},
                                         {S(K::kKind), JsonData(std::to_string(m.requestAmount))},
                                         {S(K::kText3), JsonData(m.nickname)},
                                         {S(K::kNickname), JsonData(S("avatar_01"))}}));
    }
  }
  // Here status and percentage are sent as numbers, unlike the text statuses of the other replies.
  // A player in no clan gets the same shape with an empty list.
  return FakeGameServer::Element(0, JsonObject{{S(K::kStatus), JsonData(int64_t{1})},
                                               {S(K::kNumber), JsonData(int64_t{kRequestBonusPercent})},
                                               {S(K::kMembers), JsonData(std::move(rows))}});
}

}  // namespace localserver
