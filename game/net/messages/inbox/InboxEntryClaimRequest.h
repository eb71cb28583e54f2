#pragma once
// Command 420005: claims the content of one inbox entry; the reply gives the result (1 claimed, -1 refused).

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class InboxEntryClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 420005;

  explicit InboxEntryClaimRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // False without a payload; a payload that is not an object, or no result, is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  int32_t entryId = 0;
  int32_t result = 0;
};

}  // namespace game
