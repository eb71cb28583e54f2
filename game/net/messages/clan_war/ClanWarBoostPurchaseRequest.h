#pragma once
// Command 320008: buys a war reward boost, one of the result window's two
// offers; the reply gives the player's new premium and counter points and
// the boost counts after the purchase.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarBoostPurchaseRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320008;

  explicit ClanWarBoostPurchaseRequest(ServerRequestCallbackPtr callback);

  // kind, the boost flag (1 for the first offer, 2 for the second), the value.
  std::optional<JsonData> GetParams() override;
  // An object of optional values.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  bool offerFlag = false;
  int32_t kind = 0;
  int32_t offerValue = 0;
  // ---- read from the reply ----
  int32_t result = 0;  // 1 success
  int32_t premiumAmount = 0;
  int32_t counterPoints = 0;
  int32_t boostCount = 0;
  int32_t secondBoostCount = 0;
};

}  // namespace game
