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

// 370006: raises the tier, paid with counter points (1) or premium (2);
// the reply's optional tier (none when left out).
class ExchangeLevelRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370006;
  explicit ExchangeLevelRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t payKind = 0;
  std::optional<int32_t> newLevel;
};

}  // namespace game
