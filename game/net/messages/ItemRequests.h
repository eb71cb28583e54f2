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

// 200005: the user id and one value.
class ItemValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 200005;
  explicit ItemValueRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::string userId;
  int32_t value1 = 0;
};

// 200006: no parameters; any reply is taken.
class ItemRefreshRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 200006;
  explicit ItemRefreshRequest(ServerRequestCallbackPtr callback);
};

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
