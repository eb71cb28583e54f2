/*
 * Loads a commander roster, a list of unavailable variants and a set of offers from a JSON file,
 * then answers three server commands from that data. Loading is strict: a malformed entry throws
 * out of the constructor with the file's path in the message, so no half-loaded object is left to
 * serve. The replies are built anew from the members on each request, under the mutex that
 * records() also takes.
 */
#include "tools/localserver/LocalCommander.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "game/json/JsonCodec.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

std::string S(std::string_view text) { return std::string(text); }
JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

// Being noreturn, it lets the helpers below dereference a pointer right after their null check
// without a return of their own.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

// The fallback covers a missing key only. A key that is present with another type or a negative
// value is refused even when it is optional, so a typing slip in the data file is not hidden by a
// default.
int64_t Number(const JsonObject& object, std::string_view key, const std::string& path, int64_t fallback,
               bool required) {
  const JsonData* value = object.find(key);
  if (value == nullptr) {
    if (required) Refuse(path, "an entry without \"" + S(key) + "\"");
    return fallback;
  }
  const int64_t* number = value->If<int64_t>();
  if (number == nullptr || *number < 0) Refuse(path, "\"" + S(key) + "\" is not a whole number of 0 or more");
  return *number;
}

// Checks the upper bound alone, because its callers pass values already known to be 0 or more.
// Without the check a larger number would be narrowed to a wrong id or level.
int32_t Small(int64_t value, const std::string& path) {
  if (value > std::numeric_limits<int32_t>::max()) Refuse(path, "a number out of range");
  return static_cast<int32_t>(value);
}

// Returns a reference into `object`, which must therefore outlive the result. An absent key yields
// one shared empty list, so callers can loop without a special case, while a value of another type
// is refused.
const JsonList& ListOf(const JsonObject& object, std::string_view key, const std::string& path) {
  static const JsonList kEmpty;
  const JsonData* value = object.find(key);
  if (value == nullptr) return kEmpty;
  const JsonList* list = value->If<JsonList>();
  if (list == nullptr) Refuse(path, "\"" + S(key) + "\" is not a list");
  return *list;
}

const JsonObject& ObjectOf(const JsonData& item, const std::string& path) {
  const JsonObject* object = item.If<JsonObject>();
  if (object == nullptr) Refuse(path, "an entry that is not an object");
  return *object;
}

JsonList PairList(const std::vector<LocalCommander::Percent>& pairs, std::string_view idKey,
                  std::string_view percentKey) {
  JsonList list;
  for (const LocalCommander::Percent& pair : pairs) {
    JsonObject entry;
    entry.insert_or_assign(S(idKey), Text(pair.id));
    // A percent goes on the wire as its fraction.
    entry.insert_or_assign(S(percentKey), JsonData(std::to_string(pair.percent / 100.0)));
    list.push_back(JsonData(std::move(entry)));
  }
  return list;
}

}  // namespace

// Reads the roster, variants and offers first, then the state and tables. The first problem found
// ends construction with an exception.
LocalCommander::LocalCommander(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Refuse(path, "cannot be read");
  // `top` and the lists and entries taken from it below point into `root`, so it has to stay alive
  // until the last of them has been read.
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonObject* top = root.If<JsonObject>();
  if (top == nullptr) Refuse(path, "not a JSON object");
  for (const JsonData& item : ListOf(*top, "roster", path)) {
    const JsonObject& entry = ObjectOf(item, path);
    Record record;
    // The id is the one required field of a roster entry. The others may be left out: status and
    // variant then become 0, level becomes 1.
    record.commanderId = Small(Number(entry, "commander_id", path, 0, true), path);
    record.status = Small(Number(entry, "status", path, 0, false), path);
    record.level = Small(Number(entry, "level", path, 1, false), path);
    record.variant = Small(Number(entry, "variant", path, 0, false), path);
    for (size_t i = 0; i < record.skills.size(); ++i) {
      // Keys count from one while the array counts from zero, so skills[0] is read from "skill1".
      // A skill left out of the file starts at 1.
      const std::string key = "skill" + std::to_string(i + 1);
      record.skills[i] = Small(Number(entry, key.c_str(), path, 1, false), path);
    }
    records_.push_back(record);
  }
  for (const JsonData& item : ListOf(*top, "unavailable_variants", path)) {
    // These are bare numbers rather than objects, so Number() cannot read them and its type and
    // sign checks are repeated here before Small() narrows the value.
    const int64_t* id = item.If<int64_t>();
    if (id == nullptr || *id < 0) Refuse(path, "an unavailable variant that is not an id");
    unavailableVariants_.push_back(Small(*id, path));
  }
  // The whole block is optional, but once present it must be an object. Inside it, a missing start
  // or end reads as 0 and a missing list as empty.
  if (const JsonData* offers = top->find("offers")) {
    const JsonObject& o = ObjectOf(*offers, path);
    offerStart_ = Number(o, "start", path, 0, false);
    offerEnd_ = Number(o, "end", path, 0, false);
    for (const JsonData& item : ListOf(o, "variants", path)) {
      const JsonObject& entry = ObjectOf(item, path);
      // Both fields are required, since an offer lacking its id or its percent could not be
      // applied to anything.
      variantOffers_.push_back({Small(Number(entry, "variant_id", path, 0, true), path),
                                Small(Number(entry, "percent", path, 0, true), path)});
    }
    for (const JsonData& item : ListOf(o, "commanders", path)) {
      const JsonObject& entry = ObjectOf(item, path);
      commanderOffers_.push_back({Small(Number(entry, "commander_id", path, 0, true), path),
                                  Small(Number(entry, "percent", path, 0, true), path)});
    }
  }
  ReadRosterState(*top, path);
  LoadTables(dataDir);
  LoadRosterTables(dataDir);
  LoadSkillTables(dataDir);
}

// The handlers capture `this` without owning it, so this object must outlive their use by the
// server. The command's parameters are ignored: each reply depends on the stored state alone.
void LocalCommander::Serve(FakeGameServer& server) {
  server.SetReply(180001, [this](const FakeGameServer::Command&) { return RosterReply(); });
  server.SetReply(180021, [this](const FakeGameServer::Command&) { return UnavailableVariantsReply(); });
  server.SetReply(180022, [this](const FakeGameServer::Command&) { return OffersReply(); });
}

// Hands out a copy made under the lock, so a caller can walk it without holding the mutex; later
// changes to the roster do not show in it.
std::vector<LocalCommander::Record> LocalCommander::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

JsonData LocalCommander::RosterReply() const {
  std::lock_guard lock(mutex_);
  JsonList list;
  for (const Record& record : records_) {
    JsonObject entry;
    entry.insert_or_assign(S(K::kCommanderId), Text(record.commanderId));
    entry.insert_or_assign(S(K::kStatus), Text(record.status));
    entry.insert_or_assign(S(K::kLevel), Text(record.level));
    entry.insert_or_assign(S(K::kCommanderVariant), Text(record.variant));
    entry.insert_or_assign(S(K::kRosterRanked), Text(record.grade));
    entry.insert_or_assign(S(K::kRosterCapped), Text(record.rankPoints));
    entry.insert_or_assign(S(K::kRosterLast), Text(record.rank));
    std::string owned;
    // Joins the ids with commas and no trailing one: 3 and 7 give "3,7", and a commander without
    // owned variants gives an empty string.
    for (int32_t variant : record.ownedVariants) owned += (owned.empty() ? "" : ",") + std::to_string(variant);
    entry.insert_or_assign(S(K::kRosterIds), JsonData(owned));
    // The experience the level stands for: the client takes the level from it.
    int32_t experience = 0;
    // The experience stays 0 when the commander has no table row or the row has no threshold for
    // this level.
    if (const Row* row = FindRow(record.commanderId)) {
      if (const auto threshold = row->thresholds.find(record.level); threshold != row->thresholds.end()) {
        experience = threshold->second;
      }
    }
    entry.insert_or_assign(S(K::kRosterFurther), Text(experience));
    entry.insert_or_assign(S(K::kRosterTimeA), Text(record.upgradeStart));
    // The three skills are spread over parallel keys, so one index must pick the value, time and
    // slot together. The skill time is sent as 0 for each of them.
    for (int i = 0; i < 3; ++i) {
      entry.insert_or_assign(S(K::kRosterSkills[i]), Text(record.skills[static_cast<size_t>(i)]));
      entry.insert_or_assign(S(K::kRosterSkillTimes[i]), Text(0));
      entry.insert_or_assign(S(K::kRosterSlotValues[i]), Text(record.skillLevels[static_cast<size_t>(i)]));
    }
    list.push_back(JsonData(std::move(entry)));
  }
  return FakeGameServer::Element(0, JsonData(std::move(list)));
}

JsonData LocalCommander::UnavailableVariantsReply() const {
  std::lock_guard lock(mutex_);
  JsonList ids;
  // The ids go out as JSON numbers here, unlike the roster and offer replies, which send theirs as
  // text.
  for (int32_t id : unavailableVariants_) ids.emplace_back(static_cast<int64_t>(id));
  const JsonData payload(std::move(ids));
  return FakeGameServer::Element(0, payload);
}

JsonData LocalCommander::OffersReply() const {
  std::lock_guard lock(mutex_);
  JsonObject offers;
  offers.insert_or_assign(S(K::kStart), Text(offerStart_));
  offers.insert_or_assign(S(K::kEndTime), Text(offerEnd_));
  offers.insert_or_assign(S(K::kBonusValueC), Text(1));
  // Both offer lists share one layout and differ in their key names, so PairList takes the names
  // as arguments.
  offers.insert_or_assign(S(K::kBonusList), JsonData(PairList(variantOffers_, K::kBonusId, K::kBonusPercent)));
  offers.insert_or_assign(S(K::kCommanderBonus),
                          JsonData(PairList(commanderOffers_, K::kCommanderId, K::kCommanderPercent)));
  return FakeGameServer::Element(0, JsonData(std::move(offers)));
}

}  // namespace localserver
