// The local server's clan gifts: what 410015 lists and 410016 claims, buys
// or discards.

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "game/json/JsonCodec.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalClan.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

std::string S(std::string_view text) { return std::string(text); }

// The claim's outcomes the client tells apart: taken, or not (a refusal).
constexpr int64_t kTaken = 0;
constexpr int64_t kRefused = -1;
// The claim's flag that discards the gift.
constexpr int64_t kDiscard = 1;

// A missing key, or a value that is not a number, gives 0; a number written as text counts as not
// a number. Fractions are cut off, so 12.9 becomes 12.
int64_t Number(const JsonObject& o, std::string_view key) {
  const JsonData* value = o.find(key);
  if (value == nullptr) return 0;
  if (const int64_t* n = value->If<int64_t>()) return *n;
  if (const double* d = value->If<double>()) return static_cast<int64_t>(*d);
  return 0;
}

}  // namespace

// Adds to gifts_ without taking mutex_, so it belongs before the handlers of ServeGifts can run. A
// missing file is accepted, while content of the wrong shape throws; gifts read before the faulty
// one are then already in the list.
void LocalClan::LoadGifts(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kGiftFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) return;  // a run without gifts
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonList* list = root.If<JsonList>();
  if (list == nullptr) throw std::runtime_error("local server: " + path + ": not a JSON list");
  for (const JsonData& item : *list) {
    const JsonObject* o = item.If<JsonObject>();
    if (o == nullptr) throw std::runtime_error("local server: " + path + ": a gift that is not an object");
    Gift gift;
    gift.id = static_cast<int32_t>(Number(*o, "id"));
    gift.offer = static_cast<int32_t>(Number(*o, "offer"));
    if (const JsonData* label = o->find("label"); label != nullptr && label->If<std::string>()) {
      gift.label = *label->If<std::string>();
    }
    // Zero or less means expired to ClaimGift, and that includes a gift whose file entry leaves
    // the key out.
    gift.secondsLeft = Number(*o, "seconds_left");
    gift.premium = static_cast<int32_t>(Number(*o, "premium"));
    if (const JsonData* price = o->find("price")) {
      if (const double* d = price->If<double>()) gift.price = *d;
    }
    // The file's keys count from 1 and the array from 0: reward1 fills reward[0]. The entry at
    // index 3 is the premium currency, from which ClaimGift takes an expired gift's cost.
    for (size_t i = 0; i < gift.reward.size(); ++i) gift.reward[i] = Number(*o, "reward" + std::to_string(i + 1));
    // A missing id was read as 0 and is caught here. ClaimGift relies on this, because a claim
    // without an id looks for 0 and must find no gift.
    if (gift.id <= 0) throw std::runtime_error("local server: " + path + ": a gift without an id");
    gifts_.push_back(std::move(gift));
  }
}

// The wallet callback stored here also serves PayRequest, so it has to be set before resource
// requests can be paid. While it is empty, both take the wallet as all zeros.
void LocalClan::ServeGifts(FakeGameServer& server, WalletChange changeWallet) {
  changeWallet_ = std::move(changeWallet);
  server.SetReply(410015, [this](const FakeGameServer::Command&) { return Gifts(); });
  server.SetReply(410016, [this](const FakeGameServer::Command& c) { return ClaimGift(c.params); });
}

std::vector<LocalClan::Gift> LocalClan::gifts() const {
  std::lock_guard lock(mutex_);
  return gifts_;
}

JsonData LocalClan::Gifts() const {
  std::lock_guard lock(mutex_);
  JsonList rows;
  for (const Gift& g : gifts_) {
    // The offer goes out as a number and the other figures as decimal text. std::to_string writes
    // the price with six decimals, so 0.5 is sent as "0.500000".
    rows.push_back(JsonData(JsonObject{{S(K::kId), JsonData(std::to_string(g.id))},
                                       {S(K::kLobbyOffer), JsonData(int64_t{g.offer})},
                                       {S(K::kNickname), JsonData(g.label)},
                                       {S(K::kSentTime), JsonData(std::to_string(g.secondsLeft))},
                                       {S(K::kPremium), JsonData(std::to_string(g.premium))},
                                       {S(K::kOfferRatio), JsonData(std::to_string(g.price))}}));
  }
  return FakeGameServer::Element(0, JsonData(std::move(rows)));
}

// The gift is checked and removed in one locked step before the wallet changes, so a second claim
// of the same id finds nothing and is refused.
JsonData LocalClan::ClaimGift(const JsonData& params) {
  const JsonObject* p = params.If<JsonObject>();
  const int64_t id = p != nullptr ? Number(*p, K::kClaimA) : 0;
  const int64_t paid = p != nullptr ? Number(*p, K::kClaimB) : 0;
  const int64_t flag = p != nullptr ? Number(*p, K::kClaimC) : 0;
  // Stays all zeros for a discard; the wallet call below then changes nothing and only supplies
  // the amounts for the reply.
  Amounts delta{};
  {
    std::lock_guard lock(mutex_);
    // Take an expired gift with a premium of 50: a claim paying 49 is refused and one paying 50 or
    // more goes through. Before it expires, the paid amount is not looked at.
    auto it = std::find_if(gifts_.begin(), gifts_.end(), [id](const Gift& g) { return g.id == id; });
    // An expired gift is bought for its cost, no less; a discard takes nothing.
    const bool refused = it == gifts_.end() || (flag != kDiscard && it->secondsLeft <= 0 && paid < it->premium);
    if (refused) return FakeGameServer::Element(0, JsonObject{{S(K::kStatus), JsonData(kRefused)}});
    if (flag != kDiscard) {
      delta = it->reward;
      // The gift's own premium is charged, not the amount the client named. An expired gift that
      // costs 50 and holds 10 premium changes the wallet by 10 - 50 = -40.
      delta[3] -= it->secondsLeft <= 0 ? it->premium : 0;
    }
    gifts_.erase(it);
  }
  const Amounts wallet = changeWallet_ ? changeWallet_(delta) : Amounts{};
  JsonObject reply{{S(K::kStatus), JsonData(kTaken)}, {S(K::kItems), JsonData(JsonList())}};
  // The order has to match Amounts: the three resources, then premium at index 3. The loop below
  // indexes this array by the wallet's size, so a longer Amounts needs another key here.
  const std::string_view keys[] = {K::kWallet1, K::kWallet2, K::kWallet3, K::kPremium};
  for (size_t i = 0; i < wallet.size(); ++i) reply.insert_or_assign(S(keys[i]), JsonData(std::to_string(wallet[i])));
  return FakeGameServer::Element(0, std::move(reply));
}

}  // namespace localserver
