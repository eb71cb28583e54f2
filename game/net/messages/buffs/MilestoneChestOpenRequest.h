#pragma once
// Command 350004: opens the reward of one of the three point milestones, named by its number; the reply is the
// list of rewards.

#include <cstdint>
#include <vector>

#include "game/core/RewardSet.h"
#include "game/net/ServerRequest.h"

namespace game {

class MilestoneChestOpenRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 350004;

  explicit MilestoneChestOpenRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // A payload that is not an object, or a reward list that is missing or not a list, reads as nothing (true);
  // elements that are not objects are skipped. Appends to rewards.
  bool ReadReply(const JsonData* payload) override;

  int32_t step = 0;
  std::vector<RewardEntry> rewards;
};

}  // namespace game
