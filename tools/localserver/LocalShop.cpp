#include "tools/localserver/LocalShop.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "game/json/JsonCodec.h"
#include "game/net/ProtocolKeys.h"
#include "testing/FakeGameServer.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

std::string S(std::string_view text) { return std::string(text); }

// Numbers go out as texts, which the client's readers take as well.
JsonData Number(int64_t value) { return JsonData(std::to_string(value)); }

constexpr int32_t kBought = 1;
constexpr int32_t kRefused = 0;

[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

const JsonObject& ObjectAt(const JsonObject& from, std::string_view key, const std::string& path) {
  const JsonData* value = from.find(key);
  const JsonObject* object = value != nullptr ? value->If<JsonObject>() : nullptr;
  if (object == nullptr) Refuse(path, "\"" + S(key) + "\" is not an object");
  return *object;
}

int32_t AmountAt(const JsonObject& from, std::string_view key, const std::string& path) {
  const JsonData* value = from.find(key);
  const int64_t* number = value != nullptr ? value->If<int64_t>() : nullptr;
  if (number == nullptr || *number < 0 || *number > std::numeric_limits<int32_t>::max()) {
    Refuse(path, "\"" + S(key) + "\" is not an amount");
  }
  return static_cast<int32_t>(*number);
}

}  // namespace

LocalShop::LocalShop(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Refuse(path, "cannot be read");
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonObject* object = root.If<JsonObject>();
  if (object == nullptr) Refuse(path, "not a JSON object");
  const JsonObject& offer = ObjectAt(*object, "offer", path);
  offer_.seconds = AmountAt(offer, "seconds", path);
  offer_.percentOff = AmountAt(offer, "percent_off", path);
  offer_.regularPrice = AmountAt(offer, "regular_price", path);
  offer_.price = AmountAt(offer, "price", path);
  if (const JsonData* title = offer.find("title"); title != nullptr && title->If<std::string>() != nullptr) {
    offer_.title = *title->If<std::string>();
  }
  const JsonData* rewards = offer.find("rewards");
  if (rewards == nullptr || rewards->If<JsonList>() == nullptr) Refuse(path, "\"rewards\" is not a list");
  for (const JsonData& reward : *rewards->If<JsonList>()) {
    const JsonList* pair = reward.If<JsonList>();
    if (pair == nullptr || pair->size() != 2 || (*pair)[0].If<int64_t>() == nullptr ||
        (*pair)[1].If<int64_t>() == nullptr) {
      Refuse(path, "a reward that is not [item, amount]");
    }
    offer_.rewards.push_back({static_cast<int32_t>(*(*pair)[0].If<int64_t>()),
                              static_cast<int32_t>(*(*pair)[1].If<int64_t>())});
  }
  const JsonObject& pass = ObjectAt(*object, "pass", path);
  pass_.price = AmountAt(pass, "price", path);
  pass_.value = AmountAt(pass, "value", path);
  pass_.seconds = AmountAt(pass, "seconds", path);
}

void LocalShop::Serve(FakeGameServer& server, WalletChange changeWallet, Clock now) {
  {
    std::lock_guard lock(mutex_);
    changeWallet_ = std::move(changeWallet);
    now_ = std::move(now);
    startedAt_ = now_ ? now_() : 0;
  }
  server.SetReply(250008, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, JsonData(JsonObject{})); });
  server.SetReply(250010, [this](const FakeGameServer::Command&) { return OfferReply(); });
  server.SetReply(250011, [this](const FakeGameServer::Command&) { return BuyOfferReply(); });
  server.SetReply(360011, [this](const FakeGameServer::Command&) { return BuyPassReply(); });
}

JsonData LocalShop::OfferReply() const {
  std::lock_guard lock(mutex_);
  const int64_t elapsed = now_ ? now_() - startedAt_ : 0;
  const int64_t left = std::max<int64_t>(int64_t{offer_.seconds} - elapsed, 0);
  JsonList pairs;
  for (const auto& [item, amount] : offer_.rewards) {
    JsonObject pair;
    pair.insert_or_assign(S(K::kFirst), Number(item));
    pair.insert_or_assign(S(K::kSecond), Number(amount));
    pairs.push_back(JsonData(std::move(pair)));
  }
  JsonObject reply;
  reply.insert_or_assign(S(K::kState), Number(offerBought_ ? 1 : 0));
  reply.insert_or_assign(S(K::kSecondsLeft), Number(left));
  reply.insert_or_assign(S(K::kValue1), Number(offer_.percentOff));
  reply.insert_or_assign(S(K::kValue2), Number(offer_.regularPrice));
  reply.insert_or_assign(S(K::kValue3), Number(offer_.price));
  reply.insert_or_assign(S(K::kStoreText), JsonData(offer_.title));
  reply.insert_or_assign(S(K::kPairs), JsonData(std::move(pairs)));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData LocalShop::BuyOfferReply() {
  WalletChange pay;
  int32_t status = kRefused;
  {
    std::lock_guard lock(mutex_);
    const int64_t elapsed = now_ ? now_() - startedAt_ : 0;
    pay = changeWallet_;
    // Once, while it lasts, and only from what the wallet holds.
    if (!offerBought_ && elapsed < offer_.seconds && pay && pay(Amounts{})[3] >= offer_.price) {
      pay(Amounts{0, 0, 0, -int64_t{offer_.price}});
      offerBought_ = true;
      status = kBought;
    }
  }
  JsonObject reply;
  reply.insert_or_assign(S(K::kStatus), Number(status));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData LocalShop::BuyPassReply() {
  std::lock_guard lock(mutex_);
  const int64_t now = now_ ? now_() : 0;
  if (passEnd_ <= now && changeWallet_ && changeWallet_(Amounts{})[3] >= pass_.price) {
    changeWallet_(Amounts{0, 0, 0, -int64_t{pass_.price}});
    passEnd_ = now + pass_.seconds;
  }
  const int64_t left = std::max<int64_t>(passEnd_ - now, 0);
  JsonObject reply;
  reply.insert_or_assign(S(K::kPlayerCounter1), JsonData(std::to_string(left > 0 ? pass_.value : 0)));
  reply.insert_or_assign(S(K::kPlayerCounter2), JsonData(std::to_string(left)));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

}  // namespace localserver
