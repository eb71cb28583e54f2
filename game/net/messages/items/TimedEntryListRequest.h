#pragma once
// Command 200001: the player's timed entries, one record per id. No
// parameters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/items/TimedEntryRecord.h"

namespace game {

class TimedEntryListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 200001;
  explicit TimedEntryListRequest(ServerRequestCallbackPtr callback);
  // Empty for a payload that is not a list; elements that are not objects
  // are skipped; a missing key refuses the reply (the records before it
  // stay); an id given twice is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  engine::OrderedMap<int32_t, TimedEntryRecord> entries;
};

}  // namespace game
