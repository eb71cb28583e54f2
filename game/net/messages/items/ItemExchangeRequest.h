#pragma once
// Item commands of family 20: an item action on a commander, one item value,
// a refresh, and an exchange whose reply carries the player's kind-22 amount.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

// 200007: on result 1 the reply carries the kind-22 amount (then required).
class ItemExchangeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 200007;
  explicit ItemExchangeRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t value1 = 0;
  std::optional<int32_t> kind22Amount;  // none unless the result was 1
};

}  // namespace game
