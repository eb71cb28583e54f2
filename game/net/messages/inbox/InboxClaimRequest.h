#pragma once
// Command 420003: sends the id of one inbox entry as a JSON number. The reply is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class InboxClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 420003;

  explicit InboxClaimRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  int32_t entryId = 0;
};

}  // namespace game
