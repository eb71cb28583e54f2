#pragma once
// Command 360008: one value of the main HUD's current record. The parameter's
// key is the reply element's payload key. The reply is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class SlotValueReportRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360008;

  explicit SlotValueReportRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  std::optional<JsonData> GetParams() override;

  int32_t reportValue = 0;
};

}  // namespace game
