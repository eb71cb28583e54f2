#pragma once
// The exchange commands of family 37 that ExchangeModel sends. Each keeps
// what its reply carries for the model's completion. Results default to
// what a reply without one means.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/exchange/ExchangeStateRequest.h"

namespace game {

// 370003: trades one owned entry.
class ExchangeTradeRequest : public ExchangeStateRequest {
 public:
  static constexpr int32_t kCommand = 370003;
  explicit ExchangeTradeRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  // The workshop's items and materials, read as the state reply reads
  // them (without the job section) when the reply carries its entries.
  bool ReadReply(const JsonData* payload) override;

  int32_t tradeEntryId = 0;
};

}  // namespace game
