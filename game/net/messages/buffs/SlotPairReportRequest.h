#pragma once
// Command 360009: two values from an item list window, under the record-kind
// key and the payload key. The reply is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class SlotPairReportRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360009;

  explicit SlotPairReportRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  std::optional<JsonData> GetParams() override;

  int32_t pairValue1 = 0;
  int32_t pairValue2 = 0;
};

}  // namespace game
