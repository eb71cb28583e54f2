#pragma once
// Command 140018: finishes a building's timed task (an obstacle's clearing)
// at once for premium currency. Sends the building id and the premium
// amount offered; the reply is that of command 140017.

#include <cstdint>

#include "game/net/messages/base/BuildingWorkCompleteRequest.h"

namespace game {

class TimedRemovalFinishNowRequest : public BuildingWorkCompleteRequest {
 public:
  static constexpr int32_t kCommand = 140018;

  explicit TimedRemovalFinishNowRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  int32_t premiumAmount = 0;
};

}  // namespace game
