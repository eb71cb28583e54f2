#pragma once
// Command 440003: asks the server to shorten a building's running work. The
// reply gives a result (1: granted) and the base view's boost counter. The
// inherited wallet fields are not used.

#include <cstdint>
#include <optional>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class BuildingTimeBoostRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 440003;

  explicit BuildingTimeBoostRequest(ServerRequestCallbackPtr callback);

  // building id (a number).
  std::optional<JsonData> GetParams() override;
  // An object with, each optional and a decimal text: the result, then the
  // boost counter (for BaseView::boostCount). False for a payload that is
  // none or not an object.
  bool ReadReply(const JsonData* payload) override;

  int32_t buildingId = 0;
  int32_t result = 0;
  std::optional<int32_t> boostCount;
};

}  // namespace game
