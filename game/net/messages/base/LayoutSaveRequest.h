#pragma once
// Base of the commands that save placements of a base layout: the reply is an
// optional status (nothing read for a payload that is not an object).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/base/LayoutPlacement.h"

namespace game {

class LayoutSaveRequest : public ServerRequest {
 public:
  explicit LayoutSaveRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {}
  bool ReadReply(const JsonData* payload) override;

  int32_t status = 0;
};

}  // namespace game
