// The wave-defence mode's answers of the test server (FakeGameServer.h).

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "engine/text/NumberText.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "tools/fakeserver/CommandRow.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {
namespace {

namespace K = ProtocolKeys;
using Wallet = FakeGameServer::StageMode::Wallet;

std::string S(std::string_view text) { return std::string(text); }
JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

JsonList TextList(const std::vector<int32_t>& values) {
  JsonList list;
  for (int32_t value : values) list.push_back(Text(value));
  return list;
}

// The sum of a list of amounts of at least 0; false for another shape.
bool ReadAmountSum(const JsonObject& params, std::string_view key, int64_t& sum) {
  const JsonData* value = params.find(key);
  const JsonList* list = value != nullptr ? value->If<JsonList>() : nullptr;
  if (list == nullptr) return false;
  sum = 0;
  for (const JsonData& item : *list) {
    const int64_t* amount = item.If<int64_t>();
    if (amount == nullptr || *amount < 0 || *amount > std::numeric_limits<int32_t>::max()) return false;
    sum += *amount;
  }
  return true;
}

JsonObject WalletTexts(const Wallet& wallet) {
  JsonObject object;
  object.insert_or_assign(S(K::kWallet1), Text(wallet[0]));
  object.insert_or_assign(S(K::kWallet2), Text(wallet[1]));
  object.insert_or_assign(S(K::kWallet3), Text(wallet[2]));
  object.insert_or_assign(S(K::kPremium), Text(wallet[3]));
  return object;
}

JsonData RankingEntry(const FakeGameServer::StageMode::RankingRow& row, int32_t position) {
  JsonObject entry;
  entry.insert_or_assign(S(K::kPosition), Text(position));
  entry.insert_or_assign(S(K::kNickname), JsonData(row.nickname));
  entry.insert_or_assign(S(K::kAvatar), JsonData(std::string()));
  entry.insert_or_assign(S(K::kLevel), Text(row.level));
  entry.insert_or_assign(S(K::kBestLevel), Text(row.bestStage));
  entry.insert_or_assign(S(K::kDefeated), Text(row.defeated));
  entry.insert_or_assign(S(K::kClanId), Text(row.clanId));
  entry.insert_or_assign(S(K::kClanName), JsonData(row.clanName));
  entry.insert_or_assign(S(K::kClanBadge), JsonData(std::string()));
  entry.insert_or_assign(S(K::kPlayerId), JsonData(row.userId));
  entry.insert_or_assign(S(K::kRankValue1), Text(row.rankPoints));
  return JsonData(std::move(entry));
}

}  // namespace

bool FakeGameServer::ReadInt(const JsonObject& params, std::string_view key, int32_t& out) {
  const JsonData* value = params.find(key);
  if (value == nullptr) return false;
  if (const int64_t* number = value->If<int64_t>()) {
    if (*number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(*number);
    return true;
  }
  const std::string* text = value->If<std::string>();
  return text != nullptr && engine::TryParseInt32(*text, out);
}

FakeGameServer::StageMode::StageMode(State state, WalletChange change)
    : state_(std::move(state)), change_(std::move(change)) {}

FakeGameServer::StageMode::State FakeGameServer::StageMode::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

Wallet& FakeGameServer::StageMode::AddTo(Wallet& wallet, const Wallet& delta) {
  for (size_t n = 0; n < delta.size(); ++n) {
    wallet[n] = std::clamp<int64_t>(wallet[n] + delta[n], 0, std::numeric_limits<int32_t>::max());
  }
  return wallet;
}

Wallet FakeGameServer::StageMode::ChangeWallet(const Wallet& delta) {
  return change_ ? change_(delta) : AddTo(state_.wallet, delta);
}

JsonData FakeGameServer::StageMode::Reply(int32_t command, const JsonData& params) {
  static const JsonObject kNone;
  const JsonObject* object = params.If<JsonObject>();
  std::lock_guard lock(mutex_);
  std::optional<JsonData> payload = Answer(command, object != nullptr ? *object : kNone);
  return payload ? Element(0, std::move(*payload)) : Element(kRefused);
}

namespace {

using StageMode = FakeGameServer::StageMode;

// One command's call: the mode's state, the request's parameters and the
// wallet's one door (the mode's change function or its own wallet).
struct StageTurn {
  StageMode::State& s;
  const JsonObject& params;
  const std::function<Wallet(const Wallet&)>& changeWallet;
};
using StageAnswer = std::optional<JsonData> (*)(StageTurn&);

std::optional<JsonData> RankingList(StageTurn& t) {
  JsonList list;
  for (size_t n = 0; n < t.s.ranking.size(); ++n) {
    list.push_back(RankingEntry(t.s.ranking[n], static_cast<int32_t>(n) + 1));
  }
  return JsonData(std::move(list));
}

std::optional<JsonData> ModeInfo(StageTurn& t) {
  JsonObject reply;
  reply.insert_or_assign(S(K::kAttemptsLeft), Text(t.s.entries));
  reply.insert_or_assign(S(K::kBestLevel), Text(t.s.bestStage));
  reply.insert_or_assign(S(K::kStartLevel), Text(t.s.checkpointStage));
  reply.insert_or_assign(S(K::kExtraValue), Text(t.s.featureValue));
  reply.insert_or_assign(S(K::kRefillTime), Text(t.s.regenStart));
  return JsonData(std::move(reply));
}

// The run opens on one entry.
std::optional<JsonData> OpenRun(StageTurn& t) {
  StageMode::State& s = t.s;
  s.entries = std::max(s.entries - 1, 0);
  s.startedStage = 0;
  s.paidStages.clear();
  const Wallet wallet = t.changeWallet({});
  JsonObject reply;
  reply.insert_or_assign(S(K::kWallet1), Text(wallet[0]));
  reply.insert_or_assign(S(K::kWallet2), Text(wallet[1]));
  reply.insert_or_assign(S(K::kCounterPoints), Text(s.counterPoints));
  reply.insert_or_assign(S(K::kCappedPoints), Text(s.cappedPoints));
  for (std::string_view key : {K::kGainResource1, K::kGainResource2, K::kCounterGain, K::kGain4}) {
    reply.insert_or_assign(S(key), Text(0));
  }
  return JsonData(std::move(reply));
}

std::optional<JsonData> StartStage(StageTurn& t) {
  StageMode::State& s = t.s;
  int32_t stage = 0;
  if (!FakeGameServer::ReadInt(t.params, K::kLevel, stage) || stage < 1) return std::nullopt;
  if (s.startedStage > 0 && stage <= s.startedStage) {
    // A stage asked for again is bought back, for its price.
    const auto price = s.restartPrices.find(stage);
    const int64_t premium = price != s.restartPrices.end() ? price->second : 0;
    if (t.changeWallet({})[3] < premium) return std::nullopt;
    t.changeWallet({0, 0, 0, -premium});
  }
  s.startedStage = stage;
  JsonObject reply;
  reply.insert_or_assign(S(K::kPremium), Text(t.changeWallet({})[3]));
  reply.insert_or_assign(S(K::kBattleId), Text(++s.attemptId));
  return JsonData(std::move(reply));
}

std::optional<JsonData> EndStage(StageTurn& t) {
  StageMode::State& s = t.s;
  int32_t won = 0;
  int32_t stage = 0;
  int32_t attempt = 0;
  if (!FakeGameServer::ReadInt(t.params, K::kWon, won) || !FakeGameServer::ReadInt(t.params, K::kLevel, stage) ||
      !FakeGameServer::ReadInt(t.params, K::kBattleId, attempt) || attempt != s.attemptId) {
    return std::nullopt;
  }
  StageMode::Reward gains;
  // A stage bought back and won again pays nothing more.
  if (won == 1 && s.paidStages.insert(stage).second) {
    if (const auto reward = s.rewards.find(stage); reward != s.rewards.end()) gains = reward->second;
  }
  if (won == 1) s.bestStage = std::max(s.bestStage, stage);
  const Wallet wallet = t.changeWallet({gains.resource1, gains.resource2, 0, 0});
  s.counterPoints += gains.counterPoints;
  s.cappedPoints += gains.cappedPoints;
  JsonObject reply = WalletTexts(wallet);
  reply.insert_or_assign(S(K::kCounterPoints), Text(s.counterPoints));
  reply.insert_or_assign(S(K::kCappedPoints), Text(s.cappedPoints));
  reply.insert_or_assign(S(K::kGainResource1), Text(gains.resource1));
  reply.insert_or_assign(S(K::kGainResource2), Text(gains.resource2));
  reply.insert_or_assign(S(K::kCounterGain), Text(gains.counterPoints));
  reply.insert_or_assign(S(K::kCappedGain), Text(gains.cappedPoints));
  return JsonData(std::move(reply));
}

// The amounts picked up: resources 1 and 2 and premium.
std::optional<JsonData> PickUp(StageTurn& t) {
  Wallet delta{};
  if (!ReadAmountSum(t.params, K::kIdsA, delta[0]) || !ReadAmountSum(t.params, K::kIdsB, delta[1]) ||
      !ReadAmountSum(t.params, K::kIdsD, delta[3])) {
    return std::nullopt;
  }
  return JsonData(WalletTexts(t.changeWallet(delta)));
}

// One entry bought for the premium price.
std::optional<JsonData> BuyEntry(StageTurn& t) {
  const Wallet held = t.changeWallet({});
  if (held[3] < t.s.entryPrice) return std::nullopt;
  ++t.s.entries;
  const Wallet wallet = t.changeWallet({0, 0, 0, -int64_t{t.s.entryPrice}});
  return JsonData(JsonObject{{S(K::kPremium), Text(wallet[3])}});
}

std::optional<JsonData> EntryPrice(StageTurn& t) {
  return JsonData(JsonObject{{S(K::kPrice), Text(t.s.entryPrice)}});
}

std::optional<JsonData> RankReward(StageTurn& t) {
  JsonObject reply;
  reply.insert_or_assign(S(K::kPosition), JsonData(int64_t{t.s.rankPosition}));
  reply.insert_or_assign(S(K::kRewardPremium), JsonData(int64_t{t.s.rankReward}));
  reply.insert_or_assign(S(K::kEndTime), JsonData(t.s.rankEndTime));
  return JsonData(std::move(reply));
}

std::optional<JsonData> ClaimRankReward(StageTurn& t) {
  const Wallet wallet = t.changeWallet({0, 0, 0, t.s.rankReward});
  t.s.rankReward = 0;
  return JsonData(JsonObject{{S(K::kPremium), JsonData(wallet[3])}});
}

std::optional<JsonData> Loadout(StageTurn& t) {
  JsonObject reply;
  reply.insert_or_assign(S(K::kSelectedIds), JsonData(TextList(t.s.selectedAbilities)));
  reply.insert_or_assign(S(K::kAvailableIds), JsonData(TextList(t.s.ownedAbilities)));
  reply.insert_or_assign(S(K::kSelectionValue), Text(t.s.loadoutEndTime));
  return JsonData(std::move(reply));
}

// An ability bought: its type and its premium price.
std::optional<JsonData> BuyAbility(StageTurn& t) {
  StageMode::State& s = t.s;
  int32_t type = 0;
  int32_t price = 0;
  if (!FakeGameServer::ReadInt(t.params, K::kChoiceValue, type) ||
      !FakeGameServer::ReadInt(t.params, K::kKind, price) || type <= 0 || price < 0 ||
      t.changeWallet({})[3] < price) {
    return std::nullopt;
  }
  t.changeWallet({0, 0, 0, -int64_t{price}});
  if (std::find(s.ownedAbilities.begin(), s.ownedAbilities.end(), type) == s.ownedAbilities.end()) {
    s.ownedAbilities.push_back(type);
  }
  return JsonData(JsonObject());
}

// An owned ability tapped: out of its slot when it holds one, else into the
// first empty slot (none when all are taken).
std::optional<JsonData> ToggleAbility(StageTurn& t) {
  StageMode::State& s = t.s;
  int32_t type = 0;
  int32_t mode = 0;
  if (!FakeGameServer::ReadInt(t.params, K::kItemId, type) || !FakeGameServer::ReadInt(t.params, K::kMode, mode) ||
      std::find(s.ownedAbilities.begin(), s.ownedAbilities.end(), type) == s.ownedAbilities.end()) {
    return std::nullopt;
  }
  s.selectedAbilities.resize(StageMode::kSlots, 0);
  auto slot = std::find(s.selectedAbilities.begin(), s.selectedAbilities.end(), type);
  if (slot != s.selectedAbilities.end()) {
    *slot = 0;
  } else if (auto empty = std::find(s.selectedAbilities.begin(), s.selectedAbilities.end(), 0);
             empty != s.selectedAbilities.end()) {
    *empty = type;
  }
  return JsonData(JsonObject{{S(K::kSelectedIds), JsonData(TextList(s.selectedAbilities))}});
}

std::optional<JsonData> LeaveBattle(StageTurn& t) {
  int32_t attempt = 0;
  if (!FakeGameServer::ReadInt(t.params, K::kBattleId, attempt)) return std::nullopt;
  return JsonData(JsonObject());
}

constexpr CommandRow<StageAnswer> kStageCommands[] = {
    {280001, &RankingList},
    {280002, &ModeInfo},
    {280003, &OpenRun},
    {280004, &StartStage},
    {280005, &EndStage},
    {280011, &PickUp},
    {280012, &BuyEntry},
    {280013, &EntryPrice},
    {280016, &RankReward},
    {280017, &ClaimRankReward},
    {280018, &Loadout},
    {280019, &BuyAbility},
    {280020, &ToggleAbility},
    {280021, &LeaveBattle},
};

static_assert(ListsCommands(kStageCommands, StageMode::kCommands), "the table answers the commands served");

}  // namespace

std::optional<JsonData> FakeGameServer::StageMode::Answer(int32_t command, const JsonObject& params) {
  const CommandRow<StageAnswer>* row = FindCommandRow(kStageCommands, command);
  if (row == nullptr) return JsonData(JsonObject());
  const std::function<Wallet(const Wallet&)> change = [this](const Wallet& delta) { return ChangeWallet(delta); };
  StageTurn turn{state_, params, change};
  return row->handler(turn);
}

void FakeGameServer::ServeStageMode(std::shared_ptr<StageMode> mode) {
  for (int32_t command : StageMode::kCommands) {
    SetReply(command, [mode](const Command& c) { return mode->Reply(c.command, c.params); });
  }
}

}  // namespace game
