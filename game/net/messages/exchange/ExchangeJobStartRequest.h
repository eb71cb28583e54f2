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

namespace game {

// 370007: a material trade; the optional status (0 without one).
class ExchangeJobStartRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370007;
  explicit ExchangeJobStartRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t rowId = 0;
  int32_t materialKey = 0;
  int32_t secondValue = 0;
  int32_t jobStatus = 0;
};

}  // namespace game
