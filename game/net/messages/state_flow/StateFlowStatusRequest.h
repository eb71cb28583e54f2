#pragma once
// Command 230001: the visitor cycle's status. No parameters; the reply's
// keys are optional decimal texts: the next visit time, the paid calls left,
// the day's free calls and the free calls used.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class StateFlowStatusRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 230001;

  explicit StateFlowStatusRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object.
  bool ReadReply(const JsonData* payload) override;

  int32_t flowValue1 = 0;  // next visit time, server seconds
  int32_t flowValue2 = 0;  // paid calls left
  int32_t totalCount = 0;
  int32_t usedCount = 0;
};

}  // namespace game
