#pragma once
// Command 140037: the garrisons of the player's own base, each with its unit
// list, for the garrison manager's own entries.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/UnitCountRecord.h"

namespace game {

class ReplyReader;

// One garrison as the list replies give it (and the save sends it).
struct GarrisonRecord {
  int32_t buildingId = 0;
  int32_t usedSpace = 0;  // army space taken by the units inside
  int32_t capacity = 0;   // army space the building can hold
  std::vector<UnitCountRecord> units;
};

class EntryListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140037;

  explicit EntryListRequest(ServerRequestCallbackPtr callback);

  // kind 0 (a number), then the user id (a text).
  std::optional<JsonData> GetParams() override;
  // The payload is a list of objects: building id, used space, capacity
  // (numbers or decimal texts) and an optional unit list of objects (unit id,
  // level, count). The entries are set only when the whole reply was read:
  // a reply that fails half way leaves none, so the client keeps its last
  // good garrisons and a later save never sends a cut list. A building
  // listed twice is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  // The list's entries into `entries`; false at the first that does not read.
  static bool ReadEntries(ReplyReader& r, const JsonList& list, engine::OrderedMap<int32_t, GarrisonRecord>& entries);

  std::string userId;

  // ---- read from the reply ----
  // By building id, in reply order; none until a reply was read whole.
  std::optional<engine::OrderedMap<int32_t, GarrisonRecord>> entries;
};

}  // namespace game
