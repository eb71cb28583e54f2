#pragma once
// Item commands of family 20: an item action on a commander, one item value,
// a refresh, and an exchange whose reply carries the player's kind-22 amount.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

// 200006: no parameters; any reply is taken.
class ItemRefreshRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 200006;
  explicit ItemRefreshRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
