#pragma once
// Command 140010: collects what a resource building produced. Wallet reply.

#include <cstdint>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class ResourceCollectRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 140010;

  explicit ResourceCollectRequest(ServerRequestCallbackPtr callback);

  // building id, amounts 1 to 3, previous and this collection time (64-bit),
  // timer value, row value (numbers).
  std::optional<JsonData> GetParams() override;

  int32_t buildingId = 0;
  int32_t amount1 = 0;
  int32_t amount2 = 0;
  int32_t amount3 = 0;
  int64_t lastCollectTime = 0;  // Unix milliseconds
  int64_t collectTime = 0;      // Unix milliseconds
  int32_t timerValue = 0;
  int32_t rowValue = 0;
};

}  // namespace game
