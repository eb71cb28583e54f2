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

// 370010: a purchase; the optional status (-1 without one) and the premium
// balance, none when the reply leaves it out.
class ExchangeBuyRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370010;
  explicit ExchangeBuyRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t buyStatus = -1;
  std::optional<int32_t> newPremium;
};

}  // namespace game
