#pragma once
// Item commands of family 20: an item action on a commander, one item value,
// a refresh, and an exchange whose reply carries the player's kind-22 amount.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

// 200005: the user id and one value.
class ItemValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 200005;
  explicit ItemValueRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::string userId;
  int32_t value1 = 0;
};

}  // namespace game
