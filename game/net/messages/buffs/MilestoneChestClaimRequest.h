#pragma once
// Command 350003: sent when the reward display of a point milestone ends, with the milestone number; parameters
// and reply as command 350004.

#include <cstdint>

#include "game/net/messages/buffs/MilestoneChestOpenRequest.h"

namespace game {

class MilestoneChestClaimRequest : public MilestoneChestOpenRequest {
 public:
  static constexpr int32_t kCommand = 350003;

  explicit MilestoneChestClaimRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
