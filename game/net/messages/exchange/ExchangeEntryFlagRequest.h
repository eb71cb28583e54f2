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

// 370009: sets (1) or clears an entry's active flag; the optional status
// (-1 without one).
class ExchangeEntryFlagRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370009;
  explicit ExchangeEntryFlagRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t flagEntryId = 0;
  int32_t flagOn = 0;
  int32_t flagStatus = -1;
};

}  // namespace game
