/*
 * Keeps a reward inbox in memory, loaded from a JSON list, and answers three commands on it: the
 * states of entries, the claim of an entry and a sign-up flag. The constructor fills the entries,
 * Serve stores the wallet function and sets the handlers, and a claim removes its entry before
 * paying through that function. One mutex guards the entries, the flag and the wallet function,
 * and it is released before the wallet function runs.
 */
#include "tools/localserver/LocalInbox.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "game/flow/RewardInboxModel.h"
#include "game/json/JsonCodec.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/PopupKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

// JsonObject entries are built with std::string keys, while the protocol keys convert from
// string_view only explicitly.
std::string S(std::string_view text) { return std::string(text); }

// The board flag's values on the wire, and the status of an accepted change.
constexpr int32_t kSignUp = 1;
constexpr int32_t kWithdraw = 2;
constexpr int32_t kAccepted = 1;

// Being noreturn, it lets the callers use a pointer right after the check that refused null.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

// Reads one amount of a reward. A missing key counts as 0; a value that is not an integer, is
// negative or is above 2147483647 stops the load.
int64_t AmountOf(const JsonObject& reward, std::string_view key, const std::string& path) {
  const JsonData* value = reward.find(key);
  if (value == nullptr) return 0;
  const int64_t* number = value->If<int64_t>();
  if (number == nullptr || *number < 0 || *number > std::numeric_limits<int32_t>::max()) {
    Refuse(path, "reward \"" + S(key) + "\" is not an amount");
  }
  return *number;
}

}  // namespace

// Any malformed entry throws, so an inbox is either loaded whole or not built at all.
LocalInbox::LocalInbox(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Refuse(path, "cannot be read");
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonList* list = root.If<JsonList>();
  if (list == nullptr) Refuse(path, "not a JSON list");
  for (const JsonData& item : *list) {
    const JsonObject* object = item.If<JsonObject>();
    const JsonData* id = object != nullptr ? object->find("id") : nullptr;
    const JsonData* state = object != nullptr ? object->find("state") : nullptr;
    // The null tests come first: an item that is not an object leaves both pointers null and is
    // refused here, which makes object usable below.
    if (id == nullptr || id->If<std::string>() == nullptr || state == nullptr || state->If<std::string>() == nullptr) {
      Refuse(path, "an entry without an \"id\" and a \"state\" text");
    }
    Entry entry{*id->If<std::string>(), *state->If<std::string>(), {}};
    if (const JsonData* reward = object->find("reward"); reward != nullptr) {
      const JsonObject* amounts = reward->If<JsonObject>();
      if (amounts == nullptr) Refuse(path, "entry \"" + entry.id + "\": \"reward\" is not an object");
      // The amounts follow the wallet's order of holdings; the third is fixed at 0 because the
      // file's reward is not asked for it.
      entry.reward = {AmountOf(*amounts, K::kWallet1, path), AmountOf(*amounts, K::kWallet2, path), 0,
                      AmountOf(*amounts, K::kPremium, path)};
    }
    entries_.push_back(std::move(entry));
  }
}

// The handlers hold a plain pointer to this inbox, so it must stay alive and in place for as long
// as the server can call them.
void LocalInbox::Serve(FakeGameServer& server, WalletChange changeWallet) {
  {
    std::lock_guard lock(mutex_);
    // Stored before the handlers are set, so that the first claim already finds it.
    changeWallet_ = std::move(changeWallet);
  }
  server.SetReply(250004, [this](const FakeGameServer::Command& c) { return StatesReply(c.params); });
  server.SetReply(250005, [this](const FakeGameServer::Command& c) { return ClaimReply(c.params); });
  server.SetReply(430011, [this](const FakeGameServer::Command& c) { return SignUpReply(c.params, c.userId); });
}

// Returns a copy made under the lock, so the caller can walk it while claims go on.
std::vector<LocalInbox::Entry> LocalInbox::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

bool LocalInbox::signedUp() const {
  std::lock_guard lock(mutex_);
  return signedUp_;
}

JsonData LocalInbox::StatesReply(const JsonData& params) const {
  // The states of the ids asked for that the inbox holds, in its order.
  std::vector<std::string> asked;
  // Parameters of another shape, or ids that are not texts, are passed over; with nothing asked
  // the reply is an empty list.
  if (const JsonObject* object = params.If<JsonObject>()) {
    if (const JsonData* ids = object->find(K::kPackage); ids != nullptr && ids->If<JsonList>() != nullptr) {
      for (const JsonData& id : *ids->If<JsonList>()) {
        if (const std::string* text = id.If<std::string>()) asked.push_back(*text);
      }
    }
  }
  std::lock_guard lock(mutex_);
  JsonList states;
  for (const Entry& entry : entries_) {
    // Walking the inbox rather than the request drops unknown ids and repeats: with a, b, c held
    // and c, x, a, c asked, the reply lists a, then c.
    if (std::find(asked.begin(), asked.end(), entry.id) == asked.end()) continue;
    states.push_back(JsonData(JsonObject{{S(K::kPackage), JsonData(entry.id)}, {S(K::kState), JsonData(entry.state)}}));
  }
  return FakeGameServer::Element(0, JsonData(std::move(states)));
}

// Answers with the wallet whether or not anything was claimed, so the reply alone does not tell a
// paid claim from a refused one.
JsonData LocalInbox::ClaimReply(const JsonData& params) {
  std::string id;
  if (const JsonObject* object = params.If<JsonObject>()) {
    if (const JsonData* value = object->find(K::kPackage); value != nullptr && value->If<std::string>() != nullptr) {
      id = *value->If<std::string>();
    }
  }
  // Stays all zero unless an entry is found, which turns the wallet call below into a plain read.
  Amounts reward{};
  WalletChange pay;
  {
    // Finding and erasing share one lock, so of two claims for the same entry only one gets its
    // reward.
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return e.id == id && e.state == game::RewardInboxModel::StateClaimable;
    });
    // Only a claimable entry pays, once; any other claim gets the wallet as it is.
    if (found != entries_.end()) {
      // Copied out before the erase, which would leave the iterator invalid.
      reward = found->reward;
      entries_.erase(found);
    }
    // A copy, so the function can be called after the lock is gone and may itself use this inbox.
    pay = changeWallet_;
  }
  // Without a wallet function the reply shows zeros.
  const Amounts wallet = pay ? pay(reward) : Amounts{};
  return FakeGameServer::Element(0, JsonData(JsonObject{{S(K::kWallet1), JsonData(std::to_string(wallet[0]))},
                                                        {S(K::kWallet2), JsonData(std::to_string(wallet[1]))},
                                                        {S(K::kPremium), JsonData(std::to_string(wallet[3]))}}));
}

// Sets or clears the player's sign-up. Malformed parameters or another flag value get status -1
// and change nothing.
JsonData LocalInbox::SignUpReply(const JsonData& params, const std::string& ownUserId) {
  const JsonObject* object = params.If<JsonObject>();
  int32_t value = 0;
  const JsonData* user = object != nullptr ? object->find(K::kUserId) : nullptr;
  // The order matters: object is tested for null before ReadInt dereferences it, and value is
  // judged only once it has been read.
  if (object == nullptr || user == nullptr || user->If<std::string>() == nullptr ||
      !FakeGameServer::ReadInt(*object, K::kRegistrationFlag, value) || (value != kSignUp && value != kWithdraw)) {
    return FakeGameServer::Element(0, JsonData(JsonObject{{S(K::kStatus), JsonData(std::to_string(-1))}}));
  }
  // A change for another user is accepted too, but leaves the player's own flag alone.
  if (*user->If<std::string>() == ownUserId) {
    std::lock_guard lock(mutex_);
    // 1 signs up and 2 withdraws; sending the same value again leaves the flag as it is.
    signedUp_ = value == kSignUp;
  }
  return FakeGameServer::Element(0, JsonData(JsonObject{{S(K::kStatus), JsonData(std::to_string(kAccepted))}}));
}

}  // namespace localserver
