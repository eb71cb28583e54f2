#pragma once
// Command 420006: the two inbox counters. No parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class InboxCountsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 420006;

  explicit InboxCountsRequest(ServerRequestCallbackPtr callback);

  // False without a payload; a payload that is not an object, or a counter missing, is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  int32_t newCount = 0;
  int32_t secondCount = 0;
};

}  // namespace game
