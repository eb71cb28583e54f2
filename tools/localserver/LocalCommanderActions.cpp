// The commander window's purchases on the local server's kept roster.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/data/TablePacker.h"
#include "game/data/rows/PriceStepRow.h"
#include "game/json/JsonCodec.h"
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
constexpr size_t kFirstSkillColumn = 10;
// Columns of a commander level table.
constexpr size_t kLevelColumn = 0;
constexpr size_t kDurationColumn = 6;
constexpr size_t kExperienceColumn = 7;
// How a level or a skill is paid.
constexpr int32_t kPayInKind = 1;  // resource 3 for a level, capped points for a skill

// A command added to these needs two more places: the list in ServeActions that registers the
// handlers, and a case in ActionReply. Without the case it ends in the default branch and is
// refused.
constexpr int32_t kSkipCommand = 180017;
constexpr int32_t kSkillCommand = 180018;
constexpr int32_t kLevelCommand = 180019;
constexpr int32_t kUnlockCommand = 180020;
constexpr int32_t kVariantCommand = 180012;
// Answered without a change: the rank page's and the item page's first
// visit. The own squad (220017) is the protocol core's empty one.
constexpr int32_t kPlainCommands[] = {180026, 200006};

// The reason goes to stderr for whoever runs the server, and the client sees just the refused
// code. Callers return it before they take a payment or touch a record, so a refused purchase
// leaves the roster as it was.
JsonData Refused(const std::string& why) {
  std::fprintf(stderr, "local server: %s\n", why.c_str());
  return FakeGameServer::Element(FakeGameServer::StageMode::kRefused);
}

// A column past the row's end and a cell that is no number both count as 0, so short rows need no
// check of their own at the call sites.
int32_t Cell(const std::vector<std::string>& row, size_t column) {
  int32_t value = 0;
  return column < row.size() && engine::TryParseInt32(row[column], value) ? value : 0;
}

}  // namespace

// Fills rows_, from which the purchases take their prices, skills, upgrade times and level
// thresholds. A row whose first cell is no number is skipped, and when an id occurs twice the
// later row replaces the earlier one.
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
    // The three skills stand in neighbouring columns from kFirstSkillColumn on: slot 0 reads
    // column 10, slot 1 column 11 and slot 2 column 12. SkillReply relies on this order when it
    // pairs skillIds with the record's skillLevels.
    for (size_t slot = 0; slot < row.skillIds.size(); ++slot) row.skillIds[slot] = Cell(cells, kFirstSkillColumn + slot);
    if (kLevelTableColumn < cells.size()) {
      try {
        // The commander's own cell names its level table, without the extension. Both maps are
        // keyed by level, and the highest key in durations later serves LevelReply as the top
        // level.
        for (const auto& level : game::TablePacker::ReadTableFile(
                 engine::PathCombine(dataDir, cells[kLevelTableColumn] + ".csv"))) {
          row.durations.insert_or_assign(Cell(level, kLevelColumn), Cell(level, kDurationColumn));
          row.thresholds.insert_or_assign(Cell(level, kLevelColumn), Cell(level, kExperienceColumn));
        }
      } catch (const game::TablePackError&) {
        // A commander without its level table stays at its level.
      }
    }
    rows_.insert_or_assign(id, std::move(row));
  }
}

// Takes no lock, so the caller must hold mutex_. The pointer points into records_ and is good
// until that vector grows or is replaced, as the unlock, Grant and Keep do.
LocalCommander::Record* LocalCommander::FindRecord(int32_t commanderId) {
  const auto it = std::find_if(records_.begin(), records_.end(),
                               [commanderId](const Record& r) { return r.commanderId == commanderId; });
  return it != records_.end() ? &*it : nullptr;
}

const LocalCommander::Row* LocalCommander::FindRow(int32_t commanderId) const {
  const auto it = rows_.find(commanderId);
  return it != rows_.end() ? &it->second : nullptr;
}

// The remaining time is worked out on each call from the start and the duration of the record's
// present level; no end time is stored. With a duration of 600 and a start at 1000, a call at 1200
// gives 600 - 200 = 400, and from 1600 on it gives 0. A commander without a row, a running upgrade
// or a duration for its level has nothing left to wait for.
int32_t LocalCommander::UpgradeLeft(const Record& record, int64_t now) const {
  const Row* row = FindRow(record.commanderId);
  if (row == nullptr || record.upgradeStart <= 0) return 0;
  const auto duration = row->durations.find(record.level);
  if (duration == row->durations.end()) return 0;
  return static_cast<int32_t>(std::max<int64_t>(0, duration->second - (now - record.upgradeStart)));
}

// The clock and wallet stored here also serve the roster commands and StartRest, so ServeRoster
// alone leaves variant purchases without a wallet, and they are refused.
void LocalCommander::ServeActions(FakeGameServer& server, WalletChange change, SkipPrice skipPrice, Clock now) {
  {
    // The callbacks are in place before the first handler is registered, so a command that comes
    // in at once finds them. The block ends the lock before SetReply is called.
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

// Holds mutex_ for the whole purchase, so that checking the balance, paying and changing the
// record are one step to other threads. The wallet, price, counter and clock callbacks run under
// that lock and must not call back into a public method that takes it, since std::mutex is not
// recursive.
JsonData LocalCommander::ActionReply(int32_t command, const JsonData& params) {
  std::lock_guard lock(mutex_);
  static const JsonObject kNone;
  const JsonObject* object = params.If<JsonObject>();
  // Parameters that are not an object are read as an empty one, so they fail at the missing
  // commander id like any other incomplete request.
  const JsonObject& values = object != nullptr ? *object : kNone;
  int32_t commanderId = 0;
  if (!FakeGameServer::ReadInt(values, K::kCommanderId, commanderId)) return Refused("a commander purchase without its id");
  // Without a clock the time is 0, and UpgradeLeft then counts no time as passed.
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
      // The empty change moves nothing and serves to read the balance; index 3 of the wallet is
      // premium and index 2 is resource 3. The balance is compared first because the payment after
      // it has no check of its own.
      if (!change_ || change_({})[3] < price) return Refused(who + ": too little premium to skip");
      const FakeGameServer::StageMode::Wallet wallet = change_({0, 0, 0, -price});
      // A start of 0 means that no upgrade time runs, so LevelReply accepts the next level from
      // here on. The level itself is not raised by the skip.
      record->upgradeStart = 0;
      JsonObject reply;
      reply.insert_or_assign(std::string(K::kPremium), JsonData(std::to_string(wallet[3])));
      return FakeGameServer::Element(0, JsonData(std::move(reply)));
    }
    case kSkillCommand:
      if (!owned || row == nullptr) return Refused(who + ": no skill to raise");
      return SkillReply(*record, *row, values);
    case kLevelCommand:
      if (!owned || row == nullptr) return Refused(who + ": no level to raise");
      return LevelReply(*record, *row, values, now);
    case kUnlockCommand: {
      int32_t kind = 0;
      // The row must exist and carry the unlock kind that is for sale, and the commander must not
      // be owned yet, so a repeated unlock cannot be charged twice.
      if (owned || row == nullptr || row->unlockKind != kOfferedUnlock || !FakeGameServer::ReadInt(values, K::kKind, kind)) {
        return Refused(who + ": not for sale");
      }
      JsonObject reply;
      if (kind == kPayPremium) {
        int32_t discount = 0;
        // The list is searched to its end, so when a commander has more than one offer the last
        // one counts; the percents are not added up.
        for (const Percent& offer : commanderOffers_) {
          if (offer.id == commanderId) discount = offer.percent;
        }
        // The factor is widened to 64 bits before the multiplication, and the division comes last
        // and rounds down: 999 with 10 percent off is 999 * 90 / 100 = 899.
        const int64_t price = int64_t{row->premiumPrice} * (100 - discount) / 100;
        if (!change_ || change_({})[3] < price) return Refused(who + ": too little premium to unlock");
        const FakeGameServer::StageMode::Wallet wallet = change_({0, 0, 0, -price});
        reply.insert_or_assign(std::string(K::kPremium), JsonData(wallet[3]));
      } else {
        // Counter points at the commander's point price, from the run's points.
        const int64_t price = row->pointPrice;
        // counters_ is handed over by ServeRoster, not by ServeActions; until then an unlock for
        // counter points is refused. A change of 0 reads the points. They must be checked first
        // because the counter stops at 0, so an unpaid rest would go unnoticed.
        if (!counters_ || counters_(0) < price) return Refused(who + ": too few counter points to unlock");
        reply.insert_or_assign(std::string(K::kCounterPoints), JsonData(counters_(-price)));
      }
      // The record is made after the payment, so a refused unlock adds none. A commander already
      // in the roster with another status keeps its level, skills and variants, while a new one
      // starts from the defaults of Record. The pointer is taken after push_back, which may move
      // the vector.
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
      // Only the variant in use changes here; what the commander owns grows in
      // VariantPurchaseReply.
      record->variant = variant;
      return FakeGameServer::Element(0);
    }
    default:
      return Refused("command " + std::to_string(command) + " is no commander purchase");
  }
}

// Only the start is kept, and UpgradeLeft finds the duration by level. A second call during a rest
// starts the time again, an unknown commander is passed over, and without a clock the start is 0,
// which means no rest.
void LocalCommander::StartRest(int32_t commanderId) {
  std::lock_guard lock(mutex_);
  if (Record* record = FindRecord(commanderId)) record->upgradeStart = now_ ? now_() : 0;
}

// Granting a commander that is already owned changes nothing, since the existing record is used
// again and just its status is set.
void LocalCommander::Grant(int32_t commanderId) {
  std::lock_guard lock(mutex_);
  Record* record = FindRecord(commanderId);
  if (record == nullptr) {
    Record granted;
    granted.commanderId = commanderId;
    records_.push_back(std::move(granted));
    record = &records_.back();
  }
  record->status = kOwnedStatus;
}

void LocalCommander::PaySkillsThrough(CounterChange cappedPoints) {
  std::lock_guard lock(mutex_);
  cappedPoints_ = std::move(cappedPoints);
}

void LocalCommander::LoadSkillTables(const std::string& dataDir) {
  try {
    for (const auto& cells : game::TablePacker::ReadTableFile(engine::PathCombine(dataDir, "price_steps_capped_points.csv"))) {
      PriceStep step;
      if (cells.size() > 3 && engine::TryParseInt32(cells[0], step.threshold) && engine::TryParseFloat(cells[1], step.k1) &&
          engine::TryParseFloat(cells[2], step.k2) && engine::TryParseFloat(cells[3], step.k3)) {
        // The steps stay in file order. SkillReply stops at the first threshold above its price,
        // so the file must list them by rising threshold.
        cappedPriceSteps_.push_back(step);
      }
    }
  } catch (const game::TablePackError&) {
    // Without the steps no skill is sold for premium.
  }
  const std::optional<std::string> text = engine::FileIO::ReadAllText(engine::PathCombine(dataDir, "combat_data.json"));
  if (!text) return;  // without the skill table no skill is priced
  game::JsonData table;
  try {
    table = game::JsonCodec::Deserialize(*text);
  } catch (const std::exception&) {
    return;
  }
  const JsonObject* top = table.If<JsonObject>();
  const JsonData* columns = top != nullptr ? top->find("columns") : nullptr;
  const JsonData* rows = top != nullptr ? top->find("rows") : nullptr;
  if (columns == nullptr || rows == nullptr || !columns->If<game::JsonList>() || !rows->If<game::JsonList>()) return;
  size_t levelsColumn = 0;
  const game::JsonList& names = *columns->If<game::JsonList>();
  // The column is found by its name, so it may move within the file. If the name is missing, the
  // index ends at names.size() and rows no longer than the header are skipped below.
  while (levelsColumn < names.size() && !(names[levelsColumn].If<std::string>() && *names[levelsColumn].If<std::string>() == "levels")) {
    ++levelsColumn;
  }
  // Reads a number held either as text or as a whole number. A missing key gives 0, and so does a
  // whole number below 0 or above 1,000,000,000, which keeps the narrowing to 32 bits from
  // overflowing.
  const auto number = [](const JsonObject& object, std::string_view key) {
    const JsonData* value = object.find(key);
    int32_t out = 0;
    if (value == nullptr) return out;
    if (const std::string* text = value->If<std::string>()) engine::TryParseInt32(*text, out);
    if (const int64_t* whole = value->If<int64_t>(); whole != nullptr && *whole >= 0 && *whole <= 1'000'000'000) {
      out = static_cast<int32_t>(*whole);
    }
    return out;
  };
  for (const JsonData& entry : *rows->If<game::JsonList>()) {
    const game::JsonList* cells = entry.If<game::JsonList>();
    if (cells == nullptr || cells->empty() || levelsColumn >= cells->size() || !(*cells)[0].If<int64_t>()) continue;
    const int64_t skillId = *(*cells)[0].If<int64_t>();
    const game::JsonList* levels = (*cells)[levelsColumn].If<game::JsonList>();
    if (levels == nullptr || skillId <= 0 || skillId > 1'000'000) continue;
    for (const JsonData& level : *levels) {
      const JsonObject* values = level.If<JsonObject>();
      if (values == nullptr) continue;
      // Keyed by skill and skill level, so that SkillReply can look up the next level directly. In
      // these entries \"id\" is the skill's level and \"level\" is the commander's.
      skillLevels_.insert_or_assign({static_cast<int32_t>(skillId), number(*values, "id")},
                                    SkillLevel{number(*values, "level"), number(*values, "int2")});
    }
  }
}

JsonData LocalCommander::SkillReply(Record& record, const Row& row, const JsonObject& values) {
  const std::string who = "commander " + std::to_string(record.commanderId);
  int32_t slot = 0, kind = kPayInKind;
  if (!FakeGameServer::ReadInt(values, K::kValue, slot) || slot < 1 || slot > 3) return Refused(who + ": no skill to raise");
  FakeGameServer::ReadInt(values, K::kKind, kind);
  // The request counts the slots from 1 and the arrays from 0. The range check above must come
  // first, since a slot of 0 would wrap around to a huge index.
  const size_t index = static_cast<size_t>(slot - 1);
  // The row of the level to be reached carries the price: a skill 12 held at level 3 looks up {12,
  // 4}. No such row means that the skill cannot go higher.
  const auto next = skillLevels_.find({row.skillIds[index], record.skillLevels[index] + 1});
  if (next == skillLevels_.end()) return Refused(who + ": skill " + std::to_string(row.skillIds[index]) + " is at its top");
  const int32_t price = next->second.price;
  JsonObject reply;
  if (kind == kPayPremium) {
    // The premium for that many capped points, as the price steps give it.
    const PriceStep* step = nullptr;
    // Looks for the last step whose threshold is not above the price. With thresholds 0, 100 and
    // 1000 a price of 250 passes the first two, stops at the third and uses the factors of 100.
    for (const PriceStep& s : cappedPriceSteps_) {
      if (s.threshold > price) break;
      step = &s;
    }
    const int64_t premium = step != nullptr && price > 0 ? game::PriceTable::ComputePrice(price, step->k1, step->k2, step->k3) : 0;
    if (!change_ || change_({})[3] < premium) return Refused(who + ": too little premium for the skill");
    reply.insert_or_assign(std::string(K::kPremium), JsonData(std::to_string(change_({0, 0, 0, -premium})[3])));
  } else if (price > 0) {
    if (!cappedPoints_ || cappedPoints_(0) < price) return Refused(who + ": too few capped points for the skill");
    reply.insert_or_assign(std::string(K::kCappedPoints), JsonData(std::to_string(cappedPoints_(-price))));
  }
  ++record.skillLevels[index];
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData LocalCommander::LevelReply(Record& record, const Row& row, const JsonObject& values, int64_t now) {
  const std::string who = "commander " + std::to_string(record.commanderId);
  // Refuses at the highest level of the duration table, without such a table, and while an upgrade
  // time is still running. The empty check must come first, because rbegin() of an empty map must
  // not be read.
  if (row.durations.empty() || record.level >= row.durations.rbegin()->first || UpgradeLeft(record, now) > 0) {
    return Refused(who + ": no level to raise");
  }
  int32_t kind = kPayInKind;
  FakeGameServer::ReadInt(values, K::kKind, kind);
  // The experience from this level to the next, in resource 3 or its premium.
  const auto here = row.thresholds.find(record.level);
  const auto next = row.thresholds.find(record.level + 1);
  // Thresholds are totals, so the cost is the difference: with 500 for this level and 900 for the
  // next it is 400.
  const int32_t amount = here != row.thresholds.end() && next != row.thresholds.end() ? next->second - here->second : 0;
  if (!change_) return Refused(who + ": no wallet to pay the level");
  FakeGameServer::StageMode::Wallet wallet = change_({});
  if (kind == kPayPremium) {
    const int64_t premium = resource3Price_ ? resource3Price_(amount) : 0;
    if (wallet[3] < premium) return Refused(who + ": too little premium for the level");
    wallet = change_({0, 0, 0, -premium});
  } else {
    if (wallet[2] < amount) return Refused(who + ": too little of resource 3 for the level");
    wallet = change_({0, 0, -amount, 0});
  }
  // A new level starts no upgrade time: that comes with a battle's rest.
  ++record.level;
  // The old start must not stay behind, as UpgradeLeft would measure it against the new level's
  // duration, which may be longer, and the commander would be resting again.
  record.upgradeStart = 0;
  JsonObject reply;
  reply.insert_or_assign(std::string(K::kWallet3), JsonData(std::to_string(wallet[2])));
  reply.insert_or_assign(std::string(K::kPremium), JsonData(std::to_string(wallet[3])));
  reply.insert_or_assign(std::string(K::kSecondValue), JsonData(std::to_string(record.level)));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

}  // namespace localserver
