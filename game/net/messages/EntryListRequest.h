#pragma once
// Command 140037: the garrisons of the player's own base, each with its unit
// list, into CurrentEntryManager's own entries.

#include <string>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

class ReplyReader;
struct GarrisonEntry;

class EntryListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140037;

  explicit EntryListRequest(ServerRequestCallbackPtr callback);

  // kind 0 (a number), then the user id (a text).
  std::optional<JsonData> GetParams() override;
  // The payload is a list of objects: building id, used space, capacity
  // (numbers or decimal texts) and an optional unit list of objects (unit id,
  // level, count). The entries replace the manager's own entries only when
  // the whole reply was read: a reply that fails half way leaves the last
  // good garrisons in place, so a later save never sends a cut list. A
  // building listed twice is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  // The list's entries into `entries`; false at the first that does not read.
  static bool ReadEntries(ReplyReader& r, const JsonList& list, engine::OrderedMap<int32_t, GarrisonEntry>& entries);

  std::string userId;
};

}  // namespace game
