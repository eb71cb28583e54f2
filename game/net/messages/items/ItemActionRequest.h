#pragma once
// Item commands of family 20: an item action on a commander, one item value,
// a refresh, and an exchange whose reply carries the player's kind-22 amount.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

// 200004: the result is required; a reply that is not an object is refused.
class ItemActionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 200004;
  explicit ItemActionRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t value1 = 0;
  int32_t kind = 0;
  int32_t result = 0;
};

}  // namespace game
