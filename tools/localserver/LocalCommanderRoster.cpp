// The commanders' growth and items on the local server's kept roster: the
// grade, the variants bought, the rank track and the items worn, each paid
// and checked against the tables beside the roster file.

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/data/TablePacker.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "tools/localserver/LocalCommander.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

constexpr int32_t kGradeCommand = 180010;
constexpr int32_t kVariantPurchaseCommand = 180011;
constexpr int32_t kOutcomeCommand = 180013;
constexpr int32_t kGradeQueryCommand = 180014;
constexpr int32_t kRankPointsCommand = 180023;
constexpr int32_t kRankCommand = 180024;
constexpr int32_t kRankPointsQueryCommand = 180025;
constexpr int32_t kItemsCommand = 200003;
constexpr int32_t kItemActionCommand = 200004;
constexpr int32_t kItemSeenCommand = 200005;
constexpr int32_t kDismantleCommand = 200007;
// ServeRoster registers a handler for each entry, and RosterCommandReply picks the answer. A new
// command needs an entry here and a case there.
constexpr int32_t kCommands[] = {kGradeCommand,      kVariantPurchaseCommand, kOutcomeCommand,         kGradeQueryCommand,
                                 kRankPointsCommand, kRankCommand,            kRankPointsQueryCommand, kItemsCommand,
                                 kItemActionCommand, kItemSeenCommand,        kDismantleCommand};

// Columns of the tables.
constexpr size_t kGradePointsColumn = 33;  // commanders.csv: the counter points of each grade, by the grade held
constexpr size_t kVariantPriceColumn = 7;  // commander_variants.csv
constexpr size_t kVariantRankColumn = 13;
constexpr size_t kItemReservedColumn = 1;  // items.csv
constexpr size_t kItemWeightColumn = 4;
constexpr size_t kItemYieldColumn = 10;
// RankPointsReply stops training at this step and RankReply asks for exactly this step, so the two
// meet without a gap: once a rank cannot be trained further, it can be left.
constexpr int32_t kTopStep = 10;
constexpr int32_t kPayResource3 = 1;
constexpr int32_t kPayPremium = 2;
// The kinds an item action may ask for. They are apart from the payment kinds above, although both
// arrive under the same request key.
constexpr int32_t kEquip = 1;
constexpr int32_t kRemove = 2;
// The states that ItemsReply sends for an item. They are derived from its holder and not stored,
// so they cannot disagree with it.
constexpr int32_t kWornState = 2;
constexpr int32_t kBagState = 1;

JsonData Refused(const std::string& why) {
  std::fprintf(stderr, "local server: %s\n", why.c_str());
  return FakeGameServer::Element(FakeGameServer::StageMode::kRefused);
}

// Without an argument the reply carries an empty object. The callers build it after the change is
// made, so the values in it are those after the purchase.
JsonData Accepted(JsonObject reply = {}) { return FakeGameServer::Element(0, JsonData(std::move(reply))); }

JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

// The 0 for a missing or unreadable cell has a meaning in each table: a variant priced 0 is not
// for sale, and an item reserved for 0 is open to every commander.
int32_t Cell(const std::vector<std::string>& row, size_t column) {
  int32_t value = 0;
  return column < row.size() && engine::TryParseInt32(row[column], value) ? value : 0;
}

std::vector<std::vector<std::string>> ReadTable(const std::string& dataDir, const char* name) {
  try {
    return game::TablePacker::ReadTableFile(engine::PathCombine(dataDir, name));
  } catch (const game::TablePackError&) {
    return {};  // without the table nothing it prices is accepted
  }
}

// Only a whole number of 0 or more is taken; text, fractions and negative numbers give the
// fallback. There is no upper limit, so callers that narrow the value to 32 bits cap it first.
int64_t NumberOr(const JsonObject& object, std::string_view key, int64_t fallback) {
  const JsonData* value = object.find(key);
  const int64_t* number = value != nullptr ? value->If<int64_t>() : nullptr;
  return number != nullptr && *number >= 0 ? *number : fallback;
}

// A requirement of 1 asks for rank 5, one of 2 for rank 10.
bool RankTooLow(int32_t rank, int32_t requirement) {
  // Rank 7 meets requirement 1 but not requirement 2, since 7 < 10. Other values ask for nothing,
  // so a variant without a requirement is open from the first rank.
  return (requirement == 1 && rank < 5) || (requirement == 2 && rank < 10);
}

}  // namespace

// Adds the growth to records that must already stand in records_, then reads the currencies and
// the items. Numbers that are missing or of the wrong type fall back to their defaults, while a
// bad variant id or a bad item throws with the file's path, so that a damaged roster is noticed at
// the start.
void LocalCommander::ReadRosterState(const JsonObject& top, const std::string& path) {
  if (const JsonData* roster = top.find("roster")) {
    const JsonList* list = roster->If<JsonList>();
    // Entries belong to records by position, not by commander id, so both lists must keep the same
    // order. An entry that is not an object still uses up its place, and records beyond the list's
    // end keep their defaults.
    for (size_t i = 0; list != nullptr && i < list->size() && i < records_.size(); ++i) {
      const JsonObject* entry = (*list)[i].If<JsonObject>();
      if (entry == nullptr) continue;
      Record& record = records_[i];
      // The cap is applied while the value is still 64 bits wide. Narrowing first could turn a
      // large number from the file into a negative grade.
      record.grade = static_cast<int32_t>(std::min<int64_t>(NumberOr(*entry, "grade", 1), 1'000));
      record.rank = static_cast<int32_t>(std::min<int64_t>(NumberOr(*entry, "rank", 1), 1'000));
      record.rankPoints = static_cast<int32_t>(std::min<int64_t>(NumberOr(*entry, "rank_points", 0), 1'000'000'000));
      if (const JsonData* owned = entry->find("owned_variants"); owned != nullptr && owned->If<JsonList>()) {
        for (const JsonData& id : *owned->If<JsonList>()) {
          const int64_t* value = id.If<int64_t>();
          if (value == nullptr || *value <= 0 || *value > 1'000'000) {
            throw std::runtime_error("local server: " + path + ": an owned variant that is not an id");
          }
          record.ownedVariants.push_back(static_cast<int32_t>(*value));
        }
      }
    }
  }
  rankCurrency_ = NumberOr(top, "rank_currency", 0);
  dismantleCurrency_ = NumberOr(top, "dismantle_currency", 0);
  const JsonData* items = top.find("items");
  const JsonList* list = items != nullptr ? items->If<JsonList>() : nullptr;
  // A file without the key simply has no items, but a key that holds something else is taken as an
  // error.
  if (items != nullptr && list == nullptr) throw std::runtime_error("local server: " + path + ": \"items\" is not a list");
  for (size_t i = 0; list != nullptr && i < list->size(); ++i) {
    const JsonObject* entry = (*list)[i].If<JsonObject>();
    if (entry == nullptr) throw std::runtime_error("local server: " + path + ": an item that is not an object");
    Item item;
    item.itemId = static_cast<int32_t>(std::min<int64_t>(NumberOr(*entry, "item_id", 0), 1'000'000'000));
    item.definition = static_cast<int32_t>(std::min<int64_t>(NumberOr(*entry, "id", 0), 1'000'000'000));
    // A holder of 0 means that the item lies in the bag. The slot is not read from the file; it is
    // given out once the whole list is known.
    item.holder = static_cast<int32_t>(std::min<int64_t>(NumberOr(*entry, "commander_id", 0), 1'000'000));
    item.isNew = NumberOr(*entry, "new", 0) != 0;
    if (const JsonData* text = entry->find("text"); text != nullptr && text->If<std::string>()) {
      item.text = *text->If<std::string>();
    }
    // NumberOr gives 0 for a missing id, so this one check catches absent, negative and mistyped
    // ids alike.
    if (item.itemId <= 0 || item.definition <= 0) {
      throw std::runtime_error("local server: " + path + ": an item without its ids");
    }
    items_.push_back(std::move(item));
  }
  // The worn items take their slots in file order.
  std::map<int32_t, int32_t> slots;
  // Each commander's slots count up from 1, as the map starts a new holder at 0. Holders 7, 0, 7
  // and 9 in file order give the slots 1, 0, 2 and 1.
  for (Item& item : items_) {
    if (item.holder > 0) item.slot = ++slots[item.holder];
  }
}

// Each table is optional: one that cannot be read comes back empty from ReadTable, and the
// commands that need it find no row and refuse. commanders.csv is read here for the grade points
// alone; its other columns are taken by LoadTables.
void LocalCommander::LoadRosterTables(const std::string& dataDir) {
  for (const auto& cells : ReadTable(dataDir, "commanders.csv")) {
    int32_t id = 0;
    if (cells.empty() || !engine::TryParseInt32(cells[0], id) || kGradePointsColumn >= cells.size()) continue;
    std::vector<int32_t> points;
    std::string_view text = cells[kGradePointsColumn];
    // Splits the cell at its commas: \"0,50,120\" becomes 0, 50 and 120. The last part has no
    // comma after it, so substr takes the rest and the loop ends there. The view looks into cells,
    // which lives as long as this pass of the loop.
    while (!text.empty()) {
      const size_t comma = text.find(',');
      int32_t value = 0;
      if (engine::TryParseInt32(text.substr(0, comma), value)) points.push_back(value);
      if (comma == std::string_view::npos) break;
      text.remove_prefix(comma + 1);
    }
    gradePoints_.insert_or_assign(id, std::move(points));
  }
  // The number of rows in the table is the highest grade. Without the table it is 1, so a
  // commander at grade 1 cannot be raised.
  topGrade_ = std::max<int32_t>(1, static_cast<int32_t>(ReadTable(dataDir, "commander_ranks.csv").size()));
  for (const auto& cells : ReadTable(dataDir, "commander_variants.csv")) {
    int32_t variant = 0, commander = 0;
    if (cells.size() < 2 || !engine::TryParseInt32(cells[0], variant) || !engine::TryParseInt32(cells[1], commander)) continue;
    // The first row of a commander and variant pair stays and later ones are ignored, unlike the
    // tables filled with insert_or_assign, where the last row counts.
    variants_.try_emplace({commander, variant}, VariantDefinition{Cell(cells, kVariantPriceColumn), Cell(cells, kVariantRankColumn)});
  }
  for (const auto& cells : ReadTable(dataDir, "level_stats.csv")) {
    int32_t rank = 0;
    if (cells.empty() || !engine::TryParseInt32(cells[0], rank)) continue;
    // The cells are rank, step, points, capacity and rank-up price, in the field order of
    // RankLevel. The rows are not sorted here, so the file must list each rank's rows by rising
    // points for FindRankLevel to work.
    rankLevels_.push_back({rank, Cell(cells, 1), Cell(cells, 2), Cell(cells, 3), Cell(cells, 4)});
  }
  for (const auto& cells : ReadTable(dataDir, "items.csv")) {
    int32_t id = 0;
    if (cells.empty() || !engine::TryParseInt32(cells[0], id)) continue;
    itemDefinitions_.insert_or_assign(
        id, ItemDefinition{Cell(cells, kItemReservedColumn), Cell(cells, kItemWeightColumn), Cell(cells, kItemYieldColumn)});
  }
}

// Keeps the last row of the rank that the points have reached and stops at the first one above
// them. With rows at 0, 100 and 250, 180 points give the row at 100 and 250 points the one at 250.
// Points below the rank's first row give null, just as a rank without rows does.
const LocalCommander::RankLevel* LocalCommander::FindRankLevel(int32_t rank, int32_t points) const {
  const RankLevel* found = nullptr;
  for (const RankLevel& level : rankLevels_) {
    if (level.rank != rank) continue;
    if (level.points > points) break;
    found = &level;
  }
  return found;
}

// Looks for the exact step and leaves the points aside; it is used to see what comes next, where
// FindRankLevel tells what has been reached.
const LocalCommander::RankLevel* LocalCommander::FindStep(int32_t rank, int32_t step) const {
  for (const RankLevel& level : rankLevels_) {
    if (level.rank == rank && level.step == step) return &level;
  }
  return nullptr;
}

// The caller must hold mutex_. The pointer is good until items_ changes, as when DismantleReply
// erases an item or Keep puts the old list back.
LocalCommander::Item* LocalCommander::FindItem(int32_t itemId) {
  const auto it = std::find_if(items_.begin(), items_.end(), [itemId](const Item& i) { return i.itemId == itemId; });
  return it != items_.end() ? &*it : nullptr;
}

// Brings the counter points and the price of resource 3, which the unlock and the level purchase
// in ActionReply use as well. The wallet and the clock come from ServeActions, so both calls are
// needed for the full set of purchases.
void LocalCommander::ServeRoster(FakeGameServer& server, CounterChange counters, Resource3Price resource3Price) {
  {
    std::lock_guard lock(mutex_);
    counters_ = std::move(counters);
    resource3Price_ = std::move(resource3Price);
  }
  for (int32_t command : kCommands) {
    server.SetReply(command,
                    [this, command](const FakeGameServer::Command& c) { return RosterCommandReply(command, c.params); });
  }
}

std::vector<LocalCommander::Item> LocalCommander::items() const {
  std::lock_guard lock(mutex_);
  return items_;
}

int64_t LocalCommander::rankCurrency() const {
  std::lock_guard lock(mutex_);
  return rankCurrency_;
}

int64_t LocalCommander::dismantleCurrency() const {
  std::lock_guard lock(mutex_);
  return dismantleCurrency_;
}

// There is one kept state: keeping again replaces it, and putting it back uses it up, so a second
// call with false answers false. The wallet, the counter points and the capped points live behind
// callbacks and are not part of it.
bool LocalCommander::Keep(bool keep) {
  std::lock_guard lock(mutex_);
  if (keep) {
    // These values follow the field order of Kept, and the two currencies have the same type, so
    // swapping them would still compile.
    kept_ = Kept{records_, items_, rankCurrency_, dismantleCurrency_};
    return true;
  }
  if (!kept_) return false;
  // Empties kept_ and moves its content out in one step, so the state cannot be put back twice.
  Kept kept = std::move(*std::exchange(kept_, std::nullopt));
  records_ = std::move(kept.records);
  items_ = std::move(kept.items);
  rankCurrency_ = kept.rankCurrency;
  dismantleCurrency_ = kept.dismantleCurrency;
  return true;
}

// Sends the items twice over: a flat list of everything owned, and one set per commander with the
// items it wears. It takes mutex_ itself, so it must not be called with the lock held.
JsonData LocalCommander::ItemsReply() const {
  std::lock_guard lock(mutex_);
  JsonList owned;
  std::map<int32_t, JsonList> worn;
  for (const Item& item : items_) {
    JsonObject entry;
    entry.insert_or_assign(std::string(K::kItemId), Text(item.itemId));
    entry.insert_or_assign(std::string(K::kId), Text(item.definition));
    entry.insert_or_assign(std::string(K::kItemText), JsonData(item.text));
    if (item.holder > 0) {
      // The copy is taken before the new flag and the state are added, so the entries in the sets
      // carry the slot instead of those two.
      JsonObject slot = entry;
      slot.insert_or_assign(std::string(K::kBuildingId), Text(item.slot));
      worn[item.holder].push_back(JsonData(std::move(slot)));
    }
    entry.insert_or_assign(std::string(K::kItemFlag), Text(item.isNew ? 1 : 0));
    entry.insert_or_assign(std::string(K::kStatus), Text(item.holder > 0 ? kWornState : kBagState));
    owned.push_back(JsonData(std::move(entry)));
  }
  JsonList sets;
  // The map is ordered by commander id, so the sets go out in that order, while the items within a
  // set keep their order in items_ and not that of their slots.
  for (auto& [commander, list] : worn) {
    JsonObject set;
    set.insert_or_assign(std::string(K::kCommanderId), Text(commander));
    set.insert_or_assign(std::string(K::kItemList), JsonData(std::move(list)));
    sets.push_back(JsonData(std::move(set)));
  }
  JsonObject reply;
  reply.insert_or_assign(std::string(K::kItems), JsonData(std::move(owned)));
  reply.insert_or_assign(std::string(K::kItemSets), JsonData(std::move(sets)));
  return Accepted(std::move(reply));
}

JsonData LocalCommander::RosterCommandReply(int32_t command, const JsonData& params) {
  // Must stay ahead of the lock: ItemsReply locks the same mutex, which is not recursive, and
  // would block for good.
  if (command == kItemsCommand) return ItemsReply();
  std::lock_guard lock(mutex_);
  static const JsonObject kNone;
  const JsonObject* object = params.If<JsonObject>();
  const JsonObject& values = object != nullptr ? *object : kNone;
  // The item commands are answered first, as they either name no commander or check it themselves.
  // What is left after this switch needs an owned commander, which is looked up once for all of
  // it.
  switch (command) {
    case kItemActionCommand:
      return ItemActionReply(values);
    case kItemSeenCommand: {
      int32_t itemId = 0;
      Item* item = FakeGameServer::ReadInt(values, K::kValue, itemId) ? FindItem(itemId) : nullptr;
      if (item == nullptr) return Refused("item " + std::to_string(itemId) + " is not owned");
      item->isNew = false;
      return Accepted();
    }
    case kDismantleCommand:
      return DismantleReply(values);
    default:
      break;
  }
  int32_t commanderId = 0;
  // The three rank track commands send the commander's id under another key than the grade and
  // variant commands. A new command of that group must be added to this condition, or its id is
  // not found.
  const std::string_view idKey =
      command == kRankPointsCommand || command == kRankCommand || command == kRankPointsQueryCommand ? K::kRecordId
                                                                                                     : K::kCommanderId;
  if (!FakeGameServer::ReadInt(values, idKey, commanderId)) return Refused("a commander command without its id");
  Record* record = FindRecord(commanderId);
  if (record == nullptr || record->status != kOwnedStatus) {
    return Refused("commander " + std::to_string(commanderId) + " is not owned");
  }
  const int64_t now = now_ ? now_() : 0;
  switch (command) {
    case kGradeCommand:
      return GradeReply(*record, values);
    case kVariantPurchaseCommand:
      return VariantPurchaseReply(*record, values, now);
    // Answers the fixed result 1 for an owned commander and leaves the record as it is.
    case kOutcomeCommand: {
      JsonObject reply;
      reply.insert_or_assign(std::string(K::kResult), Text(1));
      return Accepted(std::move(reply));
    }
    case kGradeQueryCommand: {
      JsonObject reply;
      reply.insert_or_assign(std::string(K::kValue), Text(record->grade));
      return Accepted(std::move(reply));
    }
    case kRankPointsCommand:
      return RankPointsReply(*record, values);
    case kRankCommand:
      return RankReply(*record);
    case kRankPointsQueryCommand: {
      JsonObject reply;
      reply.insert_or_assign(std::string(K::kRecordValue), JsonData(int64_t{record->rankPoints}));
      return Accepted(std::move(reply));
    }
    default:
      return Refused("command " + std::to_string(command) + " is no roster command");
  }
}

JsonData LocalCommander::GradeReply(Record& record, const JsonObject& values) {
  const std::string who = "commander " + std::to_string(record.commanderId);
  int32_t grade = 0;
  // The request names the grade to be reached, and it must be the very next one. A request sent
  // twice is therefore refused the second time, as the grade held has moved on.
  if (!FakeGameServer::ReadInt(values, K::kValue, grade) || grade != record.grade + 1 || record.grade >= topGrade_) {
    return Refused(who + ": no grade to raise to " + std::to_string(grade));
  }
  const auto points = gradePoints_.find(record.commanderId);
  if (points == gradePoints_.end() || static_cast<size_t>(record.grade) >= points->second.size()) {
    return Refused(who + ": the grade has no price");
  }
  // The list is indexed by the grade held. With the points 0, 50 and 120, going from grade 2 to 3
  // reads index 2 and costs 120. The size check before it keeps a short list from being read past
  // its end.
  const int64_t price = points->second[static_cast<size_t>(record.grade)];
  // The balance must be checked before paying, because the counter stops at 0: taking 120 from 80
  // would leave 0 and still raise the grade.
  if (!counters_ || counters_(0) < price) return Refused(who + ": too few counter points for the grade");
  const int64_t left = counters_(-price);
  ++record.grade;
  JsonObject reply;
  reply.insert_or_assign(std::string(K::kCounterPoints), Text(left));
  reply.insert_or_assign(std::string(K::kSecondValue), Text(record.grade));
  return Accepted(std::move(reply));
}

// Sells a variant of this commander for premium. The key is the commander together with the
// variant, so a variant of another commander is not found. Buying does not put it in use; that is
// a command of its own, answered in ActionReply.
JsonData LocalCommander::VariantPurchaseReply(Record& record, const JsonObject& values, int64_t now) {
  const std::string who = "commander " + std::to_string(record.commanderId);
  int32_t variant = 0;
  if (!FakeGameServer::ReadInt(values, K::kSecondValue, variant)) return Refused(who + ": a variant purchase without the variant");
  const auto found = variants_.find({record.commanderId, variant});
  if (found == variants_.end()) return Refused(who + ": no variant " + std::to_string(variant));
  const VariantDefinition& definition = found->second;
  const bool owned = std::find(record.ownedVariants.begin(), record.ownedVariants.end(), variant) != record.ownedVariants.end();
  const bool closed =
      std::find(unavailableVariants_.begin(), unavailableVariants_.end(), variant) != unavailableVariants_.end();
  if (owned || closed || definition.price <= 0 || RankTooLow(record.rank, definition.rankRequirement)) {
    return Refused(who + ": variant " + std::to_string(variant) + " is not for sale");
  }
  int64_t price = definition.price;
  // The offer counts from its first to its last second, both included, and an end of 0 means that
  // there is none.
  if (offerEnd_ >= 1 && now >= offerStart_ && now <= offerEnd_) {
    for (const Percent& offer : variantOffers_) {
      // Offers for the same variant build on one another: 1000 with 10 and then 20 percent off is
      // 900 and then 720. Each division rounds down, so 999 with 25 percent off costs 749.
      if (offer.id == variant && offer.percent > 0) price = price * (100 - offer.percent) / 100;
    }
  }
  if (!change_ || change_({})[3] < price) return Refused(who + ": too little premium for the variant");
  const FakeGameServer::StageMode::Wallet wallet = change_({0, 0, 0, -price});
  record.ownedVariants.push_back(variant);
  JsonObject reply;
  reply.insert_or_assign(std::string(K::kPremium), Text(wallet[3]));
  reply.insert_or_assign(std::string(K::kStatus), Text(1));
  return Accepted(std::move(reply));
}

// One purchase trains the commander up to the next step, however many points are missing; there is
// no smaller amount. The kind starts at 0, which is no payment, and a kind that is neither of the
// two is refused.
JsonData LocalCommander::RankPointsReply(Record& record, const JsonObject& values) {
  const std::string who = "commander " + std::to_string(record.commanderId);
  int32_t kind = 0;
  FakeGameServer::ReadInt(values, K::kKind, kind);
  const RankLevel* level = FindRankLevel(record.rank, record.rankPoints);
  const RankLevel* next = level != nullptr ? FindStep(record.rank, level->step + 1) : nullptr;
  // The rank's last level is left by a rank-up, not by training.
  if (level == nullptr || level->step >= kTopStep || next == nullptr) return Refused(who + ": no rank points to train");
  // Points already held count towards the step: with 180 held and the next step at 250, 70 are
  // paid for.
  const int32_t needed = next->points - record.rankPoints;
  JsonObject reply;
  if (kind == kPayResource3) {
    if (!change_ || change_({})[2] < needed) return Refused(who + ": too little of resource 3 to train");
    change_({0, 0, -needed, 0});
    // The reply names the amount paid here, and likewise for premium below, whereas LevelReply
    // sends the balance left.
    reply.insert_or_assign(std::string(K::kWallet3), JsonData(int64_t{needed}));
  } else if (kind == kPayPremium) {
    const int64_t price = resource3Price_ ? resource3Price_(needed) : 0;
    // A price of 0, which also stands for a missing price callback, is refused, so training is not
    // given away for premium.
    if (price <= 0 || !change_ || change_({})[3] < price) return Refused(who + ": too little premium to train");
    change_({0, 0, 0, -price});
    reply.insert_or_assign(std::string(K::kPremium), JsonData(price));
  } else {
    return Refused(who + ": training paid with kind " + std::to_string(kind));
  }
  record.rankPoints = next->points;
  reply.insert_or_assign(std::string(K::kRecordValue), JsonData(int64_t{record.rankPoints}));
  return Accepted(std::move(reply));
}

JsonData LocalCommander::RankReply(Record& record) {
  const std::string who = "commander " + std::to_string(record.commanderId);
  const RankLevel* level = FindRankLevel(record.rank, record.rankPoints);
  const RankLevel* ahead = FindRankLevel(record.rank + 1, record.rankPoints);
  // The rank must be at its top step, and the next rank must have a first step in the table. The
  // second condition is what stops a commander at the last rank.
  if (level == nullptr || level->step != kTopStep || FindStep(record.rank + 1, 1) == nullptr) {
    return Refused(who + ": no rank to raise");
  }
  // The price stands in the next rank's row for the points held.
  const int64_t price = ahead != nullptr ? ahead->rankUpPrice : 0;
  if (rankCurrency_ < price) return Refused(who + ": too little rank currency");
  rankCurrency_ -= price;
  // The points are kept and not set back, so from now on they are looked up among the new rank's
  // rows. The currency is the roster's own, needs no callback and is put back by Keep together
  // with the rank.
  ++record.rank;
  JsonObject reply;
  reply.insert_or_assign(std::string(K::kResult), JsonData(int64_t{1}));
  return Accepted(std::move(reply));
}

// Puts an item on a commander or takes it off. The checks all run before the item is changed, so a
// refusal leaves it where it was.
JsonData LocalCommander::ItemActionReply(const JsonObject& values) {
  int32_t commanderId = 0, itemId = 0, kind = 0;
  if (!FakeGameServer::ReadInt(values, K::kCommanderId, commanderId) || !FakeGameServer::ReadInt(values, K::kValue, itemId) ||
      !FakeGameServer::ReadInt(values, K::kKind, kind)) {
    return Refused("an item action without its commander, item or kind");
  }
  const std::string what = "item " + std::to_string(itemId) + " on commander " + std::to_string(commanderId);
  Item* item = FindItem(itemId);
  Record* record = FindRecord(commanderId);
  if (item == nullptr || record == nullptr || record->status != kOwnedStatus) return Refused(what + ": unknown");
  JsonObject reply;
  reply.insert_or_assign(std::string(K::kResult), JsonData(int64_t{1}));
  if (kind == kRemove) {
    if (item->holder != commanderId) return Refused(what + ": not worn there");
    // Holder and slot are cleared together, since 0 in both marks an item in the bag. The other
    // items keep their slots, and the definition is not looked up, so an item that the table no
    // longer lists can still be taken off.
    item->holder = 0;
    item->slot = 0;
    return Accepted(std::move(reply));
  }
  // A worn item cannot move straight to another commander; it has to be removed first.
  if (kind != kEquip || item->holder != 0) return Refused(what + ": cannot be put on");
  const auto definition = itemDefinitions_.find(item->definition);
  if (definition == itemDefinitions_.end()) return Refused(what + ": no such item");
  const int32_t reserved = definition->second.reservedFor;
  if (reserved != 0 && reserved != commanderId) return Refused(what + ": reserved for another commander");
  int32_t used = 0;
  int32_t slot = 0;
  // One pass adds up the weight worn, finds the highest slot in use and looks for a second copy.
  // The copy check is for reserved items only; others may be worn more than once.
  for (const Item& worn : items_) {
    if (worn.holder != commanderId) continue;
    const auto wornDefinition = itemDefinitions_.find(worn.definition);
    used += wornDefinition != itemDefinitions_.end() ? wornDefinition->second.weight : 0;
    slot = std::max(slot, worn.slot);
    if (reserved != 0 && worn.definition == item->definition) return Refused(what + ": worn already");
  }
  const RankLevel* level = FindRankLevel(record->rank, record->rankPoints);
  const int32_t capacity = level != nullptr ? level->capacity : 0;
  // The capacity comes from the row that the commander's rank points have reached, and filling it
  // exactly is allowed. With 7 worn and a capacity of 8, an item of weight 1 goes on and one of
  // weight 2 is refused. Without a row the capacity is 0, and only weightless items fit.
  if (used + definition->second.weight > capacity) return Refused(what + ": over the capacity");
  item->holder = commanderId;
  // The new slot follows the highest one in use and does not fill gaps: after slot 2 of 1, 2 and 3
  // is freed, the next item gets slot 4.
  item->slot = slot + 1;
  return Accepted(std::move(reply));
}

JsonData LocalCommander::DismantleReply(const JsonObject& values) {
  int32_t itemId = 0;
  if (!FakeGameServer::ReadInt(values, K::kValue, itemId)) return Refused("a dismantle without its item");
  const auto it = std::find_if(items_.begin(), items_.end(), [itemId](const Item& i) { return i.itemId == itemId; });
  // A worn item must be taken off first, so no commander's set loses an item unnoticed.
  if (it == items_.end() || it->holder != 0) return Refused("item " + std::to_string(itemId) + " cannot be dismantled");
  const auto definition = itemDefinitions_.find(it->definition);
  // The yield must be added before the erase, which makes the iterator invalid. An item without a
  // definition is still removed, but yields nothing.
  dismantleCurrency_ += definition != itemDefinitions_.end() ? definition->second.yield : 0;
  items_.erase(it);
  JsonObject reply;
  reply.insert_or_assign(std::string(K::kResult), JsonData(int64_t{1}));
  // This is the whole currency held after the dismantle, not the yield of this item.
  reply.insert_or_assign(std::string(K::kKind22Amount), JsonData(dismantleCurrency_));
  return Accepted(std::move(reply));
}

}  // namespace localserver
