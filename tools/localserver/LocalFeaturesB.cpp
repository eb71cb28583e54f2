/*
 * Loads rankings, one-time rewards and a rank table into memory, then turns a command's parameters
 * into a reply element. The constructor checks the shape of what it keeps and throws on a fault,
 * so an object that exists has complete tables. Serve stores the wallet, clock and points
 * functions and registers handlers that call the reply methods. Those methods share one mutex and
 * hold it while they call the stored functions, so such a function must not call back into them:
 * std::mutex is not recursive. Answering commands changes only the spent rewards and the next
 * claim time.
 */
#include "tools/localserver/LocalFeaturesB.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
using params::Whole;
namespace K = game::ProtocolKeys;

std::string S(std::string_view text) { return std::string(text); }
JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

// Because it never returns, callers can dereference an optional or a pointer right after the check
// that calls it.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

// Accepts the text only when all of it is one decimal integer that fits 64 bits. from_chars stops
// at the first character it cannot use, so the end is compared too: "12" gives 12, while "12a", "
// 12", "+12" and an empty text give nothing.
std::optional<int64_t> Number(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A parameter sent as a number or as its decimal text.
std::optional<int64_t> Param(const JsonData& params, std::string_view key) {
  const JsonObject* object = params.If<JsonObject>();
  const JsonData* value = object != nullptr ? object->find(key) : nullptr;
  if (value == nullptr) return std::nullopt;
  if (const int64_t* n = value->If<int64_t>()) return *n;
  // Text that is no number and a value of another type end in the same nullopt as a missing key,
  // so callers have one failure to handle.
  if (const std::string* t = value->If<std::string>()) return Number(*t);
  return std::nullopt;
}

}  // namespace

LocalFeaturesB::LocalFeaturesB(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Refuse(path, "cannot be read");
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonObject* object = root.If<JsonObject>();
  if (object == nullptr) Refuse(path, "not a JSON object");
  seasonSeconds_ = Whole(*object, "season_seconds", path);
  rankPoints_ = Whole(*object, "rank_points", path);
  const JsonData* rankings = object->find("rankings");
  const JsonObject* byCategory = rankings != nullptr ? rankings->If<JsonObject>() : nullptr;
  if (byCategory == nullptr) Refuse(path, "\"rankings\" is not an object");
  // Each ranking must be an object because RankingReply writes the season end into a copy of it.
  for (const auto& [category, reply] : *byCategory) {
    if (reply.If<JsonObject>() == nullptr) Refuse(path, "ranking \"" + category + "\" is not an object");
    rankings_.insert_or_assign(category, reply);
  }
  const JsonData* rewards = object->find("track_rewards");
  const JsonObject* rewardObject = rewards != nullptr ? rewards->If<JsonObject>() : nullptr;
  if (rewardObject == nullptr) Refuse(path, "\"track_rewards\" is not an object");
  for (const auto& [value, amount] : *rewardObject) trackRewards_.insert_or_assign(value, Whole(*rewardObject, value, path));

  const std::string tablePath = engine::PathCombine(dataDir, kRankTable);
  if (!engine::FileIO::Exists(tablePath)) Refuse(tablePath, "cannot be read");
  // index, two columns, code, threshold, column 5, rewards 1-4, column 10 (the fifth reward), text
  for (const auto& row : game::TablePacker::ReadTableFile(tablePath)) {
    // The highest column read below is row[10], so this check has to come before any indexing.
    if (row.size() < 11) Refuse(tablePath, "a row of fewer than 11 columns");
    RankRow rank;
    const std::optional<int64_t> threshold = Number(row[4]);
    if (!threshold) Refuse(tablePath, "a threshold that is not a number");
    rank.threshold = *threshold;
    const size_t columns[5] = {6, 7, 8, 9, 10};
    for (size_t i = 0; i < 5; ++i) {
      const std::optional<int64_t> amount = Number(row[columns[i]]);
      if (!amount) Refuse(tablePath, "a reward that is not a number");
      rank.rewards[i] = *amount;
    }
    // Rows keep the file's order, and a row's rank is its position plus one; RankOf and
    // RankClaimReply both count on that.
    ranks_.push_back(rank);
  }
}

void LocalFeaturesB::Serve(FakeGameServer& server, WalletChange changeWallet, Clock now, Points points) {
  {
    // The functions are stored before the handlers are registered, so a command that arrives
    // through a handler finds them set. The lock ends with the block and is not held while the
    // server's own code runs.
    std::lock_guard lock(mutex_);
    changeWallet_ = std::move(changeWallet);
    now_ = std::move(now);
    points_ = std::move(points);
  }
  server.SetReply(310001, [this](const FakeGameServer::Command& c) { return RankingReply(c.params); });
  server.SetReply(310002, [this](const FakeGameServer::Command& c) { return TrackClaimReply(c.params); });
  server.SetReply(300001, [this](const FakeGameServer::Command&) { return RankRecordReply(); });
  server.SetReply(300002, [this](const FakeGameServer::Command& c) { return RankClaimReply(c.params); });
  // These two handlers touch no state, so they capture nothing and answer code 0 without a
  // payload.
  server.SetReply(210024, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
  server.SetReply(130005, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
}

JsonData LocalFeaturesB::RankingReply(const JsonData& params) const {
  std::lock_guard lock(mutex_);
  const std::optional<int64_t> category = Param(params, K::kRanking);
  // The parsed number is turned back into text for the lookup, so 1, "1" and "01" all find the key
  // "1". A missing or unreadable category finds nothing.
  const auto found = category ? rankings_.find(std::to_string(*category)) : rankings_.end();
  // The stored ranking is copied, so the season end is added to this reply alone. An unknown
  // category yields an object that holds just the season end.
  JsonData reply = found != rankings_.end() ? found->second : JsonData(JsonObject());
  if (JsonObject* object = reply.If<JsonObject>()) {
    // The end is counted from the moment of the request, so it stays seasonSeconds_ ahead however
    // long the server runs. Without a clock, as before Serve, the time is 0.
    const int64_t now = now_ ? now_() : 0;
    object->insert_or_assign(S(K::kSeasonEnd), Text(now + seasonSeconds_));
  }
  return FakeGameServer::Element(0, std::move(reply));
}

JsonData LocalFeaturesB::TrackClaimReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const std::optional<int64_t> value = Param(params, K::kRanking);
  const auto found = value ? trackRewards_.find(std::to_string(*value)) : trackRewards_.end();
  JsonObject reply;
  // An unknown reward, one already granted and one listed with no positive amount all get result 0
  // and leave the wallet alone.
  if (found == trackRewards_.end() || found->second <= 0) {
    reply.insert_or_assign(S(K::kResult), Text(0));
    return FakeGameServer::Element(0, JsonData(std::move(reply)));
  }
  // The amount has to be copied first, since the next statement clears the stored one to mark the
  // reward as spent.
  const int64_t amount = found->second;
  found->second = 0;  // once per reward
  if (changeWallet_) changeWallet_({0, 0, 0, amount});
  reply.insert_or_assign(S(K::kResult), Text(1));
  reply.insert_or_assign(S(K::kAmount), Text(amount));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

// Takes no lock itself: RankClaimReply calls it with mutex_ already held, and locking again would
// deadlock.
size_t LocalFeaturesB::RankOf(int64_t points) const {
  // The client counts the table's two highest rows only while its top-rank
  // switch is on, which nothing turns on: it claims, and must be paid, the
  // rank it shows.
  const size_t considered = ranks_.size() > kTopRanksHeldBack ? ranks_.size() - kTopRanksHeldBack : 0;
  // The loop runs on after a match, so the last counted row whose threshold is reached wins;
  // thresholds are expected to rise from row to row. With five rows only the first three count, so
  // 7000 points give rank 3 even if row 5 asks for 6000.
  size_t rank = 0;
  for (size_t i = 0; i < considered; ++i) {
    if (points >= ranks_[i].threshold) rank = i + 1;
  }
  return rank;
}

JsonData LocalFeaturesB::RankRecordReply() const {
  std::lock_guard lock(mutex_);
  const int64_t now = now_ ? now_() : 0;
  JsonObject reply;
  reply.insert_or_assign(S(K::kRankPoints), Text(rankPoints_));
  reply.insert_or_assign(S(K::kRankShownPoints), Text(rankPoints_));
  // Before the first claim, or once the cooldown is over, this is 0 and never negative.
  reply.insert_or_assign(S(K::kRankSeasonLeft), Text(nextClaimAt_ > now ? nextClaimAt_ - now : 0));
  reply.insert_or_assign(S(K::kRankPeriodEnd), Text(0));
  reply.insert_or_assign(S(K::kTimedPassEnd), Text(0));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData LocalFeaturesB::RankClaimReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const int64_t now = now_ ? now_() : 0;
  const size_t rank = RankOf(rankPoints_);
  // The amounts are the client's: they must be the rank's own, and the
  // reward is paid once per cooldown.
  static constexpr std::string_view kKeys[5] = {K::kWallet1, K::kWallet2, K::kWallet3, K::kCappedPoints,
                                                K::kCounterPoints};
  // Rank 0 must fail here, because ranks_[rank - 1] would then index far outside the table. A
  // claim made exactly at nextClaimAt_ is accepted.
  bool valid = rank > 0 && now >= nextClaimAt_;
  // kKeys and a row's rewards share one order, so index i compares the same resource on both
  // sides. The loop stops at the first amount that is missing or differs.
  for (size_t i = 0; valid && i < 5; ++i) {
    const std::optional<int64_t> sent = Param(params, kKeys[i]);
    valid = sent && *sent == ranks_[rank - 1].rewards[i];
  }
  // Nothing has changed up to this point, so a refused claim neither pays nor starts the cooldown.
  if (!valid) return FakeGameServer::Element(kRefused);
  const std::array<int64_t, 5>& rewards = ranks_[rank - 1].rewards;
  nextClaimAt_ = now + kClaimCooldownSeconds;
  // The first three rewards go to the wallet with a zero change to its fourth amount, and the last
  // two go to the points function. The reply carries what these functions return, not the rewards;
  // without a function it carries zeros.
  const Amounts wallet = changeWallet_ ? changeWallet_({rewards[0], rewards[1], rewards[2], 0}) : Amounts{};
  const std::array<int64_t, 2> held = points_ ? points_({rewards[3], rewards[4]}) : std::array<int64_t, 2>{};
  JsonObject reply;
  reply.insert_or_assign(S(K::kWallet1), Text(wallet[0]));
  reply.insert_or_assign(S(K::kWallet2), Text(wallet[1]));
  reply.insert_or_assign(S(K::kWallet3), Text(wallet[2]));
  reply.insert_or_assign(S(K::kCappedPoints), Text(held[0]));
  reply.insert_or_assign(S(K::kCounterPoints), Text(held[1]));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

}  // namespace localserver
