#pragma once
// Command 420004: claims every inbox entry, from the inbox window behind the wait indicator. No parameters; the
// reply is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class InboxClaimAllRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 420004;

  explicit InboxClaimAllRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
