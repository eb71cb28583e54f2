// The purchases that carry the wallet: what the catalogue's store and its
// effect offers sell, the daily video's reward and a timed task the action
// bar starts. Each is priced here from the tables beside the player file,
// never from what the client says it paid: a price the run's wallet does
// not hold, an offer the tables do not list or a sale the demo does not run
// is refused and changes nothing.

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/data/TablePacker.h"
#include "game/data/rows/PackageRow.h"
#include "game/data/rows/PriceStepRow.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/screens/store/HubScreen.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {

using game::FakeGameServer;
using game::JsonData;
using game::JsonObject;
namespace K = game::ProtocolKeys;

namespace {

using Refused = std::optional<std::string>;

constexpr int64_t kSecondsPerDay = 86400;
// The store's package kinds the wallet buys, by the resource they give: the
// three resources, then capped points.
constexpr std::array<int32_t, 4> kPackKinds = {2, 3, 7, 8};
constexpr int32_t kCounterPointsKind = 6;
// The price lists of those resources, as the client numbers them.
constexpr std::array<int32_t, 4> kPackPriceLists = {game::PriceTable::kResource1, game::PriceTable::kResource2,
                                                    game::PriceTable::kResource3, game::PriceTable::kCappedPoints};
constexpr std::array<const char*, 4> kPriceFiles = {"price_steps_resource1.csv", "price_steps_resource2.csv",
                                                    "price_steps_resource3.csv", "price_steps_capped_points.csv"};
// The demo runs no store sale: every pack sells at its whole price.
constexpr int32_t kSalePercent = 0;

JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

bool Int(const std::vector<std::string>& cells, size_t column, int32_t& out) {
  return column < cells.size() && engine::TryParseInt32(cells[column], out);
}

bool Float(const std::vector<std::string>& cells, size_t column, float& out) {
  return column < cells.size() && engine::TryParseFloat(cells[column], out);
}

// The rows of a table beside the player file; none when it does not read.
game::TableGrid Rows(const std::string& folder, const std::string& file) {
  try {
    return game::TablePacker::ReadTableFile(engine::PathCombine(folder, file));
  } catch (const game::TablePackError&) {
    return {};
  }
}

const JsonObject& Object(const JsonData& params) {
  static const JsonObject kNone;
  const JsonObject* object = params.If<JsonObject>();
  return object != nullptr ? *object : kNone;
}

std::optional<std::string> TextParam(const JsonObject& params, std::string_view key) {
  const JsonData* found = params.find(key);
  if (found == nullptr) return std::nullopt;
  const std::string* text = found->If<std::string>();
  return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

// The integer under `key` of a scripted reply's object, a decimal text.
int32_t ScriptedInt(const std::map<int32_t, JsonData>& replies, int32_t command, std::string_view key) {
  const auto reply = replies.find(command);
  if (reply == replies.end()) return 0;
  const std::optional<std::string> text = TextParam(Object(reply->second), key);
  int32_t value = 0;
  return text && engine::TryParseInt32(*text, value) ? value : 0;
}

// The numbers of a layout row ("id|type|level|x|y"), up to the first that
// does not read.
std::vector<int32_t> LayoutFields(const std::string& row) {
  std::vector<int32_t> fields;
  std::stringstream cells(row);
  std::string cell;
  int32_t value = 0;
  while (std::getline(cells, cell, '|') && engine::TryParseInt32(cell, value)) fields.push_back(value);
  return fields;
}

}  // namespace

int64_t LocalServer::StorePremium(const std::string& productId) const {
  if (!store_ || productId.empty()) return 0;
  for (const StoreTables::Package& p : store_->packages) {
    if (p.kind == game::PackageRow::kStoreProductKind && p.productId == productId) return p.value;
  }
  return 0;
}

void LocalServer::LoadStoreTables(const std::string& folder) {
  store_ = std::make_unique<StoreTables>();
  StoreTables& store = *store_;
  // id, kind, name, text keys, icon, value, product id, ..., column 12 the premium price.
  for (const auto& row : Rows(folder, "packages.csv")) {
    StoreTables::Package package;
    if (!Int(row, 0, package.id) || !Int(row, 1, package.kind) || !Int(row, 6, package.value)) continue;
    package.productId = row.size() > 7 ? row[7] : std::string();
    Int(row, 12, package.price);
    store.packages.push_back(std::move(package));
  }
  // id, name, text, icon, effect days, price, lock days.
  for (size_t group = 0; group < store.effects.size(); ++group) {
    for (const auto& row : Rows(folder, group == 0 ? "timed_effects.csv" : "timed_packs.csv")) {
      StoreTables::Effect effect;
      int32_t id = 0;
      if (!Int(row, 0, id) || !Float(row, 4, effect.effectDays) || !Int(row, 5, effect.price) ||
          !Float(row, 6, effect.lockDays)) {
        continue;
      }
      store.effects[group][id] = effect;
    }
  }
  for (size_t list = 0; list < kPriceFiles.size(); ++list) {
    for (const auto& row : Rows(folder, kPriceFiles[list])) {
      StoreTables::PriceStep step;
      if (!Int(row, 0, step.threshold) || !Float(row, 1, step.k1) || !Float(row, 2, step.k2) ||
          !Float(row, 3, step.k3)) {
        continue;
      }
      store.priceSteps[list].push_back(step);
    }
  }
  store.videoLimit = ScriptedInt(player_->replies, 330001, K::kDailyLimit);
  store.videoReward = ScriptedInt(player_->replies, 330001, K::kDailyThird);
  videosUsed_ = ScriptedInt(player_->replies, 330001, K::kDailyUsed);
  counterPoints_ = ScriptedInt(player_->replies, 130001, K::kCounterPoints);
  cappedPoints_ = ScriptedInt(player_->replies, 130001, K::kCappedPoints);
}

int64_t LocalServer::PackPrice(size_t list, int32_t amount) const {
  const StoreTables::PriceStep* step = nullptr;
  for (const StoreTables::PriceStep& row : store_->priceSteps[list]) {
    if (row.threshold > amount) break;
    step = &row;
  }
  return step != nullptr ? game::PriceTable::ComputePrice(amount, step->k1, step->k2, step->k3) : 0;
}

namespace {

struct PinnedTime {
  std::mutex mutex;
  int64_t utcMs = 0;
  std::function<int64_t()> elapsedMs;
};

PinnedTime& Pinned() {
  static PinnedTime pinned;
  return pinned;
}

// The pinned clock's UTC milliseconds and its elapsed ones; none when real
// time runs.
std::optional<std::pair<int64_t, int64_t>> PinnedNow() {
  PinnedTime& p = Pinned();
  std::lock_guard lock(p.mutex);
  if (!p.elapsedMs) return std::nullopt;
  const int64_t elapsed = p.elapsedMs();
  return std::pair{p.utcMs + elapsed, elapsed};
}

}  // namespace

void LocalServer::PinRealTime(int64_t utcMs, std::function<int64_t()> elapsedMs) {
  PinnedTime& p = Pinned();
  std::lock_guard lock(p.mutex);
  p.utcMs = utcMs;
  p.elapsedMs = std::move(elapsedMs);
}

int64_t LocalServer::NowSeconds() {
  if (const auto pinned = PinnedNow()) return pinned->first / 1000;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t LocalServer::RealMs() {
  if (const auto pinned = PinnedNow()) return pinned->second;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

JsonData LocalServer::WalletPurchaseReply(int32_t command, const JsonData& params) {
  const JsonObject& values = Object(params);
  std::lock_guard lock(mutex_);
  JsonObject reply;
  // Takes the premium and puts the wallet in the reply; false, nothing
  // taken, when the wallet does not hold it.
  const auto pay = [&](int64_t premium, const Wallet& gained = {}) {
    if (premium < 0 || wallet_[3] < premium) return false;
    FakeGameServer::StageMode::AddTo(wallet_, {gained[0], gained[1], gained[2], gained[3] - premium});
    const std::array<std::string_view, 4> keys = {K::kWallet1, K::kWallet2, K::kWallet3, K::kPremium};
    for (size_t i = 0; i < keys.size(); ++i) reply.insert_or_assign(std::string(keys[i]), Text(wallet_[i]));
    return true;
  };
  const auto refuse = [&](const std::string& why) {
    Log("command " + std::to_string(command) + " refused: " + why);
    return FakeGameServer::Element(FakeGameServer::StageMode::kRefused);
  };
  const auto answer = [&]() { return FakeGameServer::Element(0, JsonData(std::move(reply))); };
  switch (command) {
    case 130007: {
      // Counter points: the kind-6 package of the product id sent, at its price.
      const std::optional<std::string> offer = TextParam(values, K::kOfferId);
      const StoreTables::Package* package = nullptr;
      for (const StoreTables::Package& p : store_->packages) {
        if (p.kind == kCounterPointsKind && offer && p.productId == *offer) package = &p;
      }
      if (package == nullptr || package->price <= 0) return refuse("no counter-point offer of that id");
      if (!pay(package->price)) return refuse("the wallet does not hold its price");
      counterPoints_ = std::min<int64_t>(counterPoints_ + package->value, std::numeric_limits<int32_t>::max());
      reply.insert_or_assign(std::string(K::kCounterPoints), Text(counterPoints_));
      return answer();
    }
    case 130008: {
      // A resource pack: the resource (1 to 4), the amount, the pack's size
      // code, the sale percent and the product id of a package of that kind.
      int32_t resource = 0, amount = 0, sizeCode = 0, sale = 0;
      const std::optional<std::string> product = TextParam(values, K::kPackName);
      if (!FakeGameServer::ReadInt(values, K::kPackValue1, resource) || resource < 1 || resource > 4 ||
          !FakeGameServer::ReadInt(values, K::kPackValue2, amount) || amount <= 0 || amount > kMaxAmount ||
          !FakeGameServer::ReadInt(values, K::kPurchaseNumber, sizeCode) ||
          !FakeGameServer::ReadInt(values, K::kPackValue4, sale) || !product) {
        return refuse("not a pack's values");
      }
      const size_t r = static_cast<size_t>(resource - 1);
      bool listed = false;
      for (const StoreTables::Package& p : store_->packages) {
        listed = listed || (p.kind == kPackKinds[r] && p.productId == *product &&
                            game::HubScreen::PackSizeCode(p.value) == sizeCode);
      }
      if (!listed) return refuse("no pack of that kind, product and size");
      if (sale != kSalePercent) return refuse("a sale the store does not run");
      Wallet gained{};
      if (r < 3) gained[r] = amount;
      if (!pay(PackPrice(r, amount), gained)) return refuse("the wallet does not hold its price");
      if (r == 3) cappedPoints_ = std::min<int64_t>(cappedPoints_ + amount, std::numeric_limits<int32_t>::max());
      reply.insert_or_assign(std::string(K::kCappedPoints), Text(cappedPoints_));
      return answer();
    }
    case 210013:
    case 300003: {
      // A timed effect of the first or second group, while its group is not locked.
      const size_t group = command == 210013 ? 0 : 1;
      int32_t id = 0;
      if (!FakeGameServer::ReadInt(values, K::kEffectId, id)) return refuse("no effect id");
      const auto effect = store_->effects[group].find(id);
      if (effect == store_->effects[group].end()) return refuse("no effect of that id");
      // On the run's clock, the one the client syncs to: the end time it
      // shows as a countdown.
      const int64_t now = runClock_ ? runClock_() : NowSeconds();
      if (now < effectLocks_[group]) return refuse("the group is locked");
      if (!pay(effect->second.price)) return refuse("the wallet does not hold its price");
      const auto seconds = [](float days) { return static_cast<int64_t>(days * static_cast<float>(kSecondsPerDay)); };
      effectEnds_[group] = std::max(effectEnds_[group], now) + seconds(effect->second.effectDays);
      effectLocks_[group] = now + seconds(effect->second.lockDays);
      reply.insert_or_assign(std::string(K::kEndTime), Text(effectEnds_[group]));
      return answer();
    }
    case 330001:
      reply.insert_or_assign(std::string(K::kDailyLimit), Text(store_->videoLimit));
      reply.insert_or_assign(std::string(K::kDailyUsed), Text(videosUsed_));
      reply.insert_or_assign(std::string(K::kDailyThird), Text(store_->videoReward));
      return answer();
    case 330002: {
      // The daily video's reward, while the day's uses last.
      if (videosUsed_ >= store_->videoLimit) return refuse("no video left today");
      ++videosUsed_;
      FakeGameServer::StageMode::AddTo(wallet_, {0, 0, 0, store_->videoReward});
      reply.insert_or_assign(std::string(K::kPremium), Text(wallet_[3]));
      return answer();
    }
    case 140015: {
      // A timed task of a building on the layout, at its level's cost.
      int32_t buildingId = 0;
      if (!FakeGameServer::ReadInt(values, K::kBuildingId, buildingId)) return refuse("no building id");
      std::optional<std::pair<int32_t, int32_t>> typeAndLevel;
      for (const std::string& row : layout_) {
        const std::vector<int32_t> fields = LayoutFields(row);
        if (fields.size() >= 3 && fields[0] == buildingId) typeAndLevel = std::pair{fields[1], fields[2]};
      }
      if (!typeAndLevel) return refuse("no building of that id");
      const auto cost = levelCosts_.find(*typeAndLevel);
      if (cost == levelCosts_.end()) return refuse("its level has no cost");
      const Wallet& c = cost->second;
      if (wallet_[0] < c[0] || wallet_[1] < c[1] || wallet_[2] < c[2]) return refuse("the wallet does not hold its cost");
      pay(0, {-c[0], -c[1], -c[2], 0});
      return answer();
    }
    default:
      return FakeGameServer::Element(0, JsonData(game::JsonList{}));
  }
}

int64_t LocalServer::counterPoints() const {
  std::lock_guard lock(mutex_);
  return counterPoints_;
}

int64_t LocalServer::cappedPoints() const {
  std::lock_guard lock(mutex_);
  return cappedPoints_;
}

int64_t LocalServer::effectEnd(int32_t group) const {
  std::lock_guard lock(mutex_);
  return group == 1 || group == 2 ? effectEnds_[static_cast<size_t>(group - 1)] : 0;
}

}  // namespace localserver
