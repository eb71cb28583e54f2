#pragma once
// Command 190001: the entry list of the entry-count model, one record per id.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

struct EntryCountRecord {
  int32_t id = 0;
  int32_t value = 0;
  std::string text;
  int32_t count = 0;
};

class EntryCountRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 190001;
  explicit EntryCountRequest(ServerRequestCallbackPtr callback);
  // Nothing read for a payload that is not a list; elements that are not
  // objects are skipped; a missing key refuses the reply (the records before
  // it stay); an id given twice is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  engine::OrderedMap<int32_t, EntryCountRecord> entries;
};

}  // namespace game
