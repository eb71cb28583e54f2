#pragma once
// Command 340008: an id and a kind (1 or 2) from an item panel. The reply is
// not read.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ItemIdKindRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 340008;

  explicit ItemIdKindRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // The user id, the id, the kind (numbers).
  std::optional<JsonData> GetParams() override;

  std::string userId;
  int32_t pairId = 0;
  int32_t pairKind = 0;
};

}  // namespace game
