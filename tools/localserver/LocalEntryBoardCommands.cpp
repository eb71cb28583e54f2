/*
 * Loads notices, open challengers and stationed units from one JSON file, then answers the
 * client's commands from that data and from what the run adds to it. ServeEntryBoardCommands
 * registers a handler per command; each handler passes the request's parameters to Reply, which
 * picks the method that builds the payload. Bad file data throws in the constructor, while a bad
 * challenge, result or stationing request gets a status code. The notices stay as loaded, and the
 * state that changes is shared by the handlers and the public methods under mutex_. Nothing here
 * writes back to the file.
 */
#include "tools/localserver/LocalEntryBoardCommands.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/io/Paths.h"
#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

namespace K = game::ProtocolKeys;
using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
using params::ListOf;
using params::ReadObjectFile;
using params::Refuse;
using params::S;

// A data file's key or a request's text as a whole number; none otherwise.
std::optional<int32_t> Number(std::string_view text) {
  int32_t value = 0;
  if (!engine::TryParseInt32(text, value)) return std::nullopt;
  return value;
}

// Null covers both an absent key and a value that is not an object, so a caller cannot tell the
// two apart and refuses both with one message.
const JsonObject* Member(const JsonObject& object, std::string_view key) {
  const JsonData* value = object.find(key);
  return value != nullptr ? value->If<JsonObject>() : nullptr;
}

// The number goes out as decimal text, so -99 becomes the string "-99".
JsonData Status(int32_t status) { return JsonData(JsonObject{{S(K::kStatus), JsonData(std::to_string(status))}}); }

// unit id -> count of a count list; none when an item does not read or
// counts below 1.
std::optional<std::map<int32_t, int32_t>> Counts(const JsonObject& params, std::string_view key) {
  std::map<int32_t, int32_t> counts;
  const JsonData* value = params.find(key);
  // An absent list means no change on that side and gives an empty map; a value that is not a list
  // gives none, which refuses the request.
  if (value == nullptr) return counts;
  const JsonList* list = value->If<JsonList>();
  if (list == nullptr) return std::nullopt;
  for (const JsonData& item : *list) {
    const JsonObject* unit = item.If<JsonObject>();
    int32_t id = 0;
    int32_t count = 0;
    if (unit == nullptr || !FakeGameServer::ReadInt(*unit, K::kUnitId, id) ||
        !FakeGameServer::ReadInt(*unit, K::kUnitCount, count) || id < 1 || count < 1) {
      return std::nullopt;
    }
    // A unit listed twice is summed: 3 and then 2 of unit 6 give 6 -> 5.
    counts[id] += count;
  }
  return counts;
}

}  // namespace

// Takes no lock, since no other thread can hold the object before it is built. Each Refuse throws,
// so the lines after a check may dereference what it tested.
LocalEntryBoardCommands::LocalEntryBoardCommands(const std::string& dataDir) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const JsonData root = ReadObjectFile(path);
  const JsonObject* object = root.If<JsonObject>();
  const JsonObject* notices = Member(*object, "channel_notices");
  if (notices == nullptr || notices->empty()) Refuse(path, "\"channel_notices\" names no language");
  for (const auto& [language, channels] : *notices) {
    const JsonObject* byChannel = channels.If<JsonObject>();
    if (byChannel == nullptr) Refuse(path, "the notices of \"" + language + "\" are not an object");
    // Keeps the first language the loop meets, as ChannelNotice's fallback.
    if (firstLanguage_.empty()) firstLanguage_ = language;
    for (const auto& [channel, notice] : *byChannel) {
      const std::optional<int32_t> number = Number(channel);
      const std::string* line = notice.If<std::string>();
      if (!number || line == nullptr) Refuse(path, "a notice of \"" + language + "\" is not channel: text");
      notices_[language][*number] = *line;
    }
  }
  for (const JsonData& id : ListOf(*object, "open_challengers", path)) {
    const std::string* digits = id.If<std::string>();
    // Ids are read from JSON strings, so an id written as a bare number is refused like text that
    // is not a number.
    const std::optional<int32_t> number = digits != nullptr ? Number(*digits) : std::nullopt;
    if (!number || *number < 1) Refuse(path, "an open challenger is not a user id");
    openChallengers_.insert(*number);
  }
  const JsonObject* stationed = Member(*object, "stationed");
  if (stationed == nullptr) Refuse(path, "\"stationed\" is not an object");
  for (const auto& [building, units] : *stationed) {
    const JsonObject* counts = units.If<JsonObject>();
    const std::optional<int32_t> id = Number(building);
    if (!id || counts == nullptr) Refuse(path, "\"stationed\" is not building: {unit: count}");
    for (const auto& [unit, count] : *counts) {
      const std::optional<int32_t> unitId = Number(unit);
      const int64_t* number = count.If<int64_t>();
      // Unlike the ids, a count is a JSON whole number held in 64 bits. The range is checked
      // before the cast below, which would otherwise change a value such as 2147483648.
      if (!unitId || number == nullptr || *number < 1 || *number > INT32_MAX) {
        Refuse(path, "a stationed count is not unit: count");
      }
      stationed_[*id][*unitId] = static_cast<int32_t>(*number);
    }
  }
}

// 450004 is answered without looking at its parameters. 140038 has no case of its own and is
// served by the default, so a command added to kCommands needs a case here or it will be treated
// as a stationing change.
JsonData LocalEntryBoardCommands::Reply(int32_t command, const JsonData& params) {
  switch (command) {
    case 270004: return ChannelNotice(params);
    case 450002: return TakeChallenge(params);
    case 450003: return RecordChallengeResult(params);
    case 450004: return Status(kResultRecorded);
    case 140037: return StationingBuildings();
    default: return ChangeStationed(params);
  }
}

// Needs no lock: notices_ and firstLanguage_ are written only in the constructor.
JsonData LocalEntryBoardCommands::ChannelNotice(const JsonData& params) const {
  const JsonObject* values = params.If<JsonObject>();
  const JsonData* name = values != nullptr ? values->find(K::kLanguageName) : nullptr;
  const std::string* language = name != nullptr ? name->If<std::string>() : nullptr;
  int32_t channel = 0;
  if (values != nullptr) FakeGameServer::ReadInt(*values, K::kKind, channel);
  auto found = language != nullptr ? notices_.find(*language) : notices_.end();
  // The fallback is by language, not by channel: a known language that lacks the channel gets no
  // notice, even if the first language has one.
  if (found == notices_.end()) found = notices_.find(firstLanguage_);
  const auto notice = found->second.find(channel);
  // A channel without a notice answers with none; the client shows nothing.
  if (notice == found->second.end()) return JsonData(JsonObject{});
  return JsonData(JsonObject{{S(K::kNoticeText), JsonData(notice->second)}});
}

JsonData LocalEntryBoardCommands::TakeChallenge(const JsonData& params) {
  const JsonObject* values = params.If<JsonObject>();
  int32_t challenger = 0;
  if (values == nullptr || !FakeGameServer::ReadInt(*values, K::kOpponentId, challenger)) {
    return Status(kChallengeUnavailable);
  }
  std::lock_guard lock(mutex_);
  // A taken id also stays in openChallengers_, so this test is what turns a repeat into a refusal.
  // With 301 open, the first request gives 1 and the second -99. Both tests and the insert share
  // one lock, so two requests at once cannot both take the same challenger.
  if (takenChallengers_.contains(challenger)) return Status(kChallengeRefused);
  if (!openChallengers_.contains(challenger)) return Status(kChallengeUnavailable);
  takenChallengers_.insert(challenger);
  return Status(kChallengeTaken);
}

JsonData LocalEntryBoardCommands::RecordChallengeResult(const JsonData& params) {
  const JsonObject* values = params.If<JsonObject>();
  int32_t message = 0;
  // Message ids start at 1, so a report carrying 0 is turned away here and never enters the set.
  if (values == nullptr || !FakeGameServer::ReadInt(*values, K::kLogValue, message) || message < 1) {
    return Status(kResultNotRecorded);
  }
  std::lock_guard lock(mutex_);
  // insert reports whether the id was new, which makes the check and the recording one step: 7001
  // gives 1, then 0.
  return Status(recordedMessages_.insert(message).second ? kResultRecorded : kResultNotRecorded);
}

JsonData LocalEntryBoardCommands::ChangeStationed(const JsonData& params) {
  const JsonObject* values = params.If<JsonObject>();
  int32_t building = 0;
  if (values == nullptr || !FakeGameServer::ReadInt(*values, K::kEntryId, building) || building < 1) {
    return Status(kChangeRefused);
  }
  // Both lists are read in full before the lock is taken, so one bad item refuses the request
  // before any count is touched.
  const std::optional<std::map<int32_t, int32_t>> raised = Counts(*values, K::kRaisedCounts);
  const std::optional<std::map<int32_t, int32_t>> lowered = Counts(*values, K::kLoweredCounts);
  if (!raised || !lowered) return Status(kChangeRefused);
  std::lock_guard lock(mutex_);
  // The change is worked out on a copy and stored only at the end, so a refusal halfway through
  // the lowered counts drops the copy and leaves the held counts as they were.
  std::map<int32_t, int32_t> units = stationed_[building];
  // Raised counts go in first, so a unit may be added and taken out in one request. From {6: 3, 8:
  // 1}, raising 9 by 2 and lowering 6 and 8 by 1 gives {6: 2, 9: 2}.
  for (const auto& [unit, count] : *raised) units[unit] += count;
  for (const auto& [unit, count] : *lowered) {
    auto held = units.find(unit);
    if (held == units.end() || held->second < count) return Status(kChangeRefused);
    held->second -= count;
    // Units that reach zero are dropped, so they are not listed with a count of 0. The loop walks
    // the lowered counts, so erasing from units does not disturb it.
    if (held->second == 0) units.erase(held);
  }
  stationed_[building] = std::move(units);
  // Success is an empty object with no status; only a refusal carries one.
  return JsonData(JsonObject{});
}

void LocalEntryBoardCommands::AddStationingBuilding(int32_t buildingId) {
  std::lock_guard lock(mutex_);
  stationingBuildings_.insert(buildingId);
}

void LocalEntryBoardCommands::RemoveStationingBuilding(int32_t buildingId) {
  std::lock_guard lock(mutex_);
  stationingBuildings_.erase(buildingId);
  // Without this, a building added again under the same id would come back with its old units.
  stationed_.erase(buildingId);
}

JsonData LocalEntryBoardCommands::StationingBuildings() const {
  std::lock_guard lock(mutex_);
  JsonList buildings;
  // Only buildings added through AddStationingBuilding are listed. Counts from the file or from
  // ChangeStationed may exist for another id, and stay out of the reply until it is added.
  for (int32_t id : stationingBuildings_) {
    JsonList units;
    // A building with no counts is still listed, with an empty unit list.
    if (const auto held = stationed_.find(id); held != stationed_.end()) {
      for (const auto& [unit, count] : held->second) {
        JsonObject record;
        record.insert_or_assign(S(K::kUnitId), params::Text(unit));
        record.insert_or_assign(S(K::kUnitLevel), params::Text(1));
        record.insert_or_assign(S(K::kUnitCount), params::Text(count));
        units.emplace_back(std::move(record));
      }
    }
    // The space and the capacity are the client's to work out.
    JsonObject building;
    building.insert_or_assign(S(K::kEntryId), params::Text(id));
    building.insert_or_assign(S(K::kUsedSpace), params::Text(0));
    building.insert_or_assign(S(K::kCapacity), params::Text(0));
    building.insert_or_assign(S(K::kUnits), JsonData(std::move(units)));
    buildings.emplace_back(std::move(building));
  }
  return JsonData(std::move(buildings));
}

// Returns a copy, so the caller can read it after the lock is released.
std::map<int32_t, int32_t> LocalEntryBoardCommands::StationedUnits(int32_t buildingId) const {
  std::lock_guard lock(mutex_);
  const auto found = stationed_.find(buildingId);
  return found != stationed_.end() ? found->second : std::map<int32_t, int32_t>{};
}

void ServeEntryBoardCommands(FakeGameServer& server, std::shared_ptr<LocalEntryBoardCommands> commands) {
  for (int32_t command : LocalEntryBoardCommands::kCommands) {
    // Each handler holds its own shared_ptr to the same object, so the state outlives the caller's
    // pointer and is common to the commands.
    server.SetReply(command, [commands, command](const FakeGameServer::Command& c) {
      return FakeGameServer::Element(0, commands->Reply(command, c.params));
    });
  }
}

}  // namespace localserver
