#pragma once
// Command 140025: puts a commander into a slot. The reply may carry a result
// number; any other reply is accepted as it is.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class CommanderSlotAssignRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140025;

  CommanderSlotAssignRequest(int32_t slotId, int32_t commanderId, ServerRequestCallbackPtr callback);

  // slot id, commander id (numbers).
  std::optional<JsonData> GetParams() override;
  // True for a payload that is not an object; otherwise reads the optional
  // result (a number or a decimal text within 32 bits).
  bool ReadReply(const JsonData* payload) override;

  int32_t slotId = 0;
  int32_t commanderId = 0;
  int32_t result = 0;
};

}  // namespace game
