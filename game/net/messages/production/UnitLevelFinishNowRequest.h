#pragma once
// Unit level commands of family 16: the levels and the three upgrade lanes
// at start-up, and starting, reporting, finishing or buying a unit type's
// next level. The lane parameter is the type's upgrade lane, which the
// client gives with the type.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

// 160004: finishes the running level with premium currency.
class UnitLevelFinishNowRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 160004;
  explicit UnitLevelFinishNowRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t unitType = 0;
  int32_t lane = 0;  // the type's upgrade lane
  int32_t premiumAmount = 0;
};

}  // namespace game
