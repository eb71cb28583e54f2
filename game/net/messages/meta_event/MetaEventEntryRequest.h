#pragma once
// Command 460003: sends the id of one meta event entry (a JSON number, under the entry id key of command
// 460001); the reply gives a status and one value.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class MetaEventEntryRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 460003;

  explicit MetaEventEntryRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // False without a payload; a payload that is not an object is a decoding failure. Both keys are optional.
  bool ReadReply(const JsonData* payload) override;

  int32_t entryId = 0;
  int32_t status = 0;
  int32_t value = 0;
};

}  // namespace game
