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

// 370008: skips the running job's wait; the optional status (0 without
// one); on status 1 the reply's premium amount, when given.
class ExchangePremiumActionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370008;
  explicit ExchangePremiumActionRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t actionStatus = 0;
  std::optional<int32_t> newPremium;
};

}  // namespace game
