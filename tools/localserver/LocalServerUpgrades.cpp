// The upgrades of the run's buildings: work started with resources
// (140006 of the upgrade kind) and completed (140008), an instant upgrade
// for premium currency (140022), a group upgraded at once (140020,
// 140029) and work cancelled (140009). Prices come from the level and price
// tables beside the player file; a premium price the client computed is
// checked against them, so a client cannot name its own.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/data/GameConstants.h"
#include "game/data/TablePacker.h"
#include "game/data/rows/PriceStepRow.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {

namespace K = game::ProtocolKeys;
using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;

namespace {

// The kinds of building work 140006 and 140009 carry.
constexpr int32_t kNewBuildingKind = 1;
constexpr int32_t kUpgradeKind = 2;
// The game constants' key of the share of its cost a cancelled work gives
// back (the cost divided by it).
constexpr const char* kCancelDivisorKey = "cost_divisor_b";
constexpr int32_t kResourceCount = 3;
// The building type whose level table carries a third resource cost.
constexpr int32_t kTripleCostType = 63;

// A layout text "id|type|level|x|y" split into its numbers.
bool ReadRecord(const std::string& text, std::array<int32_t, 5>& out) {
  size_t start = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t bar = text.find('|', start);
    const size_t end = i + 1 == out.size() ? text.size() : bar;
    if (end == std::string::npos || !engine::TryParseInt32(std::string_view(text).substr(start, end - start), out[i])) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

std::string WriteRecord(const std::array<int32_t, 5>& r) {
  return std::to_string(r[0]) + "|" + std::to_string(r[1]) + "|" + std::to_string(r[2]) + "|" + std::to_string(r[3]) +
         "|" + std::to_string(r[4]);
}

}  // namespace

void LocalServer::LoadUpgradeTables(const std::string& folder) {
  try {
    for (const auto& type : game::TablePacker::ReadTableFile(engine::PathCombine(folder, "building_types.csv"))) {
      int32_t id = 0;
      if (type.size() <= 10 || !engine::TryParseInt32(type[0], id)) continue;
      try {
        for (const auto& row : game::TablePacker::ReadTableFile(engine::PathCombine(folder, type[10] + ".csv"))) {
          int32_t level = 0, seconds = 0, cost1 = 0, cost2 = 0, cost3 = 0;
          if (row.size() > 4 && engine::TryParseInt32(row[0], level) && engine::TryParseInt32(row[2], seconds) &&
              engine::TryParseInt32(row[3], cost1) && engine::TryParseInt32(row[4], cost2)) {
            // The research building's levels cost the third resource too, in column 5.
            if (id == kTripleCostType && (row.size() <= 5 || !engine::TryParseInt32(row[5], cost3))) continue;
            levels_[id][level] = UpgradeLevel{Wallet{cost1, cost2, cost3, 0}, seconds};
          }
        }
      } catch (const game::TablePackError&) {
        // A type without its level table is not upgraded.
      }
    }
    const char* lists[] = {"price_steps_resource1", "price_steps_resource2", "price_steps_resource3",
                           "price_steps_time"};
    for (size_t list = 0; list < priceSteps_.size(); ++list) {
      for (const auto& row : game::TablePacker::ReadTableFile(engine::PathCombine(folder, std::string(lists[list]) + ".csv"))) {
        PriceStep step;
        if (row.size() > 3 && engine::TryParseInt32(row[0], step.threshold) && engine::TryParseFloat(row[1], step.k1) &&
            engine::TryParseFloat(row[2], step.k2) && engine::TryParseFloat(row[3], step.k3)) {
          priceSteps_[list].push_back(step);
        }
      }
    }
  } catch (const game::TablePackError&) {
    // Without the tables no upgrade is priced, and none is accepted.
  }
  cancelDivisor_ = game::GameConstants{}.CostDivisorB;
  try {
    for (const auto& row : game::TablePacker::ReadTableFile(engine::PathCombine(folder, "game_constants.csv"))) {
      if (row.size() > 1 && row[0] == kCancelDivisorKey) engine::TryParseInt32(row[1], cancelDivisor_);
    }
  } catch (const game::TablePackError&) {
    // The client's default share stands.
  }
}

int64_t LocalServer::StepPrice(size_t list, int32_t amount) const {
  if (amount <= 0 || list >= priceSteps_.size()) return 0;
  const PriceStep* found = nullptr;
  for (const PriceStep& step : priceSteps_[list]) {
    if (step.threshold > amount) break;
    found = &step;
  }
  return found ? game::PriceTable::ComputePrice(amount, found->k1, found->k2, found->k3) : 0;
}

const LocalServer::UpgradeLevel* LocalServer::NextLevelOf(int32_t type, int32_t level) const {
  const auto table = levels_.find(type);
  if (table == levels_.end()) return nullptr;
  const auto next = table->second.find(level + 1);
  return next == table->second.end() ? nullptr : &next->second;
}

int64_t LocalServer::InstantPrice(const UpgradeLevel& next) const {
  int64_t price = StepPrice(3, next.seconds);
  for (int32_t r = 0; r < kResourceCount; ++r) price += StepPrice(static_cast<size_t>(r), static_cast<int32_t>(next.cost[r]));
  return price;
}

int LocalServer::FindRecord(int32_t buildingId, std::array<int32_t, 5>& record) const {
  for (size_t i = 0; i < layout_.size(); ++i) {
    if (ReadRecord(layout_[i], record) && record[0] == buildingId) return static_cast<int>(i);
  }
  return -1;
}

int32_t LocalServer::SetBuildingLevelForSetup(int32_t id, int32_t level) {
  std::lock_guard lock(mutex_);
  std::array<int32_t, 5> record{};
  const int row = FindRecord(id, record);
  if (row < 0) return 0;
  const int32_t before = record[2];
  record[2] = level;
  layout_[static_cast<size_t>(row)] = WriteRecord(record);
  return before;
}

JsonData LocalServer::Refuse(const std::string& why) const {
  Log(why);
  return FakeGameServer::Element(FakeGameServer::StageMode::kRefused);
}

JsonData LocalServer::UpgradeReply(int32_t command, const JsonData& params) {
  const JsonObject* values = params.If<JsonObject>();
  std::lock_guard lock(mutex_);
  const std::string name = "command " + std::to_string(command) + " refused: ";
  // The members of a group (140020: the list itself; 140029: under its key).
  const auto idsOf = [&](const JsonData& list, std::vector<int32_t>& ids) {
    const JsonList* items = list.If<JsonList>();
    if (items == nullptr || items->empty()) return false;
    for (const JsonData& item : *items) {
      const int64_t* number = item.If<int64_t>();
      if (number == nullptr) return false;
      ids.push_back(static_cast<int32_t>(*number));
    }
    return true;
  };
  int32_t id = 0;
  int32_t premium = 0;
  std::array<int32_t, 5> record{};
  switch (command) {
    case 140006: {
      int32_t row = -1;
      if (values == nullptr || !FakeGameServer::ReadInt(*values, K::kBuildingId, id) ||
          (row = FindRecord(id, record)) < 0) {
        return Refuse(name + "no such building");
      }
      const UpgradeLevel* next = NextLevelOf(record[1], record[2]);
      if (next == nullptr) return Refuse(name + "no next level");
      if (works_.count(id) != 0) return Refuse(name + "already under work");
      Wallet delta{};
      for (int32_t r = 0; r < kResourceCount; ++r) {
        if (wallet_[r] < next->cost[r]) return Refuse(name + "the wallet is short");
        delta[r] = -next->cost[r];
      }
      works_[id] = record[2] + 1;
      Log("upgrade of building " + std::to_string(id) + " to level " + std::to_string(record[2] + 1) + " started");
      return FakeGameServer::Element(0, FakeGameServer::WalletReply(FakeGameServer::StageMode::AddTo(wallet_, delta)));
    }
    case 140008: {
      // The work the client finished: its level stands for the run.
      if (values != nullptr && FakeGameServer::ReadInt(*values, K::kBuildingId, id)) {
        const auto work = works_.find(id);
        const int row = FindRecord(id, record);
        if (work != works_.end() && row >= 0) {
          record[2] = work->second;
          layout_[static_cast<size_t>(row)] = WriteRecord(record);
          works_.erase(work);
          workStarts_.erase(id);
        }
      }
      return FakeGameServer::Element(0, JsonData(JsonList{}));
    }
    case 140022: {
      int row = -1;
      if (values == nullptr || !FakeGameServer::ReadInt(*values, K::kBuildingId, id) ||
          !FakeGameServer::ReadInt(*values, K::kPremium, premium) || (row = FindRecord(id, record)) < 0) {
        return Refuse(name + "no such building");
      }
      const UpgradeLevel* next = NextLevelOf(record[1], record[2]);
      if (next == nullptr || works_.count(id) != 0) return Refuse(name + "not upgradable");
      // The client sends the price less a running time-skip discount.
      const int64_t price = buffs_->ApplyDiscount(InstantPrice(*next), runClock_());
      if (premium != price) return Refuse(name + "price " + std::to_string(premium) + " is not " + std::to_string(price));
      if (wallet_[3] < price) return Refuse(name + "the wallet is short");
      record[2] += 1;
      layout_[static_cast<size_t>(row)] = WriteRecord(record);
      return FakeGameServer::Element(0, FakeGameServer::WalletReply(FakeGameServer::StageMode::AddTo(wallet_, {0, 0, 0, -price})));
    }
    case 140009: {
      // The work stopped and part of its resource 1 and 2 cost given back,
      // as the client gives it: a new building leaves the base, an upgrade
      // keeps the level it had.
      int32_t kind = 0;
      int row = -1;
      if (values == nullptr || !FakeGameServer::ReadInt(*values, K::kBuildingId, id) ||
          !FakeGameServer::ReadInt(*values, K::kKind, kind) || (row = FindRecord(id, record)) < 0) {
        return Refuse(name + "no such building");
      }
      const bool upgrade = kind == kUpgradeKind && works_.count(id) != 0;
      // A placement is booked at level 1 with no work of its own: the
      // client names it a construction (its level 0) only while it is one.
      const bool construction = kind == kNewBuildingKind && works_.count(id) == 0;
      if (!upgrade && !construction) return Refuse(name + "no work of that kind on building " + std::to_string(id));
      const auto& table = levels_[record[1]];
      const auto level = table.find(upgrade ? record[2] + 1 : 1);
      const Wallet cost = level != table.end() ? level->second.cost : Wallet{};
      const auto back = [this](int64_t amount) { return cancelDivisor_ == 0 ? 0 : amount / cancelDivisor_; };
      if (upgrade) {
        works_.erase(id);
      } else {
        layout_.erase(layout_.begin() + row);
      }
      workStarts_.erase(id);
      Log("work on building " + std::to_string(id) + " cancelled");
      return FakeGameServer::Element(
          0, FakeGameServer::WalletReply(FakeGameServer::StageMode::AddTo(wallet_, {back(cost[0]), back(cost[1]), 0, 0})));
    }
    default: {
      // 140020 and 140029: every member one level up at once.
      std::vector<int32_t> ids;
      const bool withPremium = command == 140029;
      const bool read = withPremium ? values != nullptr && values->find(K::kBuildingIds) != nullptr &&
                                          idsOf(*values->find(K::kBuildingIds), ids) &&
                                          FakeGameServer::ReadInt(*values, K::kPremium, premium)
                                    : idsOf(params, ids);
      if (!read) return Refuse(name + "no list of buildings");
      Wallet cost{};
      std::vector<std::pair<int, std::array<int32_t, 5>>> raised;
      for (int32_t member : ids) {
        const int row = FindRecord(member, record);
        const UpgradeLevel* next = row < 0 ? nullptr : NextLevelOf(record[1], record[2]);
        if (next == nullptr || works_.count(member) != 0 ||
            std::any_of(raised.begin(), raised.end(), [row](const auto& r) { return r.first == row; })) {
          return Refuse(name + "building " + std::to_string(member) + " is not upgradable");
        }
        for (int32_t r = 0; r < kResourceCount; ++r) cost[r] += next->cost[r];
        record[2] += 1;
        raised.emplace_back(row, record);
      }
      Wallet delta{};
      if (withPremium) {
        const int64_t price = buffs_->ApplyDiscount(
            StepPrice(0, static_cast<int32_t>(cost[0])) + StepPrice(1, static_cast<int32_t>(cost[1])), runClock_());
        if (premium != price) return Refuse(name + "price " + std::to_string(premium) + " is not " + std::to_string(price));
        delta[3] = -price;
      } else {
        for (int32_t r = 0; r < kResourceCount; ++r) delta[r] = -cost[r];
      }
      for (size_t r = 0; r < delta.size(); ++r) {
        if (wallet_[r] + delta[r] < 0) return Refuse(name + "the wallet is short");
      }
      for (const auto& [row, upgraded] : raised) layout_[static_cast<size_t>(row)] = WriteRecord(upgraded);
      return FakeGameServer::Element(0, FakeGameServer::WalletReply(FakeGameServer::StageMode::AddTo(wallet_, delta)));
    }
  }
}

}  // namespace localserver
