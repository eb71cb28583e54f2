// The commander window's purchases on the local server's kept roster.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/data/TablePacker.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "tools/localserver/LocalCommander.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonObject;
namespace K = game::ProtocolKeys;

// Columns of the commander table.
constexpr size_t kLevelTableColumn = 29;
constexpr size_t kUnlockKindColumn = 31;
constexpr size_t kPremiumPriceColumn = 41;
constexpr size_t kPointPriceColumn = 42;
// Columns of a commander level table.
constexpr size_t kLevelColumn = 0;
constexpr size_t kDurationColumn = 6;

constexpr int32_t kSkipCommand = 180017;
constexpr int32_t kSkillCommand = 180018;
constexpr int32_t kLevelCommand = 180019;
constexpr int32_t kUnlockCommand = 180020;
constexpr int32_t kVariantCommand = 180012;
// Answered without a change: the rank page's and the item page's first
// visit. The own squad (220017) is the protocol core's empty one.
constexpr int32_t kPlainCommands[] = {180026, 200006};

JsonData Refused(const std::string& why) {
  std::fprintf(stderr, "local server: %s\n", why.c_str());
  return FakeGameServer::Element(FakeGameServer::StageMode::kRefused);
}

int32_t Cell(const std::vector<std::string>& row, size_t column) {
  int32_t value = 0;
  return column < row.size() && engine::TryParseInt32(row[column], value) ? value : 0;
}

}  // namespace

void LocalCommander::LoadTables(const std::string& dataDir) {
  std::vector<std::vector<std::string>> commanders;
  try {
    commanders = game::TablePacker::ReadTableFile(engine::PathCombine(dataDir, "commanders.csv"));
  } catch (const game::TablePackError&) {
    return;  // without the table nothing is priced and no purchase is accepted
  }
  for (const std::vector<std::string>& cells : commanders) {
    int32_t id = 0;
    if (cells.empty() || !engine::TryParseInt32(cells[0], id)) continue;
    Row row;
    row.unlockKind = Cell(cells, kUnlockKindColumn);
    row.premiumPrice = Cell(cells, kPremiumPriceColumn);
    row.pointPrice = Cell(cells, kPointPriceColumn);
    if (kLevelTableColumn < cells.size()) {
      try {
        for (const auto& level : game::TablePacker::ReadTableFile(
                 engine::PathCombine(dataDir, cells[kLevelTableColumn] + ".csv"))) {
          row.durations.insert_or_assign(Cell(level, kLevelColumn), Cell(level, kDurationColumn));
        }
      } catch (const game::TablePackError&) {
        // A commander without its level table stays at its level.
      }
    }
    rows_.insert_or_assign(id, std::move(row));
  }
}

LocalCommander::Record* LocalCommander::FindRecord(int32_t commanderId) {
  const auto it = std::find_if(records_.begin(), records_.end(),
                               [commanderId](const Record& r) { return r.commanderId == commanderId; });
  return it != records_.end() ? &*it : nullptr;
}

const LocalCommander::Row* LocalCommander::FindRow(int32_t commanderId) const {
  const auto it = rows_.find(commanderId);
  return it != rows_.end() ? &it->second : nullptr;
}

int32_t LocalCommander::UpgradeLeft(const Record& record, int64_t now) const {
  const Row* row = FindRow(record.commanderId);
  if (row == nullptr || record.upgradeStart <= 0) return 0;
  const auto duration = row->durations.find(record.level);
  if (duration == row->durations.end()) return 0;
  return static_cast<int32_t>(std::max<int64_t>(0, duration->second - (now - record.upgradeStart)));
}

void LocalCommander::ServeActions(FakeGameServer& server, WalletChange change, SkipPrice skipPrice, Clock now) {
  {
    std::lock_guard lock(mutex_);
    change_ = std::move(change);
    skipPrice_ = std::move(skipPrice);
    now_ = std::move(now);
  }
  for (int32_t command : {kSkipCommand, kSkillCommand, kLevelCommand, kUnlockCommand, kVariantCommand}) {
    server.SetReply(command, [this, command](const FakeGameServer::Command& c) { return ActionReply(command, c.params); });
  }
  for (int32_t command : kPlainCommands) {
    server.SetReply(command, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
  }
}

JsonData LocalCommander::ActionReply(int32_t command, const JsonData& params) {
  std::lock_guard lock(mutex_);
  static const JsonObject kNone;
  const JsonObject* object = params.If<JsonObject>();
  const JsonObject& values = object != nullptr ? *object : kNone;
  int32_t commanderId = 0;
  if (!FakeGameServer::ReadInt(values, K::kCommanderId, commanderId)) return Refused("a commander purchase without its id");
  const int64_t now = now_ ? now_() : 0;
  Record* record = FindRecord(commanderId);
  const Row* row = FindRow(commanderId);
  const bool owned = record != nullptr && record->status == kOwnedStatus;
  const std::string who = "commander " + std::to_string(commanderId);
  switch (command) {
    case kSkipCommand: {
      int32_t premium = 0;
      if (!owned || !FakeGameServer::ReadInt(values, K::kPremium, premium)) return Refused(who + ": no skip");
      const int32_t left = UpgradeLeft(*record, now);
      if (left <= 0) return Refused(who + ": nothing to skip");
      // The client names its price; only the server's own is taken.
      const int64_t price = skipPrice_ ? skipPrice_(left) : 0;
      if (premium != price) return Refused(who + ": a skip offered at " + std::to_string(premium) + ", not " + std::to_string(price));
      if (!change_ || change_({})[3] < price) return Refused(who + ": too little premium to skip");
      const FakeGameServer::StageMode::Wallet wallet = change_({0, 0, 0, -price});
      record->upgradeStart = 0;
      JsonObject reply;
      reply.insert_or_assign(std::string(K::kPremium), JsonData(std::to_string(wallet[3])));
      return FakeGameServer::Element(0, JsonData(std::move(reply)));
    }
    case kSkillCommand: {
      int32_t slot = 0;
      if (!owned || !FakeGameServer::ReadInt(values, K::kValue, slot) || slot < 1 || slot > 3) {
        return Refused(who + ": no skill to raise");
      }
      ++record->skillLevels[static_cast<size_t>(slot - 1)];
      return FakeGameServer::Element(0);
    }
    case kLevelCommand: {
      if (!owned || row == nullptr || row->durations.empty() || record->level >= row->durations.rbegin()->first ||
          UpgradeLeft(*record, now) > 0) {
        return Refused(who + ": no level to raise");
      }
      ++record->level;
      record->upgradeStart = now;
      return FakeGameServer::Element(0);
    }
    case kUnlockCommand: {
      int32_t kind = 0;
      if (owned || row == nullptr || row->unlockKind != kOfferedUnlock || !FakeGameServer::ReadInt(values, K::kKind, kind)) {
        return Refused(who + ": not for sale");
      }
      JsonObject reply;
      if (kind == kPayPremium) {
        int32_t discount = 0;
        for (const Percent& offer : commanderOffers_) {
          if (offer.id == commanderId) discount = offer.percent;
        }
        const int64_t price = int64_t{row->premiumPrice} * (100 - discount) / 100;
        if (!change_ || change_({})[3] < price) return Refused(who + ": too little premium to unlock");
        const FakeGameServer::StageMode::Wallet wallet = change_({0, 0, 0, -price});
        reply.insert_or_assign(std::string(K::kPremium), JsonData(wallet[3]));
      }
      if (record == nullptr) {
        Record unlocked;
        unlocked.commanderId = commanderId;
        records_.push_back(std::move(unlocked));
        record = &records_.back();
      }
      record->status = kOwnedStatus;
      return FakeGameServer::Element(0, JsonData(std::move(reply)));
    }
    case kVariantCommand: {
      int32_t variant = 0;
      if (!owned || !FakeGameServer::ReadInt(values, K::kCommanderVariant, variant)) return Refused(who + ": no variant");
      record->variant = variant;
      return FakeGameServer::Element(0);
    }
    default:
      return Refused("command " + std::to_string(command) + " is no commander purchase");
  }
}

}  // namespace localserver
