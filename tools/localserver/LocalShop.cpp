/*
 * Answers a fake game server's shop commands from one JSON file: a timed offer, a pass and an
 * optional rotating shop. The constructor loads and checks that file and throws if it does not
 * fit; Serve then takes the wallet and the clock and registers a handler per command number.
 * Handlers lock mutex_, read or change the shared sale state, and build a reply keyed by
 * ProtocolKeys. Time left is worked out on demand from the clock, so no timer runs. Methods ending
 * in Locked expect the caller to hold mutex_ already.
 */
#include "tools/localserver/LocalShop.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/json/JsonCodec.h"
#include "game/net/ProtocolKeys.h"
#include "game/models/ConfirmationRequestModel.h"
#include "tools/fakeserver/FakeGameServer.h"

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

// Sent as the status of an offer purchase and as the result of rotating-shop purchases and draws.
constexpr int32_t kBought = 1;
constexpr int32_t kRefused = 0;

// Being noreturn, it lets callers use a pointer right after their null check without an else
// branch.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

// The result refers into `from`, so the parsed tree has to outlive it. A missing key and a value
// of another type are refused alike.
const JsonObject& ObjectAt(const JsonObject& from, std::string_view key, const std::string& path) {
  const JsonData* value = from.find(key);
  const JsonObject* object = value != nullptr ? value->If<JsonObject>() : nullptr;
  if (object == nullptr) Refuse(path, "\"" + S(key) + "\" is not an object");
  return *object;
}

// Accepts only a JSON integer from 0 to 2147483647. A missing key, a text such as "5" and a
// negative number all end in Refuse, and the range is tested before the narrowing cast.
int32_t AmountAt(const JsonObject& from, std::string_view key, const std::string& path) {
  const JsonData* value = from.find(key);
  const int64_t* number = value != nullptr ? value->If<int64_t>() : nullptr;
  if (number == nullptr || *number < 0 || *number > std::numeric_limits<int32_t>::max()) {
    Refuse(path, "\"" + S(key) + "\" is not an amount");
  }
  return static_cast<int32_t>(*number);
}

// The first four fields are required. Discount and seconds may be left out, and the item then
// keeps the defaults of ShopItem.
LocalShop::ShopItem ItemAt(const JsonObject& from, const std::string& path) {
  LocalShop::ShopItem item;
  item.id = AmountAt(from, "id", path);
  item.kind = AmountAt(from, "kind", path);
  item.count = AmountAt(from, "count", path);
  item.price = AmountAt(from, "price", path);
  if (from.contains("discount")) item.discount = AmountAt(from, "discount", path);
  if (from.contains("seconds")) item.seconds = AmountAt(from, "seconds", path);
  return item;
}

// A number sent as a JSON number or as decimal text; 0 when it is neither.
int32_t IntParam(const JsonData& params, std::string_view key) {
  const JsonObject* object = params.If<JsonObject>();
  const JsonData* value = object != nullptr ? object->find(key) : nullptr;
  if (value == nullptr) return 0;
  if (const int64_t* number = value->If<int64_t>()) return static_cast<int32_t>(*number);
  int32_t out = 0;
  const std::string* text = value->If<std::string>();
  // The text "12" gives 12, while "x" fails to parse and gives 0. Callers can't tell a missing
  // parameter from a real 0, so 0 must not be a valid slot or request kind.
  return text != nullptr && engine::TryParseInt32(*text, out) ? out : 0;
}

// Values of the request's kKind parameter in SpecialReply, separate from the `kind` that a shop
// item carries.
constexpr int32_t kDrawKind = 1;
constexpr int32_t kFeaturedKind = 2;

}  // namespace

// Throws on the first entry that does not fit, so a shop that exists has passed all the checks
// below. The "offer" and "pass" objects are required; "rotating" is not.
LocalShop::LocalShop(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Refuse(path, "cannot be read");
  // Owns the whole parsed tree. The references and pointers taken below point into it, so it must
  // stay alive until the constructor ends.
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonObject* object = root.If<JsonObject>();
  if (object == nullptr) Refuse(path, "not a JSON object");
  const JsonObject& offer = ObjectAt(*object, "offer", path);
  offer_.seconds = AmountAt(offer, "seconds", path);
  offer_.percentOff = AmountAt(offer, "percent_off", path);
  offer_.regularPrice = AmountAt(offer, "regular_price", path);
  offer_.price = AmountAt(offer, "price", path);
  // The title is optional: when it is missing or not a text, offer_.title is left as it was and
  // loading goes on.
  if (const JsonData* title = offer.find("title"); title != nullptr && title->If<std::string>() != nullptr) {
    offer_.title = *title->If<std::string>();
  }
  const JsonData* rewards = offer.find("rewards");
  if (rewards == nullptr || rewards->If<JsonList>() == nullptr) Refuse(path, "\"rewards\" is not a list");
  for (const JsonData& reward : *rewards->If<JsonList>()) {
    const JsonList* pair = reward.If<JsonList>();
    // The size is tested before the elements are indexed, so a short list is refused rather than
    // read past its end.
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
  pass_.valueA = AmountAt(pass, "value_a", path);
  pass_.valueB = AmountAt(pass, "value_b", path);
  pass_.secondsA = AmountAt(pass, "seconds_a", path);
  pass_.secondsB = AmountAt(pass, "seconds_b", path);
  // Without this object the shop still loads, and Serve registers no rotating-shop commands. Once
  // it is present, its prices, offers, featured item and wheel are all required.
  if (object->contains("rotating")) {
    const JsonObject& r = ObjectAt(*object, "rotating", path);
    rotating_.refreshPrice = AmountAt(r, "refresh_price", path);
    rotating_.refreshSeconds = AmountAt(r, "refresh_seconds", path);
    rotating_.drawPrice = AmountAt(r, "draw_price", path);
    rotating_.drawDiscount = AmountAt(r, "draw_discount", path);
    const JsonData* offers = r.find("offers");
    if (offers == nullptr || offers->If<JsonList>() == nullptr) Refuse(path, "\"offers\" is not a list");
    for (const JsonData& offer : *offers->If<JsonList>()) {
      const JsonObject* o = offer.If<JsonObject>();
      if (o == nullptr) Refuse(path, "an offer that is not an object");
      rotating_.offers.push_back(ItemAt(*o, path));
    }
    rotating_.featured = ItemAt(ObjectAt(r, "featured", path), path);
    const JsonData* wheel = r.find("wheel");
    if (wheel == nullptr || wheel->If<JsonList>() == nullptr) Refuse(path, "\"wheel\" is not a list");
    for (const JsonData& entry : *wheel->If<JsonList>()) {
      const JsonList* fields = entry.If<JsonList>();
      if (fields == nullptr || fields->size() != 4) Refuse(path, "a wheel entry that is not [item, amount, slot, kind]");
      // Order matters: 0 is the item, 1 the amount, 2 the slot and 3 the kind. RotatingStateReply
      // and SpecialReply read the entries by these positions.
      std::array<int32_t, 4> values{};
      for (size_t i = 0; i < 4; ++i) {
        const int64_t* number = (*fields)[i].If<int64_t>();
        if (number == nullptr) Refuse(path, "a wheel entry that is not [item, amount, slot, kind]");
        values[i] = static_cast<int32_t>(*number);
      }
      rotating_.wheel.push_back(values);
    }
    hasRotating_ = true;
  }
}

// The handlers capture `this`, so the shop must outlive their use by the server. Calling it again
// restarts the time that offers are measured from but keeps what was already bought.
void LocalShop::Serve(FakeGameServer& server, WalletChange changeWallet, Clock now) {
  {
    // The wallet, the clock and the start time are in place before the first handler is
    // registered, so no handler runs without them. The block ends the lock before the calls into
    // the server.
    std::lock_guard lock(mutex_);
    changeWallet_ = std::move(changeWallet);
    now_ = std::move(now);
    startedAt_ = now_ ? now_() : 0;
  }
  server.SetReply(250008, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, JsonData(JsonObject{})); });
  server.SetReply(250010, [this](const FakeGameServer::Command&) { return OfferReply(); });
  server.SetReply(250011, [this](const FakeGameServer::Command&) { return BuyOfferReply(); });
  server.SetReply(360011, [this](const FakeGameServer::Command&) { return BuyPassReply(); });
  if (!hasRotating_) return;
  server.SetReply(431001, [this](const FakeGameServer::Command&) { return RotatingStateReply(); });
  server.SetReply(431002, [this](const FakeGameServer::Command&) { return PaidRefreshReply(); });
  server.SetReply(431003, [this](const FakeGameServer::Command& c) { return BuyRotatingOfferReply(c.params); });
  server.SetReply(431004, [this](const FakeGameServer::Command& c) { return SpecialReply(c.params); });
}

// An offer of 600 seconds has 555 left after 45 and 0 after 700, never a negative number. Without
// a clock no time passes and the full length stays. A staged end overrides the clock.
int64_t LocalShop::OfferSecondsLeftLocked() const {
  if (offerEndStaged_) return 0;
  const int64_t elapsed = now_ ? now_() - startedAt_ : 0;
  return std::max<int64_t>(int64_t{offer_.seconds} - elapsed, 0);
}

// Sold is tested first, so an offer that was bought stays Sold after its time has run out.
LocalShop::OfferState LocalShop::OfferStateLocked() const {
  if (offerBought_) return OfferState::Sold;
  return OfferSecondsLeftLocked() > 0 ? OfferState::OnSale : OfferState::Ended;
}

LocalShop::OfferState LocalShop::offerState() const {
  std::lock_guard lock(mutex_);
  return OfferStateLocked();
}

// Stages a state and returns the one before it, so a caller can put it back. OnSale clears both
// flags, after which the clock decides.
LocalShop::OfferState LocalShop::SetOfferState(OfferState state) {
  std::lock_guard lock(mutex_);
  const OfferState before = OfferStateLocked();
  offerBought_ = state == OfferState::Sold;
  offerEndStaged_ = state == OfferState::Ended;
  return before;
}

JsonData LocalShop::OfferReply() const {
  std::lock_guard lock(mutex_);
  const int64_t left = OfferSecondsLeftLocked();
  JsonList pairs;
  // An ended offer has nothing left to sell: the client then shows the pass.
  if (left > 0) {
    // A bought offer still lists its rewards while time is left; kState is what marks it as sold.
    for (const auto& [item, amount] : offer_.rewards) {
      JsonObject pair;
      pair.insert_or_assign(S(K::kFirst), Number(item));
      pair.insert_or_assign(S(K::kSecond), Number(amount));
      pairs.push_back(JsonData(std::move(pair)));
    }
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
    pay = changeWallet_;
    // Once, while it lasts, and only from what the wallet holds.
    if (!offerBought_ && OfferSecondsLeftLocked() > 0 && pay && pay(Amounts{})[3] >= offer_.price) {
      // The balance check and the payment happen under the same lock, so two purchases through
      // this shop can't both pass the check on the same funds. It also means the wallet callback
      // must not call back into methods that lock mutex_.
      pay(Amounts{0, 0, 0, -int64_t{offer_.price}});
      offerBought_ = true;
      status = kBought;
    }
  }
  JsonObject reply;
  reply.insert_or_assign(S(K::kStatus), Number(status));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

// The reply has no status: it carries the pass counters either way, and a purchase that did not go
// through shows as counters without a new term.
JsonData LocalShop::BuyPassReply() {
  std::lock_guard lock(mutex_);
  const int64_t now = now_ ? now_() : 0;
  // A pass can be bought only when none is running, so a repeated request during its term costs
  // nothing. At time 1000 with a 300 second pass, passEnd_ becomes 1300 and the counters then
  // report 300 seconds.
  if (passEnd_ <= now && changeWallet_ && changeWallet_(Amounts{})[3] >= pass_.price) {
    changeWallet_(Amounts{0, 0, 0, -int64_t{pass_.price}});
    passEnd_ = now + pass_.seconds;
  }
  JsonObject reply;
  // Uses the Locked form because mutex_ is already held here.
  const std::array<int64_t, 2> counters = PassCountersLocked();
  reply.insert_or_assign(S(K::kPlayerCounter1), JsonData(std::to_string(counters[0])));
  reply.insert_or_assign(S(K::kPlayerCounter2), JsonData(std::to_string(counters[1])));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

std::array<int64_t, 2> LocalShop::PassCounters() const {
  std::lock_guard lock(mutex_);
  return PassCountersLocked();
}

// Gives the pass value and the seconds left. The value drops to 0 together with the time, so an
// ended pass grants nothing.
std::array<int64_t, 2> LocalShop::PassCountersLocked() const {
  const int64_t left = std::max<int64_t>(passEnd_ - (now_ ? now_() : 0), 0);
  return {left > 0 ? pass_.value : 0, left};
}

// Sets the end relative to now and returns the seconds that were left, so a caller can restore
// them. Zero or a negative number ends the pass at once.
int64_t LocalShop::SetPassSecondsLeft(int64_t seconds) {
  std::lock_guard lock(mutex_);
  const int64_t before = PassCountersLocked()[1];
  passEnd_ = (now_ ? now_() : 0) + std::max<int64_t>(seconds, 0);
  return before;
}

// ---- the rotating shop ----

JsonData LocalShop::RotatingStateReply() const {
  std::lock_guard lock(mutex_);
  const int64_t elapsed = now_ ? now_() - startedAt_ : 0;
  JsonObject entries;
  for (size_t i = 0; i < rotating_.offers.size(); ++i) {
    const ShopItem& o = rotating_.offers[i];
    JsonObject e;
    e.insert_or_assign(S(K::kKind), Number(o.kind));
    e.insert_or_assign(S(K::kItemCount), Number(o.count));
    e.insert_or_assign(S(K::kConfirmNumber), Number(0));
    e.insert_or_assign(S(K::kTimerValue), Number(o.price));
    e.insert_or_assign(S(K::kConfirmOrder), Number(o.sold ? 1 : 0));
    e.insert_or_assign(S(K::kId), Number(o.id));
    e.insert_or_assign(S(K::kExtraValue), Number(o.discount));
    if (o.kind == game::ShopOffer::kAttributeItem) e.insert_or_assign(S(K::kName), JsonData(std::string()));
    // Keys count from "1", the same numbering that BuyRotatingOfferReply expects for its slot.
    entries.insert_or_assign(std::to_string(i + 1), JsonData(std::move(e)));
  }
  JsonList wheel;
  for (const std::array<int32_t, 4>& w : rotating_.wheel) {
    JsonObject e;
    e.insert_or_assign(S(K::kRewardId), Number(w[0]));
    e.insert_or_assign(S(K::kAmount), Number(w[1]));
    e.insert_or_assign(S(K::kBuildingId), Number(w[2]));
    e.insert_or_assign(S(K::kRewardCount), Number(w[3]));
    wheel.push_back(JsonData(std::move(e)));
  }
  JsonObject summary;
  summary.insert_or_assign(S(K::kTimerValue), Number(rotating_.drawPrice));
  summary.insert_or_assign(S(K::kConfirmCountdown), Number(0));  // a draw without a time limit
  summary.insert_or_assign(S(K::kExtraValue), Number(rotating_.drawDiscount));
  summary.insert_or_assign(S(K::kConfirmList), JsonData(std::move(wheel)));
  const ShopItem& f = rotating_.featured;
  JsonObject detail;
  detail.insert_or_assign(S(K::kRewardId), Number(f.id));
  detail.insert_or_assign(S(K::kAmount), Number(f.count));
  detail.insert_or_assign(S(K::kRewardCount), Number(f.kind));
  detail.insert_or_assign(S(K::kName), JsonData(std::string()));
  JsonObject current;
  current.insert_or_assign(S(K::kTimerValue), Number(f.price));
  // The featured item reports a sale as -1, while the offers above use 1.
  current.insert_or_assign(S(K::kConfirmNumber), Number(f.sold ? -1 : 0));
  current.insert_or_assign(S(K::kConfirmCountdown), Number(std::max<int64_t>(int64_t{f.seconds} - elapsed, 0)));
  current.insert_or_assign(S(K::kConfirmDetail), JsonData(std::move(detail)));
  const int64_t period = rotating_.refreshSeconds;
  JsonObject reply;
  reply.insert_or_assign(S(K::kConfirmEntries), JsonData(std::move(entries)));
  reply.insert_or_assign(S(K::kConfirmSummary), JsonData(std::move(summary)));
  reply.insert_or_assign(S(K::kConfirmCurrent), JsonData(std::move(current)));
  reply.insert_or_assign(S(K::kConfirmCounter1), Number(rotating_.refreshPrice));
  // Seconds until the next period boundary. With a period of 3600 and 4000 elapsed, 4000 % 3600 is
  // 400, so 3200 are left; exactly on a boundary the full period is shown. A period of 0 gives 0
  // and avoids the division.
  reply.insert_or_assign(S(K::kConfirmCounter2), Number(period > 0 ? period - elapsed % period : 0));
  reply.insert_or_assign(S(K::kConfirmCounter3), Number(0));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

// Puts the sold offers back on sale for the refresh price. The featured item and the wheel
// position are left alone. The reply is the same empty object whether or not the wallet could pay.
JsonData LocalShop::PaidRefreshReply() {
  std::lock_guard lock(mutex_);
  if (changeWallet_ && changeWallet_(Amounts{})[3] >= rotating_.refreshPrice) {
    changeWallet_(Amounts{0, 0, 0, -int64_t{rotating_.refreshPrice}});
    for (ShopItem& o : rotating_.offers) o.sold = false;
  }
  return FakeGameServer::Element(0, JsonData(JsonObject{}));
}

JsonData LocalShop::BuyRotatingOfferReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const int32_t slot = IntParam(params, K::kConfirmRecordKey);
  const int32_t id = IntParam(params, K::kId);
  int32_t result = kRefused;
  // Slots count from 1, so a missing or unreadable slot, read as 0, is refused. Testing the lower
  // bound first also keeps a negative number from turning into a huge size_t.
  if (slot >= 1 && static_cast<size_t>(slot) <= rotating_.offers.size()) {
    ShopItem& o = rotating_.offers[static_cast<size_t>(slot - 1)];
    // The id must match the item in the slot, so a request made against a different list is
    // refused instead of selling whatever stands there.
    if (!o.sold && o.id == id) {
      o.sold = true;
      result = kBought;
    }
  }
  JsonObject reply;
  reply.insert_or_assign(S(K::kResult), Number(result));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData LocalShop::SpecialReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  JsonObject reply;
  // Writes the three prize fields into `reply` for both the draw and the featured item. A refused
  // request gets the result alone.
  const auto prize = [&](int32_t id, int32_t amount, int32_t kind) {
    reply.insert_or_assign(S(K::kItemId), Number(id));
    reply.insert_or_assign(S(K::kItemAmount), Number(amount));
    reply.insert_or_assign(S(K::kItemKind), Number(kind));
  };
  const int32_t kind = IntParam(params, K::kKind);
  // The wheel must not be empty, since its size is the divisor in the position below. An empty
  // wheel ends in the refused branch.
  if (kind == kDrawKind && !rotating_.wheel.empty()) {
    // The positions in turn, so a run's draws are repeatable.
    const std::array<int32_t, 4>& w = rotating_.wheel[nextWheelPosition_ % rotating_.wheel.size()];
    // The counter keeps growing and the modulo wraps it: with three entries the draws go 0, 1, 2,
    // then 0 again. It is shared by all draws on this shop, whoever sends them.
    ++nextWheelPosition_;
    reply.insert_or_assign(S(K::kResult), Number(kBought));
    reply.insert_or_assign(S(K::kObjectId), Number(w[2]));
    prize(w[0], w[1], w[3]);
  } else if (kind == kFeaturedKind && !rotating_.featured.sold) {
    rotating_.featured.sold = true;
    reply.insert_or_assign(S(K::kResult), Number(kBought));
    prize(rotating_.featured.id, rotating_.featured.count, rotating_.featured.kind);
  } else {
    reply.insert_or_assign(S(K::kResult), Number(kRefused));
  }
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

}  // namespace localserver
