// The local server's resource request payments, the clan's renaming and the
// clan commands whose replies carry no state of the run.

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "game/net/ClanStatusTexts.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalClan.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonObject;
namespace K = game::ProtocolKeys;

std::string S(std::string_view text) { return std::string(text); }

// The payment's outcomes the client tells apart.
constexpr int64_t kPaid = 1;
constexpr int64_t kShort = -2;    // the payer lacks the total
constexpr int64_t kNoRequest = -5;  // no such request in the payer's clan
// The renaming's outcomes.
constexpr int64_t kRenamed = 1;
constexpr int64_t kNameTaken = -2;
// Stands for a player in no clan, one who is not its leader, and a name that is empty or too long.
constexpr int64_t kNameRefused = -3;

// A whole number is turned into text, so "101" and 101 read the same. A missing key, params that
// are not an object and other value types give an empty string.
std::string TextParam(const JsonData& params, std::string_view key) {
  const JsonObject* p = params.If<JsonObject>();
  const JsonData* value = p != nullptr ? p->find(key) : nullptr;
  if (value == nullptr) return {};
  if (const std::string* text = value->If<std::string>()) return *text;
  if (const int64_t* n = value->If<int64_t>()) return std::to_string(*n);
  return {};
}

// UTF-8 code points: every byte that does not continue a sequence.
size_t CodePoints(const std::string& text) {
  // Continuation bytes have the form 10xxxxxx, which the mask 0xC0 reduces to 0x80. For "é", bytes
  // C3 A9, C3 gives C0 and counts while A9 gives 80 and does not, so the result is 1.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// std::stoi throws on text that does not start with a number and on values beyond int, and both
// become 0. It stops at the first character that does not fit, so "12abc" gives 12.
int32_t IntParam(const JsonData& params, std::string_view key) {
  const std::string text = TextParam(params, key);
  try {
    return text.empty() ? 0 : std::stoi(text);
  } catch (const std::exception&) {
    return 0;
  }
}

JsonData Status(int64_t status) {
  JsonObject reply;
  // As decimal text, which the client reads as it reads a number.
  reply.insert_or_assign(S(K::kStatus), JsonData(std::to_string(status)));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}
JsonData StatusText(int64_t status) {
  return FakeGameServer::Element(0, JsonObject{{S(K::kStatus), JsonData(std::to_string(status))}});
}

}  // namespace

// The three handlers that capture nothing answer the same whatever is sent and leave the clans
// untouched.
void LocalClan::ServeRequests(FakeGameServer& server) {
  server.SetReply(220030, [this](const FakeGameServer::Command& c) { return PayRequest(c.params, c.userId); });
  server.SetReply(410021, [this](const FakeGameServer::Command& c) { return Rename(c.params, c.userId); });
  server.SetReply(410019, [](const FakeGameServer::Command&) { return StatusText(1); });
  server.SetReply(410020, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
  server.SetReply(220028, [](const FakeGameServer::Command&) { return Status(1); });
  server.SetReply(220003, [this](const FakeGameServer::Command& c) { return Settings(c.params, c.userId); });
}

// The payer is userId and the member who asked is named in the params. Under the lock the request
// is checked and closed; the wallet is charged after the lock is released.
JsonData LocalClan::PayRequest(const JsonData& params, const std::string& userId) {
  const std::string requester = TextParam(params, K::kPlayerId);
  const std::string kindText = TextParam(params, K::kKind);
  Amounts cost{};
  {
    std::lock_guard lock(mutex_);
    Clan* clan = ClanOfLocked(userId);
    Member* member = nullptr;
    // A payer naming their own request leaves member null and so gets kNoRequest, as does a payer
    // without a clan.
    if (clan != nullptr && requester != userId) {
      auto it = std::find_if(clan->members.begin(), clan->members.end(),
                             [&](const Member& m) { return m.userId == requester; });
      if (it != clan->members.end()) member = &*it;
    }
    // The kind sent must be the one the member is asking for now. The limits 1 to 3 also keep the
    // index computed below within the three resources.
    if (member == nullptr || member->requestKind == 0 || std::to_string(member->requestKind) != kindText ||
        member->requestKind < 1 || member->requestKind > 3) {
      return Status(kNoRequest);
    }
    // Multiplied before dividing, since 110 / 100 in whole numbers would lose the bonus. With 10
    // percent, a request of 500 costs 500 * 110 / 100 = 550, and one of 505 costs 555, the half
    // being cut off.
    const int64_t total = (kRequestBonusPercent + 100) * static_cast<int64_t>(member->requestAmount) / 100;
    // A change of all zeros leaves the wallet as it is and returns what it holds.
    const Amounts wallet = changeWallet_ ? changeWallet_(Amounts{}) : Amounts{};
    const size_t resource = static_cast<size_t>(member->requestKind - 1);
    // The request stays open here, so this or another member can still pay it.
    if (wallet[resource] < total) return Status(kShort);
    cost[resource] = -total;
    // Closed before the lock is released, so a second payment of the same request finds kind 0 and
    // gets kNoRequest instead of charging again.
    member->requestKind = 0;
    member->requestAmount = 0;
  }
  // This call makes the actual charge; the amounts it returns go into the reply, from which the
  // client takes its new wallet.
  const Amounts after = changeWallet_ ? changeWallet_(cost) : Amounts{};
  return FakeGameServer::Element(0, JsonObject{{S(K::kStatus), JsonData(kPaid)},
                                               {S(K::kWallet1), JsonData(std::to_string(after[0]))},
                                               {S(K::kWallet2), JsonData(std::to_string(after[1]))},
                                               {S(K::kWallet3), JsonData(std::to_string(after[2]))}});
}

// Rank is checked before the name, and the name's length before its use by others, so the first
// check that fails sets the answer. The clan changes only when all have passed.
JsonData LocalClan::Rename(const JsonData& params, const std::string& userId) {
  const std::string name = TextParam(params, K::kPostText);
  std::lock_guard lock(mutex_);
  Clan* clan = ClanOfLocked(userId);
  if (clan == nullptr) return StatusText(kNameRefused);
  const auto self = std::find_if(clan->members.begin(), clan->members.end(),
                                 [&](const Member& m) { return m.userId == userId; });
  if (self == clan->members.end() || self->rank != kLeader) return StatusText(kNameRefused);
  // Measured in code points, so an accented letter counts once although it takes two bytes or
  // more.
  const size_t length = CodePoints(name);
  if (length == 0 || length > kMaxNameLength) return StatusText(kNameRefused);
  for (const Clan& other : clans_) {
    // The clan itself is left out, so giving it the name it already has succeeds. The comparison
    // is exact: "Night Owls" and "night owls" are different names.
    if (other.id != clan->id && other.name == name) return StatusText(kNameTaken);
  }
  clan->name = name;
  return StatusText(kRenamed);
}

}  // namespace localserver

namespace localserver {

// Replaces all five settings together. A value missing from the params is stored as 0 or as empty
// text, not left as it was, so the client has to send the full set each time.
JsonData LocalClan::Settings(const JsonData& params, const std::string& userId) {
  std::lock_guard lock(mutex_);
  Clan* clan = ClanOfLocked(userId);
  // Both conditions must hold for the same member; merely being in a clan that has a leader is not
  // enough.
  const auto leads = [&](const Member& m) { return m.userId == userId && m.rank == kLeader; };
  if (clan == nullptr || std::none_of(clan->members.begin(), clan->members.end(), leads)) {
    return FakeGameServer::Element(0, JsonObject{{S(K::kStatus), JsonData(S(game::ClanStatusTexts::kD))}});
  }
  clan->joinMode = IntParam(params, K::kJoinMode);
  clan->minLevel = IntParam(params, K::kClanOption1);
  clan->minScore = IntParam(params, K::kClanOption2);
  clan->description = TextParam(params, K::kDescription);
  clan->emblem = IntParam(params, K::kClanEmblem);
  return FakeGameServer::Element(0, JsonObject{{S(K::kStatus), JsonData(S(game::ClanStatusTexts::kA))}});
}

}  // namespace localserver
