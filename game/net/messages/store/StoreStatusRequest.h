#pragma once
// Command 250011: the store status, asked behind the wait indicator. The
// caller's flag rides in the message for the completion (not sent).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class StoreStatusRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 250011;
  explicit StoreStatusRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  // False without a payload; a payload that is not an object is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  bool openStore = false;
  int32_t status = 0;
  // Premium the caller spent ahead of the reply (not sent).
  int32_t premiumPaid = 0;
};

}  // namespace game
